'use strict';
// Where pieces go: a new piece beside the pet, a piece back from the save,
// re-seating when windows report, and taking a piece away.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// A page with monitor floors [x, top, w, h] and window tops [x, y, w].
function place({ width = 1280, height = 720, floors = [[0, 0, width, height]], windows = [], random } = {}) {
  const page = loadPage({ until: 'main.js', width, height, pageNow: 30000, random });
  page.run(`monPlats = ${JSON.stringify(floors)}.map(([x, top, w, h]) => ({ x, top, y: top + h, w, h }));
    runtimePlats = ${JSON.stringify(windows)}.map(([x, y, w]) => ({ x, y, w })); rebuildPlatforms()`);
  return page;
}

test('a new piece goes 110 px beside the pet and is pushed 70 px aside from each piece already there', () => {
  const page = place();
  page.run('petX = 500; petY = 720');
  const placed = [];
  for (const kind of ['bowl', 'cushion', 'box']) {
    placed.push(page.run(`(() => { const r = spawnProp('${kind}'); setProp('${kind}', r); return r.x; })()`));
  }
  // The third is checked against the bowl (610 -> 680), then the cushion (680 -> 750).
  assert.deepEqual(placed, [610, 680, 750]);
  assert.equal(page.run('box.plat === monPlats[0] && box.y'), 720);
  page.run('petX = 1000');
  assert.equal(page.run("spawnProp('plant').x"), 890, 'right of the middle: to the left');
  page.run('petX = 500; bowl.y = 650');
  assert.equal(page.run("spawnProp('plant').x"), 610, 'a piece on another deck is no obstacle');

  // A 50 px window top under the pet: the box sits at its centre.
  const narrow = place({ windows: [[300, 400, 50]] });
  narrow.run('petX = 330; petY = 400');
  assert.deepEqual(narrow.get("(() => { const r = spawnProp('box'); return [r.x, r.y, r.plat === runtimePlats[0]]; })()"),
    [325, 400, true]);
});

test('a saved piece is re-anchored by its distance to a platform span, not to its centre', () => {
  // A 1920 px display beside a 1280 px one.
  const page = place({ width: 3200, height: 1080, floors: [[0, 0, 1920, 1080], [1920, 0, 1280, 1080]],
    windows: [[600, 880, 300], [0, 880, 300]] });
  page.run(`windowPlatsSeen = true; restoreProps({ box: { x: 1880, y: 1080 }, bowl: { x: 100, y: 1080, fill: 3 },
    plant: { x: 950, y: 881 }, mat: { x: 'x', y: 1 }, jar: null })`);
  assert.deepEqual(page.get('[box.x, box.plat === monPlats[0]]'), [1880, true], 'stays on its own display');
  assert.deepEqual(page.get('[bowl.y, bowl.plat === monPlats[0]]'), [1080, true], 
    'a floor piece under a window 200 px up stays on the floor');
  assert.deepEqual(page.get('[plant.x, plant.y]'), [872, 880], 'just past the window\'s end: back on it, clamped');
  assert.deepEqual(page.get('[mat, jar]'), [null, null]);
});

test('saved stock: 2.7 reads 2, -1 reads 0, a string reads 2; a missing fill is saved as 2', () => {
  const page = place();
  for (const [fill, want] of [[2.7, 2], [-1, 0], ['3', 2], [undefined, 2]]) {
    page.run(`restoreProps({ bowl: { x: 300, y: 720, fill: ${JSON.stringify(fill)} } })`);
    assert.equal(page.run('bowl.fill'), want, `fill ${fill}`);
  }
  page.run('bowl = { x: 300, y: 720, plat: monPlats[0] }; jar = { x: 500, y: 720, plat: monPlats[0], fill: NaN }');
  assert.deepEqual(page.get('[saveStateObject().props.bowl.fill, saveStateObject().props.jar.fill]'), [2, 2]);
});

