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

test('text at a fractional position is drawn from whole pixels; the pen moves from the given x', () => {
  const c = draw('Z', 10.4, 19.6, 2, '#fff', '#000', true);
  const fills = c.calls.filter((k) => k.op === 'fillRect');
  assert.ok(fills.every((k) => Number.isInteger(k.args[0]) && Number.isInteger(k.args[1])));
  assert.deepEqual(fills[fills.length - 15].args.slice(0, 2), [10, 20], 'the top-left square of the text pass');
  assert.equal(ctx.ret, 22.4);
});

test('scale, shadow and bold passes', () => {
  // "I" at scale 2: the top bar is five 2 x 2 squares
  const c = draw('I', 10, 20, 2, '#ffffff', '#000000', true);
  const fills = c.calls.filter((k) => k.op === 'fillRect');
  assert.ok(fills.every((k) => k.args[2] === 2 && k.args[3] === 2));
  const n = fills.length / 3;
  assert.equal(n, 5 + 5 + 5);
  const passes = [fills.slice(0, n), fills.slice(n, 2 * n), fills.slice(2 * n)];
  // shadow first, one pixel of scale down-right, then bold one to the right, then the text
  assert.ok(passes[0].every((k) => k.fillStyle === '#000000'));
  assert.ok(passes[1].every((k) => k.fillStyle === '#ffffff'));
  assert.ok(passes[2].every((k) => k.fillStyle === '#ffffff'));
  assert.deepEqual(passes[0][0].args.slice(0, 2), [12, 22]);
  assert.deepEqual(passes[1][0].args.slice(0, 2), [12, 20]);
  assert.deepEqual(passes[2][0].args.slice(0, 2), [10, 20]);
  assert.equal(ctx.ret, 22);
  // without shadow and bold there is a single pass
  assert.equal(draw('I', 0, 0, 1, '#fff').calls.filter((k) => k.op === 'fillRect').length, 15);
});
