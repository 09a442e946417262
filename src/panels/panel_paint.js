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

// The box an accessory's drawing covers at unit 1 for a wearer whose top
// centre is (0, 0): [left, top, right, bottom]. It is measured once by
// drawing it on a probe that only follows the transform, so the parts drawn
// in code (the halo's ring, the wings, the propeller's blades, at rest) count
// as its rectangles do. Every part of it grows with the unit.
const accInks = new Map();
function accInk(id) {
  if (accInks.has(id)) return accInks.get(id);
  const ink = [Infinity, Infinity, -Infinity, -Infinity];
  let m = [1, 0, 0, 1, 0, 0];
  const saved = [];
  const times = (a, b, c, d, e, f) => {
    m = [m[0] * a + m[2] * b, m[1] * a + m[3] * b, m[0] * c + m[2] * d, m[1] * c + m[3] * d,
      m[0] * e + m[2] * f + m[4], m[1] * e + m[3] * f + m[5]];
  };
  const cover = (x, y, w, h, pad) => {
    const [x0, y0, x1, y1] = [x - pad, y - pad, x + w + pad, y + h + pad];
    for (const [px, py] of [[x0, y0], [x1, y0], [x0, y1], [x1, y1]]) {
      const dx = m[0] * px + m[2] * py + m[4];
      const dy = m[1] * px + m[3] * py + m[5];
      ink[0] = Math.min(ink[0], dx);
      ink[1] = Math.min(ink[1], dy);
      ink[2] = Math.max(ink[2], dx);
      ink[3] = Math.max(ink[3], dy);
    }
  };
  const probe = {
    lineWidth: 1,
    save: () => saved.push(m),
    restore: () => { if (saved.length) m = saved.pop(); },
    translate: (x, y) => times(1, 0, 0, 1, x, y),
    scale: (x, y) => times(x, 0, 0, y, 0, 0),
    rotate: (a) => times(Math.cos(a), Math.sin(a), -Math.sin(a), Math.cos(a), 0, 0),
    fillRect: (x, y, w, h) => cover(x, y, w, h, 0),
    strokeRect(x, y, w, h) { cover(x, y, w, h, this.lineWidth / 2); },
    drawImage: (img, ...a) => {
      const [x, y, w, h] = a.length >= 8 ? a.slice(4, 8) : a.length >= 4 ? a : [a[0], a[1], img.width, img.height];
      cover(x, y, w, h, 0);
    },
  };
  const spin = propSpin;
  propSpin = 0;
  try {
    drawAccRaw(probe, id, 0, 0, 1);
  } finally {
    propSpin = spin;
  }
  const out = ink[0] <= ink[2] ? ink : [0, 0, 0, 0];
  accInks.set(id, out);
  return out;
}

// The largest unit up to u at which accessory acc, centred on (cx, cy) as
// drawAccCentred centres it, stays inside box [x, y, w, h]: each side of its
// ink lies at the centre plus its reach from the figure's centre times the
// unit.
function accFitUnit(acc, cx, cy, u, [bx, by, bw, bh]) {
  const [l, t, r, b] = accExtent(acc.id);
  const ox = (l + r) / 2;
  const oy = acc.dy + (t + b) / 2;
  const [il, it, ir, ib] = accInk(acc.id);
  const sides = [[cx - bx, ox - il], [bx + bw - cx, ir - ox], [cy - by, oy - it], [by + bh - cy, ib - oy]];
  return Math.max(0, sides.reduce((best, [room, reach]) => (reach > 0 ? Math.min(best, room / reach) : best), u));
}

// Accessory id drawn still, its figure centred on (cx, cy) at unit u, or
// smaller where that keeps it inside `box` [x, y, w, h] (when given): one that
// fits is drawn as it is, one that reaches past the box (the wings) as large
// as the box allows, whole.
function drawAccCentred(c, id, cx, cy, u, box) {
  const acc = ACC_BY_ID.get(id);
  if (!acc) return;
  const [l, t, r, b] = accExtent(id);
  const k = box ? accFitUnit(acc, cx, cy, u, box) : u;
  drawAcc(c, id, cx - ((l + r) / 2) * k, cy - (acc.dy + (t + b) / 2) * k, k);
}

// Accessory id centred in the cell [x, y, w, h] at unit u, kept inside the
// cell's 1 px border.
function drawAccInCell(c, id, x, y, w, h, u) {
  drawAccCentred(c, id, x + w / 2, y + h / 2, u, [x + 1, y + 1, w - 2, h - 2]);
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
