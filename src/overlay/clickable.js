'use strict';
// The click-region feed: the rectangles where the window takes the mouse,
// sent in full on every call (at start, every 80 ms, and after menu holds).

const CLICKABLE_MS = 80;

// Furniture boxes [dx, dy, w, h] from the piece's centre x and base y.
const PROP_RECTS = {
  bowl: [-27, -33, 54, 49], cushion: [-32, -33, 64, 49], box: [-34, -33, 68, 49], plant: [-24, -39, 48, 55],
  music: [-26, -30, 52, 46], mirror: [-26, -42, 52, 58], mat: [-34, -33, 68, 49], jar: [-23, -36, 46, 52],
};

function elementRect(id) {
  const el = document.getElementById(id);
  return [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight];
}

function clickableRects(now = performance.now()) {
  const rects = [];
  if (!petHome && !(now < boxHide)) rects.push(petRect());
  const [fx, fy] = fabPos();
  rects.push([fx - 28, fy - 28, 56, 56]);
  if (fabOpen) for (let k = 0; k < 5; k++) rects.push(fabItemRect(k));
  for (const p of moras) if (!(now < (p.hideUntil || 0))) rects.push(moraRect(p));
  if (ball) rects.push([ball.x - 14, ball.y - 22, 28, 24]);
  for (const [kind, prop] of propsInOrder()) {
    if (!prop) continue;
    const [dx, dy, w, h] = PROP_RECTS[kind];
    rects.push([prop.x + dx, prop.y + dy, w, h]);
  }
  if (egg) rects.push([egg.x - 16, egg.y - 36, 32, 52]);
  if (fabOpen && toyboxOpen) rects.push(toyboxStripRect());
  if (awayReport) rects.push(awayReportRect());
  if (treatAim || infoPick !== null || albumOpen || settingsOpen) rects.push([0, 0, winW, winH]);
  if (ranchOpen) rects.push(elementRect('ranch'));
  if (nurseryOpen) rects.push(elementRect('nursery'));
  if (cardTarget) rects.push(elementRect('card'));
  // One broken position must not make the host refuse the whole list.
  return rects.filter((r) => r.every(Number.isFinite));
}

function sendClickable() {
  invokeQuiet('set_clickable', { rects: clickableRects() });
}
