'use strict';
// A page with the panels' state at hand: the ranch open over a chosen
// collection, sounds and drawn texts recorded, presses on a panel canvas.
const { loadPage } = require('../lib/loader');

// Monday 14 December 2026, noon local time: no season is open.
const NOW = new Date(2026, 11, 14, 12, 0, 0).getTime();

// A page loaded up to start-up with `owned` the first n base species (or a
// list of ids), sounds recorded in sfxLog.
function panelPage({ n = 1, ids = null, glim = 1000, ...opts } = {}) {
  const page = loadPage({ until: 'main.js', wallNow: NOW, ...opts });
  page.run(`sfxLog = [];
    for (const k of Object.keys(sfx)) sfx[k] = () => sfxLog.push(k);
    owned = ${ids ? JSON.stringify(ids) : `SPECIES.slice(0, ${n}).map((s) => s.id)`};
    glim = ${glim};`);
  return page;
}

// Runs code with drawText recorded; returns the texts drawn on the canvas
// `on` (rc, nc, kc, or "c" for the world; every canvas when null), each
// { text, x, y, colour }. Cached pictures are drawn straight into the panel
// meanwhile, so every text shows, whether its picture was made anew or not.
function drawnTexts(page, code, on = null) {
  // The font draws a shadow through drawText itself: only the outer call counts.
  page.run(`drawnLog = []; drawnDepth = 0;
    globalThis.realDrawPicture = globalThis.realDrawPicture || drawPicture;
    drawPicture = (view, pic, key, box, paint) => paint(view);
    globalThis.realDrawText = globalThis.realDrawText || drawText;
    drawText = (c, text, x, y, s, colour, shadow, bold) => {
      // A panel's canvas by its name; the world's (the full-window layer draws there) as "c".
      const on = c.canvas === rc ? 'rc' : c.canvas === nc ? 'nc' : c.canvas === kc ? 'kc' :
        c.canvas === cv ? 'c' : c.canvas && c.canvas.id;
      if (drawnDepth === 0) drawnLog.push({ on, text: String(text).toUpperCase(), x, y, colour });
      drawnDepth++;
      try {
        return realDrawText(c, text, x, y, s, colour, shadow, bold);
      } finally {
        drawnDepth--;
      }
    };`);
  try {
    page.run(code);
  } finally {
    page.run('drawText = realDrawText; drawPicture = realDrawPicture');
  }
  return page.get('drawnLog').filter((t) => on === null || t.on === on);
}

// Runs code with every accessory drawing recorded; returns each as
// { id, box }: the box [x0, y0, x1, y1] of the canvas pixels its rectangles
// and images touch (transforms and stroke widths included), in the
// recording's device pixels (the panel canvas's own at dpr 1, the panel
// views' origin at 0, 0). Cached pictures are drawn straight meanwhile.
function accInks(page, code) {
  page.run(`accDrawn = [];
    globalThis.realDrawAcc = globalThis.realDrawAcc || drawAcc;
    globalThis.realDrawPicture = globalThis.realDrawPicture || drawPicture;
    drawPicture = (view, pic, key, box, paint) => paint(view);
    drawAcc = (c, id, ...rest) => {
      const from = drawList.length;
      realDrawAcc(c, id, ...rest);
      accDrawn.push({ id, box: inkBox(drawList.slice(from)) });
    };
    // The exact box of a run of draw-list entries, from each entry's
    // arguments and the transform it was drawn in (or what it drew on
    // whole device pixels).
    globalThis.inkBox = (entries) => {
      let lineWidth = 1;
      const b = [Infinity, Infinity, -Infinity, -Infinity];
      for (const e of entries) {
        if (e[0] === 'set' && e[1] === 'lineWidth') lineWidth = e[2];
        if (!e.box) continue;
        const [name, ...a] = e;
        const pad = name === 'strokeRect' ? lineWidth / 2 : 0;
        const rects = e.dev ? [name === 'drawImage' ? e.dev.slice(4) : e.dev] :
          name === 'drawImage' ? [a.length >= 9 ? a.slice(5, 9) : a.slice(1, 5)] :
          name === 'fillRects' ? Array.from({ length: a[1] / 4 }, (_, k) => a[0].slice(4 * k, 4 * k + 4)) : [a.slice(0, 4)];
        for (const [x, y, w, h] of rects) {
          for (const [px, py] of [[x - pad, y - pad], [x + w + pad, y - pad], [x - pad, y + h + pad], [x + w + pad, y + h + pad]]) {
            const m = e.m;
            const dx = m[0] * px + m[2] * py + m[4];
            const dy = m[1] * px + m[3] * py + m[5];
            b[0] = Math.min(b[0], dx); b[1] = Math.min(b[1], dy); b[2] = Math.max(b[2], dx); b[3] = Math.max(b[3], dy);
          }
        }
      }
      // Whole pixels touched; a float a hair past an edge does not count.
      return [Math.floor(b[0] + 1e-9), Math.floor(b[1] + 1e-9), Math.ceil(b[2] - 1e-9), Math.ceil(b[3] - 1e-9)];
    };`);
  try {
    page.run(code);
  } finally {
    page.run('drawAcc = realDrawAcc; drawPicture = realDrawPicture');
  }
  return page.get('accDrawn');
}

// A pointer event at point (mx, my) of a panel's canvas (rc, nc, kc; the
// full-window layer's "ic" in window pixels), through the window's pointer
// listeners, which hand it to the panel under it.
const PANEL_OF = { rc: 'ranch', nc: 'nursery', kc: 'card' };
function pointer(page, id, type, mx, my, extra = {}) {
  const [x, y] = PANEL_OF[id] ? page.get(`panelSpot.${PANEL_OF[id]}.map((v) => v + PANEL_FRAME)`) : [0, 0];
  const ev = { clientX: x + mx, clientY: y + my, button: 0, pointerId: 1, preventDefault() {}, ...extra };
  for (const fn of page.canvas('c').listeners[type] || []) fn(ev);
}

module.exports = { NOW, panelPage, drawnTexts, accInks, pointer };
