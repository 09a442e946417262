'use strict';
// What the furniture, the egg, treats and the ball put on the canvas.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function canvasPage() {
  const page = loadPage({ until: 'main.js', width: 1280, height: 720, pageNow: 100000 });
  page.run(`runtimePlats = [{ x: 100, y: 400, w: 400 }]; rebuildPlatforms()`);
  return page;
}

// The drawing calls of `code`, as [name, ...args] (property sets as ['set', name, value]).
function drawn(page, code) {
  const ops = page.drawn;
  ops.length = 0;
  page.run(code);
  return ops.map((o) => JSON.parse(JSON.stringify(o, (k, v) => (v && typeof v === 'object' && 'getContext' in v ? 'img' : v))));
}

const rects = (ops) => ops.filter((o) => o[0] === 'fillRect').map((o) => o.slice(1));
const fills = (ops) => ops.filter((o) => o[0] === 'set' && o[1] === 'fillStyle').map((o) => o[2]);

test('the bowl shows its stock, and a piece on a monitor floor is lifted by its overhang', () => {
  const page = canvasPage();
  const cases = [
    // [fill, overlay colours]
    [0, ['#5c4632', '#a8855c', '#a8855c']],
    [1, ['#5c4632', '#eec23f', '#eec23f', '#eec23f']],
    [2, []],
    [3, ['#eec23f', '#eec23f', '#eec23f', '#eec23f', '#d9a05b', '#d9a05b']],
    [undefined, []],
  ];
  for (const [fill, colours] of cases) {
    const ops = drawn(page, `bowl = { x: 300, y: 400, plat: runtimePlats[0], fill: ${fill} }; drawProps(100000, 0.016)`);
    assert.deepEqual(fills(ops), colours, `fill ${fill}`);
  }
  const heap = drawn(page, 'bowl.fill = 3; drawProps(100000, 0.016)');
  assert.deepEqual(rects(heap)[1], [296, 381, 4, 4], 'the top of the heap');
  assert.equal(heap.some((o) => o[0] === 'translate'), false, 'on a window top: not lifted');
  const floor = drawn(page, 'bowl = { x: 300, y: 720, plat: monPlats[0], fill: 2 }; drawProps(100000, 0.016)');
  assert.deepEqual(floor.find((o) => o[0] === 'translate'), ['translate', 0, -9]);
});

test('an empty jar is dimmed, the cushion flattens under a napper, the mirror gleams now and then', () => {
  const page = canvasPage();
  const jar = drawn(page, 'jar = { x: 200, y: 400, plat: runtimePlats[0], fill: 0 }; drawProps(100000, 0.016)');
  assert.deepEqual(rects(jar), [[187, 374, 26, 16]]);
  page.run('jar = null');
  const scaleY = (code) => drawn(page, code).find((o) => o[0] === 'scale')[2];
  page.run('cushion = { x: 300, y: 400, plat: runtimePlats[0] }');
  assert.ok(Math.abs(scaleY('drawProps(100000, 0.016)') - 1) < 0.04, 'breathing softly');
  assert.equal(scaleY('petX = 310; cushionNap = 200000; drawProps(100000, 0.016)'), 0.82, 'a nap flattens it');
  page.run('cushion = null; cushionNap = 0; mirror = { x: 300, y: 400, plat: runtimePlats[0] }');
  // Gleam (sin(0.9 t) + 1) / 2 peaks at t = pi / 1.8 s.
  const peak = Math.round(Math.PI / 1.8 * 1000);
  assert.deepEqual(rects(drawn(page, `drawProps(${peak}, 0.016)`)), [[313, 354, 3, 26]]);
  assert.deepEqual(rects(drawn(page, `drawProps(${peak + 1500}, 0.016)`)), []);
});

test('the egg shows its cracks with age; the ball squishes and keeps its shine on top', () => {
  const page = canvasPage();
  const images = (ops) => ops.filter((o) => o[0] === 'drawImage').length;
  for (const [age, n] of [[1000, 1], [70001, 2], [130001, 2]]) {
    assert.equal(images(drawn(page, `egg = { x: 300, y: 400, plat: runtimePlats[0], t0: 0, wob: 1 }; drawEgg(${age})`)), n, `age ${age}`);
  }
  const ball = drawn(page, 'egg = null; ball = { x: 300, y: 400, vx: 0, vy: 0, r: 9, rot: 1, sq: 1 }; drawToys(100000)');
  assert.deepEqual(ball.find((o) => o[0] === 'scale'), ['scale', 1.45, 0.65]);
  assert.deepEqual(ball.find((o) => o[0] === 'drawImage').slice(2), [-9, -9, 18, 18]);
  assert.deepEqual(rects(ball).at(-1), [295, 385, 4, 2]);
  assert.equal(drawn(page, 'ballHeld = true; drawToys(100000)').some((o) => o[0] === 'rotate'), false, 'held: not rotated');
});
