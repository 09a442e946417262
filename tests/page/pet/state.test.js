'use strict';
// The pet's mood clock, contact clock, faces, size and hit box, parking and
// the summon.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// Local times, so the tests hold in any time zone.
const NIGHT = new Date(2026, 11, 14, 23, 30, 0).getTime();
const DAY = new Date(2026, 11, 14, 12, 0, 0).getTime();

const pageAt = (wallNow) => loadPage({ until: 'main.js', wallNow, pageNow: 10000 });

test('the mood clock dozes off after the threshold of the hour, the personality and the pomodoro', () => {
  const cases = [
    // [wall, personality, pomodoro break, seconds away, asleep]
    [NIGHT, 'lazy', false, 89, false],
    [NIGHT, 'lazy', false, 91, true],
    [NIGHT, 'lazy', true, 26, false],
    [NIGHT, 'lazy', true, 28, true],
    [DAY, null, false, 299, false],
    [DAY, null, false, 301, true],
    [DAY, 'hyper', false, 419, false],
    [DAY, 'hyper', false, 421, true],
    [new Date(2026, 11, 14, 6, 59, 0).getTime(), null, false, 151, true],
    [new Date(2026, 11, 14, 7, 0, 0).getTime(), null, false, 151, false],
  ];
  for (const [wall, ps, brk, away, asleep] of cases) {
    const page = pageAt(wall);
    page.run(`SPECIES[active].ps = ${JSON.stringify(ps)}; pomo = ${brk}; pomoPhase = 'break';
      pomoUntil = Date.now() + 1e9; awakeAt = Date.now() - ${away * 1000}; moodTick()`);
    assert.equal(page.run('state'), asleep ? 'sleeping' : 'idle', `${new Date(wall).getHours()}h ${ps} ${brk} ${away}s`);
  }
});

test('coffee, holds and flights keep the pet awake; fresh presence wakes it', () => {
  const page = pageAt(DAY);
  page.run('awakeAt = Date.now() - 3600000; noSleepUntil = Date.now() + 1000; moodTick()');
  assert.equal(page.run('state'), 'idle', 'coffee');
  page.run('noSleepUntil = Date.now() - 1; held = true; moodTick()');
  assert.equal(page.run('state'), 'idle', 'held');
  page.run('held = false; flying = true; moodTick()');
  assert.equal(page.run('state'), 'idle', 'airborne');
  page.run('flying = false; moodTick()');
  assert.equal(page.run('state'), 'sleeping', 'the first tick after coffee runs out');
  page.run('touch(); moodTick()');
  assert.equal(page.run('state'), 'idle', 'contact wakes it');
});

test('dozing off drops errands; a climbing or dangling pet lets go', () => {
  const page = pageAt(DAY);
  const cases = [
    // [setup, [flying, petVY, climbing, webbing]]
    ['climbing = true; petVY = -80', [true, 50, false, false]],
    ['webbing = true; webHeld = true; petVY = 0', [true, 40, false, false]],
    ['petVY = 0', [false, 0, false, false]],
  ];
  for (const [setup, want] of cases) {
    page.run(`state = 'idle'; flying = false; climbing = false; webbing = false; ${setup};
      walkTarget = 300; walkGoal = { kind: 'bowl', tx: 300 }; hopTarget = 5; sigT0 = 9; accAct = { id: 'x' };
      propSpin = 3; petVX = 40; climbPhase = 1; awakeAt = Date.now() - 1e6; moodTick()`);
    assert.deepEqual(page.get('[flying, petVY, climbing, webbing]'), want, setup);
    assert.deepEqual(page.get('[state, walkTarget, walkGoal, hopTarget, sigT0, accAct, propSpin, petVX, climbPhase]'),
      ['sleeping', null, null, null, 0, null, 0, 0, 0], setup);
  }
});

test('a return after more than 20 minutes is met with the grumpy face', () => {
  for (const [gap, grumpy] of [[1200001, true], [1200000, false], [5000, false]]) {
    const page = pageAt(DAY);
    page.run(`annoyedUntil = 0; awakeAt = Date.now() - ${gap}; ignoreT = 7; touch()`);
    assert.deepEqual(page.get('[annoyedUntil, awakeAt === Date.now(), ignoreT]'), [grumpy ? 11800 : 0, true, 0], `${gap}`);
  }
});