test('a piece saved on a window top keeps its spot until the first platforms report seats it', () => {
  const page = loadPage({ width: 1280, height: 720, wallNow: 1.7e12 });
  page.run(`restoreProps({ bowl: { x: 640, y: 400, fill: 1 }, mat: { x: 100, y: 720 } }); dirty = false`);
  assert.deepEqual(page.get('[bowl.x, bowl.y, mat.plat === plats[0]]'), [640, 400, true], 'the floor piece is placed at once');
  // The monitor answer and the heartbeat leave the waiting piece alone, and a save keeps its spot.
  page.run('applyMonitorPlatforms([[0, 0, 1280, 720]]); heartbeatRepairs(performance.now())');
  assert.deepEqual(page.get('[saveStateObject().props.bowl, dirty]'), [{ x: 640, y: 400, fill: 1 }, false]);
  page.emit('platforms', [[500, 402, 300]]);
  assert.deepEqual(page.get('[bowl.x, bowl.y, bowl.plat === runtimePlats[0], dirty]'), [640, 402, true, true]);
  // Later reports of the same still window: re-seated on the new objects, nothing to save.
  page.run('dirty = false');
  page.emit('platforms', [[500, 402, 300]]);
  page.emit('platforms', [[500, 402, 300]]);
  assert.deepEqual(page.get('[bowl.plat === runtimePlats[0], dirty]'), [true, false]);
  page.emit('platforms', [[520, 410, 300]]);
  assert.deepEqual(page.get('[bowl.y, dirty]'), [410, true], 'a window that moved: saved');

  // Once a report has come, a load seats window pieces at once.
  page.run('restoreProps({ jar: { x: 600, y: 415 } })');
  assert.deepEqual(page.get('[jar.y, jar.plat === runtimePlats[0]]'), [410, true]);
});

test('a waiting piece that the user moved first is left where it was put', () => {
  const page = loadPage({ width: 1280, height: 720 });
  page.run(`restoreProps({ cushion: { x: 640, y: 400 } });
    cushion.plat = monPlats[0]; cushion.y = 720; cushion.x = 200`);
  page.emit('platforms', [[500, 400, 300]]);
  assert.deepEqual(page.get('[cushion.x, cushion.y]'), [200, 720]);
});

test('taking a piece away ends the pet\'s hide or nap and turns out the companions using it', () => {
  const page = place();
  const now = page.now;
  page.run(`box = { x: 400, y: 720, plat: monPlats[0] }; cushion = { x: 800, y: 720, plat: monPlats[0] };
    boxHide = ${now + 5000}; petX = 400; petY = 720;
    moras.push({ x: 410, y: 720, hideUntil: ${now + 5000} }, { x: 1100, y: 720, propGoal: { kind: 'box' }, walkT: 420 },
      { x: 805, y: 720, restUntil: ${now + 9000} }, { x: 900, y: 720, propGoal: { kind: 'bowl' }, walkT: 1 });
    fx.length = 0`);
  // The HOME slot's put-away of a dragged box (its hiders pinned to it): they
  // drop from where the box was.
  page.run("box.x = 640; box.y = 40; petX = moras[0].x = 640; petY = moras[0].y = 40; putAway('box', 640)");
  assert.deepEqual(page.get('[box, boxHide, flying, hitTest(640, 30), fx.length >= 8]'), [null, 0, true, true, true]);
  assert.deepEqual(page.get('[moras[0].hideUntil, moras[0].fly, moras[0].faceId, moras[1].propGoal, moras[1].walkT]'),
    [0, true, 'shock', null, null]);
  assert.equal(page.run('moras[3].walkT'), 1, 'on an errand to another piece: left alone');

  page.run(`cushionNap = sitUntil = ${now + 8000}; cushionNapW = Date.now() + 8000; removeProp('cushion')`);
  assert.deepEqual(page.get('[cushion, cushionNap, cushionNapW, sitUntil, petBusy(performance.now())]'), [null, 0, 0, 0, false]);
  assert.deepEqual(page.get('[moras[2].restUntil, moras[2].faceId]'), [0, 'shock']);
});

test('the cushion is busy while the pet naps on it or another companion rests there', () => {
  const page = place();
  const now = page.now;
  assert.equal(page.run(`cushionBusy(null, ${now})`), false, 'no cushion');
  page.run(`cushion = { x: 500, y: 720, plat: monPlats[0] }; petX = 540; cushionNap = ${now + 1000};
    moras.push({ x: 520, y: 720, restUntil: ${now + 1000} })`);
  const cases = [
    // [setup, companion asking, busy]
    ['', 'null', true],
    ['petX = 551', 'null', true],
    ['petX = 551', 'moras[0]', false],
    ['moras[0].restUntil = 0', 'null', false],
  ];
  for (const [setup, except, busy] of cases) {
    page.run(setup);
    assert.equal(page.run(`cushionBusy(${except}, ${now})`), busy, `${setup} / ${except}`);
  }
});
