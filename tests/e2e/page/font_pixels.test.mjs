// The pixel font in Chromium: text drawn by drawText, through the world's
// recording context onto the world canvas and on a plain one, has exactly
// the pixels of filling every font pixel as its own s x s square, for every
// glyph, at scales 1 to 4, with and without shadow and bold, from
// fractional positions and under alpha.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openPage } from '../lib/page_browser.mjs';

const envs = [];
after(async () => { for (const env of envs) await env.close(); });

// Runs in the page: compares drawText with square-by-square drawing and
// answers the cases that differ (at most a few), and how many were compared.
function compareAll() {
  const W = 700;
  const H = 140;
  const plain = (w, h) => {
    const c = document.createElement('canvas');
    c.width = w * dpr;
    c.height = h * dpr;
    const g = c.getContext('2d');
    g.setTransform(dpr, 0, 0, dpr, 0, 0);
    return g;
  };
  // The font's rule, square by square, with drawText's rounding and passes.
  const squares = (c, text, x, y, s, color, shadow, bold) => {
    const str = String(text).toUpperCase();
    const px = Math.round(x);
    const py = Math.round(y);
    if (shadow) squares(c, str, px + s, py + s, s, shadow);
    if (bold) squares(c, str, px + s, py, s, color);
    c.fillStyle = color;
    for (let i = 0; i < str.length; i++) {
      const g = Object.prototype.hasOwnProperty.call(FONT, str[i]) ? FONT[str[i]] : FONT['?'];
      for (let r = 0; r < 7; r++) for (let k = 0; k < 5; k++) if (g[r] & (0x10 >> k)) c.fillRect(px + 6 * s * i + k * s, py + r * s, s, s);
    }
  };
  const pixels = (c) => c.getImageData(0, 0, W * dpr, H * dpr).data;
  const reference = plain(W, H);
  const other = plain(W, H);
  const glyphs = Object.keys(FONT).join('') + 'é#';
  // Lines of up to 18 glyphs, so every glyph sits beside others.
  const lines = [];
  for (let i = 0; i < glyphs.length; i += 18) lines.push(glyphs.slice(i, i + 18));
  const cases = [];
  for (const s of [1, 2, 3, 4]) {
    for (const [shadow, bold] of [[null, false], ['#00000055', false], [null, true], ['#5c4632', true]]) {
      for (const [dx, dy, alpha] of [[0, 0, 1], [0.4, 0.6, 1], [0.5, 1.5, 0.37], [7.49, 3.51, 0.8]]) {
        for (const line of lines) cases.push({ line, s, shadow, bold, dx, dy, alpha });
      }
    }
  }
  const bad = [];
  // The page's frames draw on the same canvas: the test records and repaints
  // a frame of its own between them.
  for (const k of cases) {
    const color = k.alpha === 1 ? '#e04f5f' : 'rgba(255, 246, 232, 0.9)';
    const draw = (c) => {
      c.setTransform(dpr, 0, 0, dpr, 0, 0);
      c.clearRect(0, 0, W, H);
      c.globalAlpha = k.alpha;
      return (c === reference ? squares : drawText)(c, k.line, 3 + k.dx, 4 + k.dy, k.s, color, k.shadow, k.bold);
    };
    draw(reference);
    const want = pixels(reference);
    draw(other);
    recordStart();
    draw(ctx);
    repaintWorld(frameChanges().changed);
    const onCtx = cvCtx.getImageData(0, 0, W * dpr, H * dpr).data;
    const onPlain = pixels(other);
    for (const [where, got] of [['main', onCtx], ['plain', onPlain]]) {
      let diff = -1;
      for (let i = 0; i < want.length; i++) if (got[i] !== want[i]) { diff = i; break; }
      if (diff >= 0 && bad.length < 5) bad.push({ where, ...k, pixel: diff / 4, want: [...want.slice(diff, diff + 4)], got: [...got.slice(diff, diff + 4)] });
    }
  }
  return { compared: cases.length, lines: lines.length, glyphs: glyphs.length, bad };
}

for (const dpr of [1, 2]) {
  test(`drawText has the pixels of square-by-square drawing (pixel ratio ${dpr})`, async () => {
    const env = await openPage({ dpr, answers: { get_monitors: [[0, 0, 1280, 680]] } });
    envs.push(env);
    const { page } = env;
    await page.waitForFunction(() => typeof frame === 'function' && cv.width > 0);
    const r = await page.evaluate(compareAll);
    assert.equal(r.compared, 4 * 4 * 4 * r.lines, "scales x passes x positions, over every glyph");
    assert.ok(r.glyphs >= 56);
    assert.deepEqual(r.bad, []);
    assert.deepEqual(env.errors, []);
  });
}
