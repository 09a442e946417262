'use strict';
// The HOME slot: one test for what lights up and what a release puts away,
// on the display under the pointer.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function slotPage(displays, width, height) {
  const page = loadPage({ width, height, until: 'main.js', random: () => 0.5 });
  page.run(`monPlats = ${JSON.stringify(displays)}; rebuildPlatforms(); var pops = 0; sfx.pop = () => pops++`);
  return page;
}
const one = () => slotPage([{ x: 0, top: 0, y: 600, w: 1000, h: 600 }], 1000, 600);

test('the slot reaches 50 px down and 66 px either side of the middle, up to the top edge', () => {
  const page = one();
  const cases = [
    [500, 50, true], [500, 51, false], [500, 52, false], [500, 0, true], [500, -1, true],
    [434, 10, true], [566, 10, true], [433, 10, false], [567, 10, false],
  ];
  for (const [x, y, want] of cases) assert.equal(page.run(`inHomeSlot(${x}, ${y})`), want, `${x},${y}`);
});

// Colour of the slot's fill in a frame's HUD pass with the pointer at (x, y).
function slotFill(page, x, y) {
  page.run(`curX = ${x}; curY = ${y}`);
  const ops = page.drawn;
  ops.length = 0;
  page.run('drawHomeSlot()');
  const i = ops.findIndex((o) => o[0] === 'fillRect');
  const fill = ops.slice(0, i).filter((o) => o[0] === 'set' && o[1] === 'fillStyle').pop()[2];
  return [fill, ops[i].slice(1)];
}

test('the highlight is the release test: lit exactly where a release counts', () => {
  const page = one();
  page.run('held = true');
  const lit = '#cfe8b8';
  const unlit = '#f3e6cd';
  for (const [x, y, want] of [[500, 51, unlit], [500, 52, unlit], [500, 50, lit], [500, 0, lit], [566, 20, lit], [567, 20, unlit]]) {
    assert.equal(slotFill(page, x, y)[0], want, `${x},${y}`);
    assert.equal(page.run(`inHomeSlot(${x}, ${y})`), want === lit);
  }
  assert.deepEqual(slotFill(page, 500, 40)[1], [434, 6, 132, 42], 'the box as drawn on one display');
  page.run('held = false');
  const ops = page.drawn;
  ops.length = 0;
  page.run('drawHomeSlot()');
  assert.equal(ops.length, 0, 'nothing held, no slot');
});

test('two displays: the slot lies on the display under the pointer, never on the seam', () => {
  // Side by side, and a third lower and narrower one further right.
  const page = slotPage([{ x: 0, top: 0, y: 1080, w: 1920, h: 1080 }, { x: 1920, top: 0, y: 1024, w: 1280, h: 1024 },
    { x: 3200, top: 300, y: 1068, w: 1024, h: 768 }], 4224, 1080);
  const cases = [
    [960, 10, true], [2112, 40, false], [2560, 40, true], [2560, 51, false], [1920, 10, false],
    [3712, 350, true], [3712, 351, false], [3712, 0, true],
  ];
  for (const [x, y, want] of cases) assert.equal(page.run(`inHomeSlot(${x}, ${y})`), want, `${x},${y}`);
  page.run('propHeld = "bowl"');
  assert.deepEqual(slotFill(page, 2560, 30), ['#cfe8b8', [2494, 6, 132, 42]], 'drawn on the second display');
  assert.deepEqual(slotFill(page, 3712, 320)[1], [3646, 306, 132, 42], 'drawn from the lower display top');
});

test('putAway: the ball or a piece vanishes with puffs and a PUT AWAY at the release point', () => {
  const page = one();
  page.run(`var removed = []; removeProp = (k) => { removed.push(k); setProp(k, null); };
    ball = { x: 480, y: 30, vx: 0, vy: 0, r: 9 }; putAway('ball', 490, 20)`);
  assert.deepEqual(page.get('[ball, fx.length, bangs, pops, dirty]'),
    [null, 8, [{ x: 490, y: 62, life: 1.2, t: 'PUT AWAY' }], 1, true]);
  page.run("fx.length = 0; bangs.length = 0; mirror = { x: 510, y: 40 }; putAway('mirror', 510)");
  assert.deepEqual(page.get('[mirror, removed, fx.length, bangs[0].t, pops]'), [null, ['mirror'], 8, 'PUT AWAY', 2]);
  page.run("fx.length = 0; putAway('mirror', 510)");
  assert.deepEqual(page.get('[fx.length, pops]'), [0, 2], 'nothing out, nothing happens');
});
