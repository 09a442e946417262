'use strict';
// The pet's arrival rituals at the furniture and the egg, and the taps on
// the pieces.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// The pet stands at x 500 on the 1280 x 720 floor; `random` is the draw.
function atHome(random = () => 0.99) {
  const page = loadPage({ until: 'main.js', width: 1280, height: 720, pageNow: 100000, random });
  page.run('petX = 500; petY = 720; bh = 34; bondLast = 0; dirty = false');
  return page;
}

const NOW = 100000;

test('the bowl: 45 s after a meal, 60 s after finding it empty, and the stock never goes below 0', () => {
  const page = atHome();
  page.run(`bowl = { x: 520, y: 720, plat: monPlats[0], fill: 1 }`);
  page.run(`propArrive({ kind: 'bowl', tx: 502 }, ${NOW})`);
  assert.deepEqual(page.get('[bowl.fill, bowlCd, munchUntil, dirty, bond.sprout]'), [0, NOW + 45000, NOW + 2400, true, 2]);
  page.run(`propArrive({ kind: 'bowl', tx: 502 }, ${NOW})`);
  assert.deepEqual(page.get('[bowl.fill, bowlCd, poutUntil, bangs.at(-1).t]'), [0, NOW + 60000, NOW + 1600, '?']);
  page.run(`bowl.fill = -3; propArrive({ kind: 'bowl' }, ${NOW})`);
  assert.equal(page.run('bowl.fill'), -3, 'a broken stock counts as empty and is not lowered');
});

test('a stale errand, or a piece out of reach, starts no ritual', () => {
  const page = atHome();
  page.run(`bowl = { x: 540, y: 720, plat: monPlats[0], fill: 3 }; egg = { x: 556, y: 720, t0: 0, wob: 0 }`);
  const cases = [
    // [errand, ritual ran, why]
    ["{ kind: 'bowl', tx: 447 }", false, 'redirected 53 px away from the target'],
    ["{ kind: 'bowl', tx: 454 }", true, 'within 46 px of the target'],
    ["{ kind: 'egg', tx: 500 }", false, 'the egg 56 px away'],
    ["{ kind: 'mat', tx: 500 }", false, 'no such piece out'],
  ];
  for (const [g, ran, why] of cases) {
    page.run('bowlCd = 0; if (egg) egg.hatchAt = 0');
    page.run(`propArrive(${g}, ${NOW})`);
    assert.equal(page.run('bowlCd > 0 || !!(egg && egg.hatchAt)'), ran, why);
  }
  page.run(`bowl.x = 561; bowlCd = 0; propArrive({ kind: 'bowl', tx: 500 }, ${NOW})`);
  assert.equal(page.run('bowlCd'), 0, 'the bowl 61 px away');
  page.run(`egg.x = 555; propArrive({ kind: 'egg', tx: 500 }, ${NOW})`);
  assert.equal(page.run('egg.hatchAt'), NOW + 1100, 'a peck hatches the egg 1100 ms later');
});

test('the cushion nap bounces a napping companion off, and it may not nap there for 22 s', () => {
  const page = atHome(() => 0.5);
  page.run(`cushion = { x: 530, y: 720, plat: monPlats[0] };
    moras.push({ x: 560, y: 720, restUntil: ${NOW + 9000}, fly: false }, { x: 650, y: 720, restUntil: ${NOW + 9000} });
    danceT0 = 5; sigT0 = 5; accAct = { id: 'x' }`);
  page.run(`propArrive({ kind: 'cushion', tx: 505 }, ${NOW})`);
  assert.deepEqual(page.get('[moras[0].restUntil, moras[0].restCd, moras[0].fly, moras[0].vx, moras[0].vy, moras[0].faceId]'),
    [0, NOW + 22000, true, 150, -190, 'shock'], 'thrown off away from the pet');
  assert.equal(page.run('moras[1].restUntil'), NOW + 9000, 'one resting 120 px away stays');
  const end = NOW + 11000;
  assert.deepEqual(page.get('[petX, cushionNap, sitUntil, cushionCd, cushionNapW - Date.now(), danceT0, sigT0, accAct]'),
    [530, end, end, end + 30000, 11000, 0, 0, null]);
  assert.equal(page.run(`cushionBusy(moras[0], ${NOW + 100})`), true, 'the pet now naps there');
});

test('the box hide parks the pet and cancels what it was doing', () => {
  const page = atHome(() => 0);
  page.run(`box = { x: 470, y: 720, plat: monPlats[0] };
    flying = true; petVX = 90; webbing = webHeld = true; climbing = true; hopTarget = 300; spinT0 = 9; huntT0 = 9; huntPounce = true`);
  page.run(`propArrive({ kind: 'box', tx: 490 }, ${NOW})`);
  assert.deepEqual(page.get('[petX, boxHide, boxCd, flying, petVX, webbing, webHeld, climbing, hopTarget, spinT0, huntPounce]'),
    [470, NOW + 4500, NOW + 34500, false, 0, false, false, false, null, 0, false]);
  assert.deepEqual(page.get('[petBusy(performance.now()), hitTest(470, 700), dirty]'), [true, false, true]);
});

