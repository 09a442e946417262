'use strict';
// Effect layers as drawn with the real font and doodads: which bitmap or text
// each record draws, where, at what alpha, and in which order.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// Runs one frame with dt 0 (records stay where they were pushed) and answers
// the draws of the frame body after its clear, each with the alpha and fill
// in force and, for bitmaps, the doodad id.
function drawFrame(page, setup) {
  // As if an earlier pass had left smoothing on: doodads must still be crisp.
  // The HUD is left out: it is not an effect layer.
  page.run('ctx.imageSmoothingEnabled = true; drawHud = () => {};' + setup);
  const ops = page.drawn;
  ops.length = 0;
  page.run('prev = performance.now()');
  page.frame();
  const ids = new Map(page.run('Object.keys(SPR)').map((id) => [page.run(`sprImg(${JSON.stringify(id)})`), id]));
  // The pet's own shadow and body are not effect layers.
  const pet = new Set([page.run('shadowImg()'), page.run('sprite(lastFace, active, false)')]);
  const start = ops.findIndex((o) => o[0] === 'clearRect');
  const st = { alpha: 1, fill: '#000000', smooth: true };
  const draws = [];
  for (const o of ops.slice(start + 1)) {
    if (o[0] === 'set' && o[1] === 'globalAlpha') st.alpha = o[2];
    else if (o[0] === 'set' && o[1] === 'fillStyle') st.fill = o[2];
    else if (o[0] === 'set' && o[1] === 'imageSmoothingEnabled') st.smooth = o[2];
    else if (o[0] === 'drawImage' && !pet.has(o[1])) {
      draws.push({ spr: ids.get(o[1]) || '?', box: o.slice(2), alpha: st.alpha, smooth: st.smooth });
    } else if (o[0] === 'fillRect') draws.push({ fill: st.fill, box: o.slice(1), alpha: st.alpha });
  }
  return { draws, alphaAfter: page.run('ctx.globalAlpha') };
}

// The squares of a text draw at scale 2, grouped by colour: their number
// (font pixels filled) and the top-left corner of their bounding box.
function textPasses(draws) {
  const by = new Map();
  for (const d of draws) {
    if (!d.fill) continue;
    const g = by.get(d.fill) || by.set(d.fill, { n: 0, x: Infinity, y: Infinity }).get(d.fill);
    g.n += (d.box[2] * d.box[3]) / 4;
    g.x = Math.min(g.x, d.box[0]);
    g.y = Math.min(g.y, d.box[1]);
  }
  return Object.fromEntries([...by].map(([c, g]) => [c, { n: g.n, at: [g.x, g.y] }]));
}

const HOME = 'petHome = true;';

test('each particle draws its doodad or square in its box, at its alpha', () => {
  const cases = [
    // [what, push, expected draws]
    ['ripple: a flat ring on the ground', 'ripples.push({ x: 100, y: 200, r: 10, life: 1 })',
      [{ spr: 'ring', box: [90, 197, 20, 6], alpha: 0.5 }]],
    ['gravity ring: the tall ring', 'gravRings.push({ x: 100, y: 200, r: 10, life: 0.5 })',
      [{ spr: 'ringv', box: [90, 193, 20, 14], alpha: 0.225 }]],
    ['fx with a doodad at scale 1.5', "fx.push({ x: 100, y: 200, vx: 0, vy: 0, life: 0.5, spr: 'star5' })",
      [{ spr: 'star5', box: [95, 195, 10.5, 10.5], alpha: 0.5 }]],
    ['fx without one: a 3 x 3 square', "fx.push({ x: 100, y: 200, vx: 0, vy: 0, life: 2, c: '#abcdef' })",
      [{ fill: '#abcdef', box: [100, 200, 3, 3], alpha: 1 }]],
    ['heart at scale 2', 'hearts.push({ x: 100, y: 200, life: 0.25 })',
      [{ spr: 'heart', box: [93, 194, 14, 12], alpha: 0.25 }]],
    ['pop-up star5 glyph, 6 px up', "bangs.push({ x: 100, y: 200, life: 1, t: '★' })",
      [{ spr: 'star5', box: [93, 187, 14, 14], alpha: 1 }]],
    ['pop-up glim glyph (two code units)', "bangs.push({ x: 100, y: 200, life: 1, t: '💎' })",
      [{ spr: 'gem', box: [93, 188, 14, 12], alpha: 1 }]],
    ['pop-up notes', "bangs.push({ x: 100, y: 200, life: 1, t: '♪' }, { x: 50, y: 200, life: 1, t: '♫' })",
      [{ spr: 'note', box: [43, 186, 14, 16], alpha: 1 }, { spr: 'note', box: [93, 186, 14, 16], alpha: 1 }]],
    ['crumb: a 4 x 4 square', 'crumbs.push({ x: 100, y: 200, vy: 0, life: 0.5, floor: 400 })',
      [{ fill: '#ffd27f', box: [100, 200, 4, 4], alpha: 0.5 }]],
    ['a doodad name that does not exist draws nothing', "fx.push({ x: 1, y: 1, vx: 0, vy: 0, life: 1, spr: 'nope' })",
      []],
  ];
  for (const [what, push, want] of cases) {
    const page = loadPage();
    const { draws, alphaAfter } = drawFrame(page, HOME + push);
    const got = draws.map(({ smooth, ...d }) => d);
    assert.deepEqual(got, want, what);
    assert.ok(draws.every((d) => d.smooth !== true), what + ': bitmaps drawn with smoothing off');
    assert.equal(alphaAfter, 1, what + ': alpha back to 1');
  }
});

