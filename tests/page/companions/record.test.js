'use strict';
// The companion record: summoning and its limit, removal with every tie cut,
// sending home, scale and hit box, a species that leaves the collection, and
// the saved list through load, save and load.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { moraPage, frames } = require('./helper');
const { fixture, loaded, saved } = require('../profile/helper');

test('summons: three spots beside the pet kept 50 px from the sides, a fourth is refused', () => {
  const page = moraPage({ width: 1000, height: 600, floors: [[0, 0, 1000, 600]] });
  page.run('petX = 900; petY = 500; owned.push("berry", "tide", "ember")');
  const spawn = (id) => page.run(`spawnMora(speciesIndexOf('${id}'))`);
  assert.deepEqual([spawn('berry'), spawn('tide'), spawn('ember')], [true, true, true]);
  assert.deepEqual(page.get('moras.map((p) => [SPECIES[p.sp].id, p.x, p.y, p.fly, p.plat, p.walkT, p.nextT])'), [
    ['berry', 950, 430, true, null, null, 11200],
    ['tide', 790, 430, true, null, null, 11200],
    ['ember', 950, 430, true, null, null, 11200],
  ]);
  const before = page.get('JSON.stringify(moras.map((p) => p.sp))');
  assert.equal(spawn('sprout'), false, 'the list is full');
  assert.equal(page.get('JSON.stringify(moras.map((p) => p.sp))'), before);
  page.run('moras.length = 0');
  assert.deepEqual([page.run('spawnMora(-1)'), page.run('spawnMora(1.5)'), page.run('spawnMora(9999)')],
    [false, false, false], 'no species, no record');
});

test('removal cuts every tie of the others to the leaver; a held leaver ends the drag', () => {
  const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
  page.run(`const [a, b, c] = moras;
    b.chatMate = a; b.chatUntil = 99999; c.follow = a; b.tag = { on: a, it: true, until: 99999 }; c.sitMate = a;
    c.stackOn = a; c.fly = false; b.propGoal = { kind: 'cuddle', mate: a, at: 0 }; b.walkT = 400;
    c.propGoal = { kind: 'bowl' }; c.walkT = 300; moraHeld = a; cv.style.cursor = 'grabbing';`);
  assert.equal(page.run('removeMora(moras[0])'), true);
  assert.deepEqual(page.get(`(() => { const [b, c] = moras; return [moras.length, b.chatMate, b.chatUntil, c.follow,
    b.tag, c.sitMate, c.stackOn, c.fly, c.vy, b.propGoal, b.walkT, c.propGoal.kind, c.walkT, moraHeld,
    cv.style.cursor]; })()`),
  [2, null, 0, null, null, null, null, true, 60, null, null, 'bowl', 300, null, 'default']);
  assert.deepEqual(page.callsOf('set_dragging'), [{ on: false }]);
  assert.equal(page.run('removeMora({})'), false, 'not out');
});

test('sending home: a puff and BYE, the pet within 400 px is teary, the save is dirty', () => {
  for (const [dx, teary] of [[400, true], [401, false]]) {
    const page = moraPage({ ids: ['berry'] });
    page.run(`moras[0].x = petX + ${dx}; moras[0].y = 500; dirty = false; fx.length = bangs.length = 0; cryUntil = 0`);
    page.run('sendMoraHome(moras[0])');
    assert.deepEqual(page.get('[moras.length, fx.length, fx[0].c, fx[0].life, bangs[0], dirty, cryUntil]'),
      [0, 12, '#e8e0c8', 0.8, { x: 700 + dx, y: 428, life: 1.4, t: 'BYE!' }, true, teary ? 11100 : 0]);
    assert.ok(page.run('owned.includes("berry")'), 'still owned');
    page.run('dirty = false; sendMoraHome({ x: 0, y: 0 })');
    assert.equal(page.run('dirty'), false, 'one that is not out: nothing');
  }
});

