'use strict';
// The click-region feed: the rectangles where the window takes the mouse.
// The host keeps the last list it was sent (a new page starts with none), so
// the 80 ms check sends a list only when it differs from the last one sent;
// the first check after start, and every call of sendClickable, send it
// whatever it holds.

const CLICKABLE_MS = 80;

// Furniture boxes [dx, dy, w, h] from the piece's centre x and base y.
const PROP_RECTS = {
  bowl: [-27, -33, 54, 49], cushion: [-32, -33, 64, 49], box: [-34, -33, 68, 49], plant: [-24, -39, 48, 55],
  music: [-26, -30, 52, 46], mirror: [-26, -42, 52, 58], mat: [-34, -33, 68, 49], jar: [-23, -36, 46, 52],
};

// A moving pet or companion is pressed where it is drawn, which is ahead of
// the rectangle the host was last sent: each one's rectangle is stretched
// over where it will be by the list after next (its speed over at least
// 40 ms, times 1.5 check intervals), at most 240 px, so a walking or falling
// body never leaves it. A jump (a recall) is not a speed.
const CLICK_LEAD_MS = CLICKABLE_MS * 1.5;
const CLICK_LEAD_MAX = 240;
const clickMotion = new WeakMap();
const PET_MOTION_KEY = {};

function motionLead(key, x, y, now) {
  const m = clickMotion.get(key);
  if (!m || !(now - m.t < 400)) {
    clickMotion.set(key, { x, y, t: now, dx: 0, dy: 0 });
    return [0, 0];
  }
  if (now - m.t >= 40) {
    const k = CLICK_LEAD_MS / (now - m.t);
    m.dx = clampTo((x - m.x) * k, -CLICK_LEAD_MAX, CLICK_LEAD_MAX);
    m.dy = clampTo((y - m.y) * k, -CLICK_LEAD_MAX, CLICK_LEAD_MAX);
    if (!Number.isFinite(m.dx) || !Number.isFinite(m.dy)) m.dx = m.dy = 0;
    Object.assign(m, { x, y, t: now });
  }
  return [m.dx, m.dy];
}

// Rectangle r grown to cover itself moved by (dx, dy).
function stretchRect(r, [dx, dy]) {
  return [r[0] + Math.min(0, dx), r[1] + Math.min(0, dy), r[2] + Math.abs(dx), r[3] + Math.abs(dy)];
}

// The list the host holds as far as the page knows: the last one sent, or
// null when the next check must send (nothing sent yet, or a send failed).
let clickSent = null;

// A panel's box on the window, its border included.
function panelRect(key) {
  return [...panelSpot[key], ...panelSize(key)];
}

function clickableRects(now = performance.now()) {
  const rects = [];
  if (!petHome && !(now < boxHide)) rects.push(stretchRect(petRect(), motionLead(PET_MOTION_KEY, petX, petY, now)));
  const [fx, fy] = fabPos();
  rects.push([fx - 28, fy - 28, 56, 56]);
  if (fabOpen) for (let k = 0; k < 5; k++) rects.push(fabItemRect(k));
  for (const p of moras) {
    if (!(now < (p.hideUntil || 0))) rects.push(stretchRect(moraRect(p), motionLead(p, p.x, p.y, now)));
  }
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
  if (ranchOpen) rects.push(panelRect('ranch'));
  if (nurseryOpen) rects.push(panelRect('nursery'));
  if (cardTarget) rects.push(panelRect('card'));
  // One broken position must not make the host refuse the whole list.
  return rects.filter((r) => r.every(Number.isFinite));
}

// The same rectangles in the same order.
function sameRects(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const p = a[i];
    const q = b[i];
    if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2] || p[3] !== q[3]) return false;
  }
  return true;
}

function sendRects(rects) {
  clickSent = rects;
  // A list the host did not take is sent again by the next check.
  invokeAsync('set_clickable', { rects }).catch(() => {
    if (clickSent === rects) clickSent = null;
  });
}

// Sends the list now, also when it equals the last one sent: the end of a
// hold calls it right before set_dragging {on: false}, and the host must
// hold the list by then whatever became of earlier sends.
function sendClickable() {
  sendRects(clickableRects());
}

// The 80 ms check: sends the list when it changed.
function clickableTick() {
  const rects = clickableRects();
  if (clickSent === null || !sameRects(rects, clickSent)) sendRects(rects);
}

// Whether (x, y) lies within `margin` px of a rectangle the host was sent
// (anywhere while none is known to be there).
function nearClickable(x, y, margin) {
  if (clickSent === null) return true;
  for (const r of clickSent) {
    if (x >= r[0] - margin && x <= r[0] + r[2] + margin && y >= r[1] - margin && y <= r[1] + r[3] + margin) return true;
  }
  return false;
}