test('faceName: the first rule that holds wins', () => {
  const page = pageAt(DAY);
  const cases = [
    // [setup, now, face]
    ['', 1000, 'idle'],
    ["state = 'sleeping'; starUntil = 2000; shockUntil = 2000; munchUntil = 2000", 1000, 'sleeping'],
    ['cushionNap = 2000; winkUntil = 2000', 1000, 'sleeping'],
    ["state = 'sleeping'; dizzyUntil = 2000", 1000, 'dizzy'],
    ["held = true; splatUntil = 2000", 1000, 'dizzy'],
    ["state = 'sleeping'; climbing = true", 1000, 'held1'],
    ['climbing = true', 1050, 'held2'],
    ['held = true; petUntil = 2000; tickleUntil = 2000', 1000, 'happy'],
    ['held = true; cuddleUntil = 2000; petUntil = 2000', 1000, 'content'],
    ['held = true; tickleUntil = 2000', 1000, 'laugh'],
    ['held = true; starUntil = 2000', 1120, 'held1'],
    ['shockUntil = 2000; tickleUntil = 2000', 1000, 'shock'],
    ['annoyedUntil = 2000; starUntil = 2000', 1000, 'grumpy'],
    ['cryUntil = 2000; poutUntil = 2000', 1000, 'cry'],
    ['contentUntil = 2000; munchUntil = 2000', 1000, 'content'],
    ['munchUntil = 2000', 1100, 'munch'],
    ['munchUntil = 2000', 1000, 'chew'],
    ['blinkUntil = 2000; lookUntil = 2000; lookDir = -1', 1000, 'blink'],
    ['lookUntil = 2000; lookDir = -1', 1000, 'lookL'],
    ['lookUntil = 2000; lookDir = 1', 1000, 'lookR'],
    ['lookUntil = 2000; lookDir = 0', 1000, 'idle'],
    ['starUntil = 1000', 1000, 'idle'],
  ];
  for (const [setup, now, face] of cases) {
    page.run(`state = 'idle'; held = climbing = false; cushionNap = 0;
      splatUntil = dizzyUntil = cuddleUntil = petUntil = tickleUntil = shockUntil = annoyedUntil = starUntil = 0;
      winkUntil = cryUntil = poutUntil = smugUntil = blepUntil = contentUntil = munchUntil = blinkUntil = 0;
      lookUntil = lookDir = 0; ${setup}`);
    assert.equal(page.run(`faceName(${now})`), face, setup);
  }
});

test('currentSprite squashes on every change of face but the first', () => {
  const page = pageAt(DAY);
  page.run("lastFace = ''; squashV = 0; blinkUntil = 0; currentSprite(1000)");
  assert.deepEqual(page.get('[lastFace, squashV]'), ['idle', 0]);
  page.run('currentSprite(1000)');
  assert.equal(page.run('squashV'), 0, 'same face');
  page.run('blinkUntil = 2000; currentSprite(1000)');
  assert.deepEqual(page.get('[lastFace, squashV]'), ['blink', 0.45]);
});

test('blobSize grows with level and size, a baby hybrid is drawn at 0.55', () => {
  const page = pageAt(DAY);
  const cases = [
    // [level, sizeMul, baby, scale]
    [0, 1, false, 1.3],
    [3, 1.2, false, 3.0],
    [1, 0.8, false, 1.36],
    [3, 1.2, true, 1.65],
  ];
  for (const [lvl, size, baby, scale] of cases) {
    page.run(`level = ${lvl}; sizeMul = ${size};
      SPECIES[active] = Object.assign({}, SPECIES[active], ${baby} ? { id: 'hyb9', bornAt: Date.now() - 1000 } : {})`);
    const b = page.get('blobSize()');
    assert.ok(Math.abs(b.scale - scale) < 1e-9, `${lvl} ${size} ${baby}: ${b.scale}`);
    assert.ok(Math.abs(b.w - 36 * scale) < 1e-9 && Math.abs(b.h - 26 * scale) < 1e-9);
  }
});

test('hitTest: inside the padded box, edges included; never while parked or in the box', () => {
  const page = pageAt(DAY);
  page.run('level = 0; sizeMul = 1; petX = 500; petY = 600');
  const [x, y, w, h] = page.get('petRect()');
  assert.deepEqual([x, y, w, h].map((v) => Math.round(v * 100) / 100), [458.6, 546.2, 82.8, 73.8]);
  const points = [[x, y, true], [x + w, y + h, true], [500, 590, true], [x - 0.1, 590, false], [500, y + h + 0.1, false]];
  for (const [mx, my, hit] of points) assert.equal(page.run(`hitTest(${mx}, ${my})`), hit, `${mx},${my}`);
  page.run('petHome = true');
  assert.equal(page.run('hitTest(500, 590)'), false, 'parked');
  page.run('petHome = false; boxHide = performance.now() + 1');
  assert.equal(page.run('hitTest(500, 590)'), false, 'hidden in the box');
});