test('scale, edge and hit box: level and size grow it, a baby hybrid is 0.55 of the base', () => {
  const page = moraPage({ ids: ['berry'] });
  const rect = () => page.get('moraRect(moras[0])');
  page.run('moras[0].x = 500; moras[0].y = 800');
  // 1.3 * 0.92 = 1.196: the body is 43.056 x 31.096.
  assert.deepEqual(page.get('[moraScale(moras[0]), moraEdge(moras[0])]'), [1.3 * 0.92, Math.ceil(15 * 1.196) + 4]);
  const [x, y, w, h] = rect();
  assert.ok(Math.abs(x - (500 - 43.056 / 2 - 12)) < 1e-9 && Math.abs(y - (800 - 31.096 - 16)) < 1e-9);
  assert.ok(Math.abs(w - 67.056) < 1e-9 && Math.abs(h - 61.096) < 1e-9);
  page.run('level = 3; sizeMul = 1.2');
  assert.ok(Math.abs(page.run('moraScale(moras[0])') - 2.5 * 1.2 * 0.92) < 1e-12);
  page.run(`level = 0; sizeMul = 1; SPECIES.push({ id: 'hyb9', name: 'B', r: 0, shape: 'round', pal: SPECIES[0].pal,
    top: [], bornAt: Date.now() - 60000 }); owned.push('hyb9'); moras[0].sp = SPECIES.length - 1`);
  assert.ok(Math.abs(page.run('moraScale(moras[0])') - 1.3 * 0.55) < 1e-12, 'not 0.92 * 0.55');
  // Edges inclusive; the first in list order wins; one hidden in the box is not hit.
  page.run(`moras[0].sp = 1; owned.push('tide'); spawnMora(speciesIndexOf('tide'));
    Object.assign(moras[1], { x: 500, y: 800 })`);
  const [rx, ry, rw, rh] = rect();
  assert.equal(page.run(`moraAt(${rx}, ${ry}) === moras[0]`), true);
  assert.equal(page.run(`moraAt(${rx + rw}, ${ry + rh}) === moras[0]`), true);
  assert.equal(page.run(`moraAt(${rx - 0.01}, ${ry})`), null);
  page.run('moras[0].hideUntil = performance.now() + 1000');
  assert.equal(page.run(`moraAt(${rx + 1}, ${ry + 1}) === moras[1]`), true);
});

test('a companion whose species left the collection is gone on the next frame, ties and all', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  page.run(`moras[1].chatMate = moras[0]; moras[0].chatMate = moras[1];
    owned = owned.filter((id) => id !== 'berry')`);
  frames(page, 1);
  assert.deepEqual(page.get('[moras.length, SPECIES[moras[0].sp].id, moras[0].chatMate]'), [1, 'tide', null]);
});

test('the saved companions come back in order through load, save and load; bad lists keep three owned ones', async () => {
  const first = await loaded(fixture());
  assert.deepEqual(first.get('moras.map((p) => SPECIES[p.sp].id)'), ['berry', 'hyb3', 'sprout']);
  const out = await saved(first);
  assert.deepEqual(out.moras, ['berry', 'hyb3', 'sprout']);
  const second = await loaded(out);
  assert.deepEqual(second.get('moras.map((p) => SPECIES[p.sp].id)'), ['berry', 'hyb3', 'sprout']);
  assert.deepEqual((await saved(second)).moras, ['berry', 'hyb3', 'sprout']);

  const messy = await loaded({ ...fixture(), moras: ['tide', 'tide', 'pebble', 'nosuch', 7, 'hyb0', 'berry', 'sprout'] });
  assert.deepEqual(messy.get('moras.map((p) => SPECIES[p.sp].id)'), ['tide', 'hyb0', 'berry']);
  const none = await loaded({ ...fixture(), moras: 'berry' });
  assert.equal(none.run('moras.length'), 0);
});
