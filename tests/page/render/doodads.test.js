'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, run, json, recordingContext, filledCells } = require('./helper.js');

const ctx = loadScripts(['render/colour.js', 'render/doodads_data.js', 'render/doodads.js']);

const SIZES = {
  heart: '7x6', note: '7x8', star: '7x7', star5: '7x7', gem: '7x6', bubble: '7x7', ring: '8x6', ringv: '8x7',
  cross: '7x7', gear: '8x7', barn: '9x8', house: '7x7', cookie: '7x7', cake: '7x6', chili: '7x7',
  coffee: '9x7', file: '9x9', folder: '9x7', leg: '7x7', egg: '8x9', eggc: '9x10', capsule: '11x9',
  flake: '5x5', ember: '5x5', mote: '5x5', tri: '5x3', umbra: '11x10', blanket: '11x5', ball: '11x10',
  bowl: '18x9', cushion: '19x9', box: '22x9', plant: '14x11', music: '16x8', mirror: '17x12', mat: '20x9',
  jar: '16x9', crack1: '8x5', crack2: '8x6', toys: '8x4',
};
const COLOURS = {
  gem: { '#': '#8fe8c0', o: '#2e5a44' }, cake: { c: '#e05a6e', f: '#f0a0c0', w: '#f5ead8' },
  eggc: { o: '#5c4632', W: '#fff6e8', s: '#c9a06c', k: '#8a6b4a' },
  bowl: { o: '#8a6b4a', k: '#d9a05e', W: '#5c4632', f: '#eec23f', K: '#b97f45', h: '#f0d0d8' },
  box: { b: '#b0895a', D: '#4a3828', t: '#d8c49a' }, house: { '#': '#8a6b4a' },
};

const SPR = json(ctx, 'SPR');

test('every doodad has its size, from its longest row, and only its own colours', () => {
  assert.deepEqual(Object.keys(SPR).sort(), Object.keys(SIZES).sort());
  for (const [id, d] of Object.entries(SPR)) {
    const w = Math.max(...d.rows.map((r) => r.length));
    assert.equal(w + 'x' + d.rows.length, SIZES[id], id);
    for (const row of d.rows) {
      for (const ch of row) assert.ok(ch === '.' || ch in d.pal, id + ' uses ' + ch);
    }
    assert.ok(d.rows.some((row) => [...row].some((ch) => ch in d.pal)), id + ' is empty');
    if (COLOURS[id]) assert.deepEqual(d.pal, COLOURS[id], id);
    const bmp = run(ctx, `sprImg(${JSON.stringify(id)})`);
    assert.equal(bmp.width + 'x' + bmp.height, SIZES[id], id);
  }
  for (const id of ['box', 'bowl', 'cushion', 'mirror', 'mat', 'gear']) {
    assert.ok(new Set(SPR[id].rows.map((r) => r.length)).size > 1, id + ' has rows of unequal length');
  }
  assert.deepEqual(SPR.heart.rows, ['.##.##.', '#######', '#######', '.#####.', '..###..', '...#...']);
});

test('a doodad bitmap paints one pixel per coloured character', () => {
  const bmp = run(ctx, "sprImg('gem')");
  const want = new Set();
  SPR.gem.rows.forEach((row, y) => [...row].forEach((ch, x) => { if (ch === 'o') want.add(x + ',' + y); }));
  assert.deepEqual(filledCells(bmp.ctx, '#2e5a44'), want);
  assert.ok(bmp.ctx.calls.filter((k) => k.op === 'fillRect').every((k) => k.args[2] === 1 && k.args[3] === 1));
  // a short row leaves the rest of its line clear
  const gear = run(ctx, "sprImg('gear')");
  assert.ok(!filledCells(gear.ctx).has('7,0'));
});

test('tints recolour one-colour doodads only, each under its own cached key', () => {
  const plain = run(ctx, "sprImg('house')");
  const tinted = run(ctx, "sprImg('house', '#4c9e50')");
  assert.notEqual(plain, tinted);
  assert.equal(run(ctx, "sprImg('house', '#4c9e50')"), tinted);
  assert.equal(run(ctx, "sprImg('house')"), plain);
  const fills = tinted.ctx.calls.filter((k) => k.op === 'fillRect');
  assert.ok(fills.length > 0 && fills.every((k) => k.fillStyle === '#4c9e50'));
  const gem = run(ctx, "sprImg('gem', '#4c9e50')");
  assert.ok(gem.ctx.calls.every((k) => k.op !== 'fillRect' || k.fillStyle === '#8fe8c0' || k.fillStyle === '#2e5a44'));
});

