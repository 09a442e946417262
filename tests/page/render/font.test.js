'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, run, recordingContext, filledCells } = require('./helper.js');

const ctx = loadScripts(['render/font_data.js', 'render/font.js']);

// Draws text at scale 1 and returns the recording context.
function draw(text, ...rest) {
  const c = recordingContext();
  ctx.c = c;
  ctx.args = [text, ...rest];
  ctx.ret = run(ctx, 'drawText(c, ...args)');
  return c;
}

function cellsOf(rows, dx = 0) {
  const out = new Set();
  rows.forEach((row, r) => {
    for (let k = 0; k < 5; k++) if (row & (0x10 >> k)) out.add(dx + k + ',' + r);
  });
  return out;
}

test('glyphs draw their row masks, leftmost column worth 0x10', () => {
  const glyphs = [
    ['A', [0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11]],
    ['0', [0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e]],
    ['%', [0x19, 0x1a, 0x02, 0x04, 0x08, 0x13, 0x13]],
    [',', [0x00, 0x00, 0x00, 0x00, 0x06, 0x06, 0x0c]],
    ['J', [0x07, 0x02, 0x02, 0x02, 0x12, 0x12, 0x0c]],
    [' ', [0, 0, 0, 0, 0, 0, 0]],
  ];
  for (const [ch, rows] of glyphs) {
    assert.deepEqual(filledCells(draw(ch, 0, 0, 1, '#fff')), cellsOf(rows), JSON.stringify(ch));
  }
  assert.equal(Object.keys(run(ctx, 'FONT')).length, 56);
});

test('text is upper-cased and characters outside the font draw the ? glyph', () => {
  const q = [0x0e, 0x11, 0x02, 0x04, 0x04, 0x00, 0x04];
  assert.deepEqual(filledCells(draw('Hi!', 0, 0, 1, '#fff')), filledCells(draw('HI!', 0, 0, 1, '#fff')));
  for (const ch of ['#', 'é', '♥']) {
    assert.deepEqual(filledCells(draw(ch, 0, 0, 1, '#fff')), cellsOf(q), ch);
  }
  // a second character starts 6 columns on
  assert.deepEqual(filledCells(draw(' #', 0, 0, 1, '#fff')), cellsOf(q, 6));
});

test('widths and the pen position', () => {
  const cases = [['ABC', 2, 34], ['A', 1, 5], ['HELLO WORLD', 3, 195], ['', 2, -2]];
  for (const [text, s, w] of cases) assert.equal(run(ctx, `textW(${JSON.stringify(text)}, ${s})`), w, text);
  draw('ABC', 10, 0, 2, '#fff');
  assert.equal(ctx.ret, 46);
  draw(42, 0, 0, 1, '#fff');
  assert.equal(ctx.ret, 12);
});

// The font pixels a pass covers, at scale s from (x, y): each s x s block
// as the "column,row" of its font pixel.
function fontPixels(calls, colour, x, y, s) {
  const c = { calls: calls.filter((k) => k.fillStyle === colour) };
  const out = new Set();
  for (const key of filledCells(c)) {
    const [px, py] = key.split(',').map(Number);
    out.add(Math.floor((px - x) / s) + ',' + Math.floor((py - y) / s));
  }
  return out;
}

test('text at a fractional position is drawn from whole pixels; the pen moves from the given x', () => {
  const c = draw('Z', 10.4, 19.6, 2, '#fff', '#000', true);
  const fills = c.calls.filter((k) => k.op === 'fillRect');
  assert.ok(fills.every((k) => k.args.every(Number.isInteger)));
  assert.deepEqual(fontPixels(c.calls, '#000', 12, 22, 2), cellsOf([0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f]));
  assert.equal(ctx.ret, 22.4);
});

test('scale, shadow and bold passes; every pixel of a pass is filled once', () => {
  const I = [0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1f];
  const c = draw('I', 10, 20, 2, '#ffffff', '#000000', true);
  const fills = c.calls.filter((k) => k.op === 'fillRect');
  // shadow first, one pixel of scale down-right, then bold one to the right,
  // then the text: three passes of the same rectangles
  const n = fills.length / 3;
  const passes = [0, 1, 2].map((i) => fills.slice(i * n, (i + 1) * n));
  assert.deepEqual(passes.map((p) => [...new Set(p.map((k) => k.fillStyle))]), [['#000000'], ['#ffffff'], ['#ffffff']]);
  for (const [p, [x, y]] of passes.map((p, i) => [p, [[12, 22], [12, 20], [10, 20]][i]])) {
    const cells = filledCells({ calls: p });
    const area = p.reduce((a, k) => a + k.args[2] * k.args[3], 0);
    assert.equal(area, cells.size, 'no pixel filled twice within a pass');
    assert.deepEqual(fontPixels(p, p[0].fillStyle, x, y, 2), cellsOf(I));
  }
  assert.equal(ctx.ret, 22);
  // without shadow and bold there is a single pass
  assert.equal(draw('I', 0, 0, 1, '#fff').calls.filter((k) => k.op === 'fillRect').length, n);
});

test('every glyph is covered exactly by its rectangles, and a glyph added later draws too', () => {
  const font = run(ctx, 'FONT');
  for (const ch of Object.keys(font)) {
    const c = draw(ch, 0, 0, 3, '#fff');
    const fills = c.calls.filter((k) => k.op === 'fillRect');
    const area = fills.reduce((a, k) => a + k.args[2] * k.args[3], 0);
    assert.equal(area, filledCells(c).size, JSON.stringify(ch) + ': no overlap');
    assert.deepEqual(fontPixels(c.calls, '#fff', 0, 0, 3), cellsOf(font[ch]), JSON.stringify(ch));
  }
  run(ctx, 'FONT["~"] = [0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00]');
  assert.deepEqual(filledCells(draw('~', 0, 0, 1, '#fff')), cellsOf([0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00]));
  run(ctx, 'delete FONT["~"]');
});