test('cancelPetDrag drops a held pet or a held silk line where it is', () => {
  const page = pageAt(DAY);
  assert.equal(page.run('held = webHeld = false; flying = false; cancelPetDrag()'), false);
  assert.equal(page.run('flying'), false, 'nothing held, nothing changes');
  page.run('held = true; heldStretch = 0.3; petVY = -200');
  assert.deepEqual(page.get('[cancelPetDrag(), held, heldStretch, flying, petVY]'), [true, false, 0, true, 0]);
  page.run('webHeld = true; webbing = true; flying = false');
  assert.deepEqual(page.get('[cancelPetDrag(), webHeld, webbing, flying]'), [true, false, false, true]);
});

test('sendPetHome parks the pet and drops what it was doing', () => {
  const page = pageAt(DAY);
  page.run(`held = true; flying = true; climbing = true; treat = { x: 1, y: 2, t0: 0, kind: 0 }; walkTarget = 9;
    starUntil = annoyedUntil = 99999; wiggleBuf = [1, 2]; fx.length = bangs.length = 0; dirty = false; sendPetHome()`);
  assert.deepEqual(page.get('[petHome, held, flying, climbing, treat, walkTarget, starUntil, annoyedUntil, wiggleBuf, dirty]'),
    [true, false, false, false, null, null, 0, 0, [], true]);
  assert.deepEqual(page.get('[fx.length, bangs.map((b) => b.t)]'), [12, ['BYE!']]);
});

test('recall drops the pet at the pointer and its companions beside it', () => {
  const cases = [
    // [pointer x, pet x, companion xs]
    [640, 640, [760, 520, 820]],
    [20, 70, [190, 50, 250]],
    [1270, 1210, [1230, 1090, 1230]],
    [-9999, 640, [760, 520, 820]],
  ];
  for (const [cx, px, mx] of cases) {
    const page = pageAt(DAY);
    page.run(`curX = ${cx}; for (let i = 0; i < 3; i++) moras.push({ x: 0, y: 500, fly: false, plat: {}, sigId: 'z' });
      held = true; state = 'sleeping'; walkTarget = 5; annoyedUntil = 99999; recall()`);
    assert.deepEqual(page.get('[petX, petY, petVX, petVY, flying, held, state, walkTarget, annoyedUntil]'),
      [px, 70, 0, 90, true, false, 'idle', null, 0], `pointer ${cx}`);
    assert.deepEqual(page.get('moras.map((p) => [p.x, p.y, p.vy, p.fly, p.plat, p.sigId])'),
      mx.map((x) => [x, 60, 120, true, null, null]), `pointer ${cx}`);
    assert.deepEqual(page.callsOf('set_dragging'), [{ on: false }], 'the released hold ends the drag');
    assert.equal(page.run('shockUntil'), 10350);
  }
});

test('recall brings a parked pet back, keeping its greeting but not its place', () => {
  const page = pageAt(DAY);
  page.run(`petHome = true; curX = 300; cushionNap = boxHide = 99999; bangs.length = 0; awakeAt = Date.now() - 1300000;
    recall()`);
  assert.deepEqual(page.get('[petHome, petX, petY, petVY, contentUntil, cushionNap, boxHide]'), [false, 300, 70, 90, 0, 0, 0]);
  assert.deepEqual(page.get('bangs.map((b) => b.t)'), ['HI!']);
  assert.equal(page.run('annoyedUntil'), 11800, 'a long absence still greets grumpily');
  assert.deepEqual(page.callsOf('set_dragging'), [], 'nothing was held');
});

test('bringPetHome: an airborne entrance under the pointer, or in the middle when it is unknown', () => {
  for (const [cx, px] of [[-9999, 640], [10, 60], [900, 900]]) {
    const page = pageAt(DAY);
    page.run(`petHome = true; curX = ${cx}; state = 'sleeping'; awakeAt = 0; bringPetHome()`);
    assert.deepEqual(page.get('[petHome, state, petX, petY, petVY, flying, awakeAt === Date.now(), contentUntil, fx.length]'),
      [false, 'idle', px, 60, 120, true, true, 11500, 10], `pointer ${cx}`);
  }
});