test('a jar raid is saved at once even while the bond gain is refused', () => {
  const page = atHome();
  page.run(`jar = { x: 520, y: 720, plat: monPlats[0], fill: 1 }; bondLast = ${NOW + 5000}`);
  page.run(`propArrive({ kind: 'jar', tx: 500 }, ${NOW})`);
  assert.deepEqual(page.get('[jar.fill, dirty, bond.sprout, jarCd, jar.raidUntil - Date.now()]'), [0, true, undefined, NOW + 50000, 1500]);
  page.run(`dirty = false; propArrive({ kind: 'jar', tx: 500 }, ${NOW})`);
  assert.deepEqual(page.get('[jar.fill, dirty, poutUntil]'), [0, false, NOW + 1500], 'an empty jar: a pout, nothing saved');
});

test('the mirror startles a fleeing personality away and lets any other preen', () => {
  const page = atHome(() => 0.9);
  page.run(`mirror = { x: 540, y: 720, plat: monPlats[0] }; SPECIES[active].ps = 'shy'`);
  page.run(`propArrive({ kind: 'mirror', tx: 500 }, ${NOW})`);
  assert.deepEqual(page.get('[flying, petVX, petVY, shockUntil, mirrorCd]'), [true, -130, -150, NOW + 900, NOW + 55000]);
  page.run(`flying = false; SPECIES[active].ps = 'calm'; propArrive({ kind: 'mirror', tx: 500 }, ${NOW})`);
  assert.deepEqual(page.get('[flying, smugUntil, bangs.at(-1).t]'), [false, NOW + 1800, '✦']);
});

test('the music box sets the pet dancing and free companions hopping', () => {
  const page = atHome(() => 0.5);
  page.run(`music = { x: 520, y: 720, plat: monPlats[0] };
    moras.push({ x: 800, y: 720 }, { x: 850, y: 720 }, { x: 700, y: 720, restUntil: ${NOW + 1} }, { x: 700, y: 600 });
    moraHeld = moras[1]`);
  page.run(`propArrive({ kind: 'music', tx: 500 }, ${NOW})`);
  assert.deepEqual(page.get('[danceT0, musicCd, music.spinUntil - Date.now()]'), [NOW, NOW + 60000, 3200]);
  assert.deepEqual(page.get('moras.map((p) => !!p.fly)'), [true, false, false, false], 'held, resting or on another height: no hop');
  assert.deepEqual(page.get('[moras[0].vy, moras[0].hopT, moras[0].faceId]'), [-200, NOW, 'happy']);
});

test('taps: the bowl is refilled; the box startles the hider out or only rattles', () => {
  const page = atHome(() => 0.1);
  page.run(`bowl = { x: 300, y: 720, plat: monPlats[0], fill: 0 }; box = { x: 520, y: 720, plat: monPlats[0] }`);
  page.run('propTap("bowl", bowl)');
  assert.deepEqual(page.get('[bowl.fill, bowl.steamUntil, dirty]'), [3, NOW + 15000, true]);
  page.run(`boxHide = ${NOW + 3000}; petX = 520`);
  page.run('propTap("box", box)');
  assert.deepEqual(page.get('[boxHide, flying, petVY, petVX, shockUntil, bangs.at(-1).t]'), [0, true, -240, -45, NOW + 900, '!']);
  page.run(`flying = false; boxHide = ${NOW + 3000}; petX = 580`);
  page.run('propTap("box", box)');
  assert.deepEqual(page.get('[boxHide, flying, bangs.at(-1).t]'), [NOW + 3000, false, '?'], 'the hider 60 px off: a rattle');
  page.run('propTap("cushion", { x: 1, y: 2 }); propTap("lamp", { x: 1, y: 2 })');
  assert.equal(page.run('cushionPoof'), NOW + 700, 'the cushion, and any kind without its own tap, is fluffed');
});

test('tapping the jar restocks it and spills a cookie at most once per 15 s, never over a lying treat', () => {
  const page = atHome(() => 0.1);
  // The jar near the left end of a window: a cookie spilt left is kept on it.
  page.run(`runtimePlats = [{ x: 300, y: 500, w: 200 }]; rebuildPlatforms();
    jar = { x: 324, y: 500, plat: runtimePlats[0], fill: 0 }; state = 'sleeping';
    moras.push({ x: 900, y: 720, nextT: ${NOW + 5000}, settleUntil: ${NOW + 5000}, sitMate: {} },
      { x: 950, y: 720, nextT: ${NOW + 5000}, restUntil: ${NOW + 9000} })`);
  page.run('propTap("jar", jar)');
  assert.deepEqual(page.get('[jar.fill, treat, jar.spillCd, bangs.at(-1).t]'),
    [3, { x: 308, y: 500, t0: NOW, kind: 0 }, NOW + 15000, '!']);
  // The cookie lands like a thrown treat: the pet wakes to it, awake companions decide again.
  assert.deepEqual(page.get('[state, moras[0].nextT, moras[0].settleUntil, moras[0].sitMate, moras[1].nextT]'),
    ['idle', 0, 0, null, NOW + 5000]);
  const cases = [
    // [setup, spilt, why]
    ['treat = null', false, 'within 15 s of the last spill'],
    [`treat = { x: 1, y: 720, t0: ${NOW}, kind: 1 }; jar.spillCd = 0`, false, 'a treat already lies somewhere'],
    ['treat = null', true, 'gate passed, nothing lying'],
  ];
  for (const [setup, spilt, why] of cases) {
    page.run(setup);
    page.run('propTap("jar", jar)');
    assert.equal(page.run('!!treat && treat.kind === 0 && treat.y === 500'), spilt, why);
    assert.equal(page.run('bangs.at(-1).t'), spilt ? '!' : '♪');
  }
});
