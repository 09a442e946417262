'use strict';
// Drawing helpers the panels share: the context a panel draws with, filled
// and outlined boxes, centred text, pills, accessories centred in a cell,
// and a room with its wall and floor.

// The context panel canvas `cvs` is drawn with: the world's own, with the
// panel's inner corner (view.ox, view.oy, CSS px, set before each drawing)
// as its origin, so a panel draws straight into the world, call by call,
// and the frame knows where in it anything changed. `canvas` is the panel's
// canvas, which holds its size (and no pixels).
function panelView(cvs) {
  const view = Object.create(ctx);
  view.ox = 0;
  view.oy = 0;
  view.setTransform = function (a, b, c, d, e, f) {
    ctx.setTransform(a * dpr, b * dpr, c * dpr, d * dpr, (e + view.ox) * dpr, (f + view.oy) * dpr);
  };
  view.resetTransform = () => view.setTransform(1, 0, 0, 1, 0, 0);
  view.getTransform = () => {
    const m = ctx.getTransform();
    return { a: m.a / dpr, b: m.b / dpr, c: m.c / dpr, d: m.d / dpr, e: m.e / dpr - view.ox, f: m.f / dpr - view.oy };
  };
  Object.defineProperty(view, 'canvas', { value: cvs });
  return view;
}

// An outline of width b inside [x, y, w, h].
function outline(c, x, y, w, h, colour, b = 2) {
  c.fillStyle = colour;
  c.fillRect(x, y, w, b);
  c.fillRect(x, y + h - b, w, b);
  c.fillRect(x, y + b, b, h - 2 * b);
  c.fillRect(x + w - b, y + b, b, h - 2 * b);
}

// A filled box with an outline of width b inside it.
function fillBox(c, x, y, w, h, fill, border, b = 2) {
  c.fillStyle = fill;
  c.fillRect(x, y, w, h);
  if (border) outline(c, x, y, w, h, border, b);
}

function textCentred(c, text, cx, y, s, colour, shadow) {
  return drawText(c, text, Math.round(cx - textW(text, s) / 2), y, s, colour, shadow);
}

// A one-line pill of text whose right end is at x.
function pillLeftOf(c, text, x, y, fill, ink) {
  const w = textW(text, 1) + 6;
  c.fillStyle = fill;
  c.fillRect(x - w, y, w, 11);
  drawText(c, text, x - w + 3, y + 2, 1, ink);
}

// Extent of an accessory's figure in its own units, relative to its anchor
// line: [left, top, right, bottom].
const accExtents = new Map();
function accExtent(id) {
  if (accExtents.has(id)) return accExtents.get(id);
  const rects = hasOwn(ACC_ART, id) ? ACC_ART[id] : [];
  let e = rects.length ? [Infinity, Infinity, -Infinity, -Infinity] : [-5, -3, 5, 3];
  for (const [, l, t, w, h] of rects) e = [Math.min(e[0], l), Math.min(e[1], t), Math.max(e[2], l + w), Math.max(e[3], t + h)];
  accExtents.set(id, e);
  return e;
}

// Accessory id drawn still, its figure centred on (cx, cy) at unit u.
function drawAccCentred(c, id, cx, cy, u) {
  const acc = ACC_BY_ID.get(id);
  if (!acc) return;
  const [l, t, r, b] = accExtent(id);
  drawAcc(c, id, cx - ((l + r) / 2) * u, cy - (acc.dy + (t + b) / 2) * u, u);
}

// The small button with "I" that opens the bestiary card.
function infoButton(c, x, y) {
  fillBox(c, x, y, 12, 11, '#fff2dc', '#8a6b4a', 1);
  drawText(c, 'I', x + 4, y + 2, 1, '#5c4632');
}

// A room of 100 x 92 at (x, y): wall by the species' trait, border, floor.
function roomBox(c, sp, x, y, border, bw) {
  const wall = sp && sp.trait && hasOwn(ROOM_THEME, sp.trait) ? ROOM_THEME[sp.trait] : ROOM_WALL;
  fillBox(c, x, y, ROOM_W, ROOM_H, wall, border, bw);
  c.fillStyle = '#8a6b4a';
  c.fillRect(x + 2, y + 74, 96, 2);
  c.fillStyle = '#c9a06c';
  c.fillRect(x + 2, y + 76, 96, 14);
}

// Rarity pips: r + 1 squares of 5 x 5 from (x, y), 8 px apart.
function rarityPips(c, r, x, y) {
  c.fillStyle = RARITY_COLOR[r] || RARITY_COLOR[0];
  for (let p = 0; p <= r; p++) c.fillRect(x + 8 * p, y, 5, 5);
}