test('the sleep bubble sits by the pet at its size and alpha, and letters rise from the pet', () => {
  const page = loadPage();
  const sleep = "state = 'sleeping'; flying = false; held = false; petX = 300; petY = 500; petSX = 1.3; petSY = 1.3;";
  // bubble 6: br 6, bs 2, side 14, at (round(300 + 0.28*14*1.3 - 7), round(500 - 13*1.3 - 7)).
  let { draws } = drawFrame(page, sleep + 'bubble = 6; lastZzz = 0; bubblePop = 0;');
  assert.deepEqual(draws.map(({ smooth, ...d }) => d), [{ spr: 'bubble', box: [298, 476, 14, 14], alpha: 0.8 }]);
  // A bubble of 0.5 or less is not drawn; past 1.3 s a letter appears by the pet.
  page.setNow(1400);
  ({ draws } = drawFrame(page, sleep + 'bubble = 0.5;'));
  assert.ok(!draws.some((d) => d.spr === 'bubble'));
  assert.deepEqual(page.get('zzzs'), [{ x: 322, y: 445, life: 1, sx: 322, sy: 445, sa: 1 }]);
  assert.ok(draws.some((d) => d.fill === '#7b95a8'), 'the new letter is drawn in the same frame');
});

test('letters and pop-up texts: bold text at scale 2 over its shadow, upper-cased, unknown characters as "?"', () => {
  // The glyph rows of "Z" and "?" fill 15 and 9 font pixels.
  const cases = [
    ['sleep letter', 'zzzs.push({ x: 100, y: 200, life: 1 })',
      { '#00000044': { n: 15, at: [102, 202] }, '#7b95a8': { n: 30, at: [100, 200] } }],
    ['pop-up text, lower case drawn as upper case', "bangs.push({ x: 100, y: 200, life: 1, t: 'z' })",
      { '#00000055': { n: 15, at: [102, 194] }, '#e04f5f': { n: 30, at: [100, 192] } }],
    ['two notes are no glyph of the table: text of two fallback glyphs', "bangs.push({ x: 100, y: 200, life: 1, t: '♪♪' })",
      { '#00000055': { n: 18, at: [102, 194] }, '#e04f5f': { n: 36, at: [100, 192] } }],
  ];
  for (const [what, push, want] of cases) {
    const page = loadPage();
    const { draws } = drawFrame(page, HOME + push);
    assert.ok(draws.every((d) => d.fill), what + ': text only, no bitmap');
    assert.deepEqual(textPasses(draws), want, what);
  }
  // The shadow goes under the letter: all its squares come first.
  const page = loadPage();
  const { draws } = drawFrame(page, HOME + 'zzzs.push({ x: 100, y: 200, life: 0.5 })');
  const first = draws.findIndex((d) => d.fill !== '#00000044');
  assert.equal(textPasses(draws.slice(0, first))['#00000044'].n, 15);
  assert.ok(draws.slice(first).every((d) => d.fill === '#7b95a8'));
  assert.ok(draws.every((d) => d.alpha === 0.5));
});

test('the layers stack in order: crumbs, then ripples, rings, fx, bubble, letters, pop-ups, hearts', () => {
  const page = loadPage();
  const { draws } = drawFrame(page, `state = 'sleeping'; flying = false; held = false; bubble = 3; petHome = false;
    hearts.push({ x: 9, y: 9, life: 1 }); bangs.push({ x: 9, y: 9, life: 1, t: '★' }, { x: 9, y: 9, life: 1, t: '!' });
    zzzs.push({ x: 9, y: 9, life: 1 }); fx.push({ x: 9, y: 9, vx: 0, vy: 0, life: 1, c: '#123456' });
    gravRings.push({ x: 9, y: 9, r: 10, life: 1 }); ripples.push({ x: 9, y: 9, r: 10, life: 1 });
    crumbs.push({ x: 9, y: 9, vy: 0, life: 1, floor: 900 })`);
  const layers = [];
  for (const d of draws) {
    const name = d.spr || { '#ffd27f': 'crumb', '#123456': 'fx', '#7b95a8': 'Z', '#00000044': 'Z', '#e04f5f': '!', '#00000055': '!' }[d.fill];
    if (layers[layers.length - 1] !== name) layers.push(name);
  }
  // Pop-ups walk from the last pushed: the "!" text before the star glyph.
  assert.deepEqual(layers, ['crumb', 'ring', 'ringv', 'fx', 'bubble', 'Z', '!', 'star5', 'heart']);
});