test('drawSpr centres the scaled bitmap and ignores unknown ids', () => {
  const c = recordingContext();
  ctx.c = c;
  run(ctx, "drawSpr(c, 'heart', 10, 10, 3); drawSpr(c, 'tri', 20.5, 7.5, 1, '#fff'); drawSpr(c, 'nope', 0, 0, 2); drawSpr(c, 'toString', 0, 0, 2);");
  const draws = c.calls.filter((k) => k.op === 'drawImage');
  assert.equal(draws.length, 2);
  // heart 7 x 6 at scale 3: round(10 - 10.5) = 0 (half up), 10 - 9 = 1
  assert.deepEqual(draws[0].args.slice(1), [0, 1, 21, 18]);
  assert.equal(draws[0].args[0], run(ctx, "sprImg('heart')"));
  // tri 5 x 3: round(18) = 18, round(6) = 6
  assert.deepEqual(draws[1].args.slice(1), [18, 6, 5, 3]);
  assert.equal(c.imageSmoothingEnabled, false);
  assert.equal(run(ctx, "sprImg('nope')"), null);
  assert.equal(run(ctx, "sprImg('constructor', '#fff')"), null);
});

test('wings take the base colour and a darker mix for shaft and edge', () => {
  const sizes = [0, 1, 2].map((f) => { const b = run(ctx, `wingImg(${f}, '#8fd4f0')`); return b.width + 'x' + b.height; });
  assert.deepEqual(sizes, ['13x8', '12x8', '12x8']);
  const w = run(ctx, "wingImg(0, '#8fd4f0')");
  assert.equal(run(ctx, "wingImg(0, '#8fd4f0')"), w);
  assert.notEqual(run(ctx, "wingImg(0, '#ffffff')"), w);
  // row 6 "mmmddmmmddmm": the dark pixels are 3, 4, 8 and 9
  const dark = [...filledCells(w.ctx, 'rgb(100,138,162)')].filter((k) => k.endsWith(',6'));
  assert.deepEqual(dark.sort(), ['3,6', '4,6', '8,6', '9,6']);
  assert.ok(filledCells(w.ctx, 'rgb(143,212,240)').has('6,0'));
  assert.deepEqual(json(ctx, "mixRgb([143, 212, 240], hexRgb('#241b2e'), 0.4)"), [100, 138, 162]);
  assert.deepEqual(json(ctx, "hexRgb('#0aff80')"), [10, 255, 128]);
});

test('pop-up glyphs map to doodads', () => {
  const bang = json(ctx, 'BANG_SPR');
  assert.deepEqual(bang, { '✦': 'star', '♪': 'note', '♫': 'note', '♥': 'heart', '★': 'star5', '💎': 'gem' });
});

test('shadow and halo are built once at their sizes', () => {
  const sh = run(ctx, 'shadowImg()');
  assert.equal(run(ctx, 'shadowImg()'), sh);
  assert.deepEqual([sh.width, sh.height], [44, 12]);
  const grad = sh.ctx.calls.find((k) => k.op === 'createRadialGradient');
  assert.deepEqual(grad.args, [22, 6, 2, 22, 6, 21]);
  assert.deepEqual(sh.ctx.calls.find((k) => k.op === 'ellipse').args.slice(0, 4), [22, 6, 21, 5.5]);
  const halo = run(ctx, 'haloImg()');
  assert.equal(run(ctx, 'haloImg()'), halo);
  assert.deepEqual([halo.width, halo.height], [48, 16]);
  const strokes = halo.ctx.calls.filter((k) => k.op === 'stroke').map((k) => [k.lineWidth, k.strokeStyle]);
  assert.deepEqual(strokes, [[3, 'rgba(238,194,63,0.9)'], [1, 'rgba(255,240,180,0.5)']]);
});
