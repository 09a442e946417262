'use strict';
// The cursor hunt: how fast the drive builds, the stalk and the pounce, the
// stalks that end without one, and the companions that join.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { frames, standing, pointerMoving } = require('./body');

// Frames of 16 ms until a stalk starts (at most n), or null.
function framesToStalk(page, n) {
  for (let i = 1; i <= n; i++) {
    frames(page, 1);
    if (page.run('huntT0') !== 0) return i;
  }
  return null;
}

test('a pointer swishing nearby builds the hunt drive; a lazy pet builds it at 35 %, a calm pointer not at all', () => {
  const cases = [
    // [energy, personality, pointer speed, frames to the stalk]
    [0.8, undefined, 600, 22], // 0.35 s
    [0.3, undefined, 600, 63], // 1 s
    [0.8, 'bold', 600, 14], // follow 1.6
    [0.8, undefined, 390, null],
  ];
  for (const [e, ps, v, want] of cases) {
    const page = standing({ setup: `SPECIES[active].ps = ${JSON.stringify(ps)}; energy = ${e}; energyDir = 0` });
    page.run(pointerMoving(300, v));
    assert.equal(framesToStalk(page, 120), want, `energy ${e} ${ps} at ${v} px/s`);
  }
});

test('the stalk crouches 400 ms, then the pet pounces where the pointer is heading', () => {
  const page = standing({ setup: 'energyDir = 0' });
  page.run(pointerMoving(200, 600, 100));
  framesToStalk(page, 60);
  const t0 = page.run('huntT0');
  for (let i = 0; i < 40 && !page.run('flying'); i++) {
    assert.ok(page.run('sitUntil > performance.now()'), 'crouching');
    frames(page, 1);
  }
  const arc = page.run('animProf(active).arc');
  const [flying, pounce, vx, vy, cd] = page.get('[flying, huntPounce, petVX, petVY, huntCd]');
  assert.ok(page.now - t0 >= 400 && page.now - t0 < 420);
  assert.deepEqual([flying, pounce], [true, true]);
  // 200 px plus 0.28 s of the pointer's 100 px/s.
  assert.ok(Math.abs(vx - 228 * 2.6) < 1e-9);
  // The frame's flight has added one step of gravity already.
  assert.ok(Math.abs(vy - 1600 * 0.016 + (230 + Math.min(170, 228 * 0.55)) * arc) < 1e-9);
  assert.ok(cd >= page.now + 8000 && cd < page.now + 14000);
});

test('a stalk that meets an act or lasts 1.5 s ends without a pounce, but with the cool-down', () => {
  const cases = [
    ['an act', 'sigStep = () => {}; huntT0 = performance.now() - 100; sigT0 = performance.now()'],
    ['frames lost', 'huntT0 = performance.now() - 1600'],
  ];
  for (const [what, setup] of cases) {
    const page = standing();
    page.run(`${pointerMoving(200, 600)}; ${setup}`);
    frames(page, 1);
    assert.deepEqual(page.get('[huntT0, huntPounce, huntCd > performance.now() + 7000]'), [0, false, true], what);
  }
});

test('companions standing free within 340 px join the pounce', () => {
  // The pet stands at 600 and pounces at the pointer at 800.
  const records = [
    // [companion, joins, vx]
    [{ x: 700, y: 860 }, true, 180],
    [{ x: 400, y: 860 }, true, 220], // the speed is capped
    [{ x: 940, y: 860 }, true, -220],
    [{ x: 941, y: 860 }, false],
    [{ x: 700, y: 860, fly: true }, false],
    [{ x: 700, y: 860, web: 1e15 }, false],
    // Its line ended long ago: it joins, then its own step lets the line go
    // and drops it (its speed is not the pounce's any more).
    [{ x: 700, y: 860, web: 1 }, true, null],
    [{ x: 700, y: 860, stackOn: {} }, false],
    [{ x: 700, y: 860, tag: { it: true } }, false],
    [{ x: 700, y: 860, restUntil: 1e15 }, false],
    [{ x: 700, y: 860, hideUntil: 1e15 }, false],
    ['held', false],
  ];
  const page = standing({ setup: 'energyDir = 0' });
  // Whole companion records of the pet's own species, which is owned (others leave).
  const base = `{ sp: active, vx: 0, vy: 0, fly: false, plat: plats[0], walkT: null, nextT: 1e15, squash: 0, squashV: 0,
    lookDir: 1, lookUntil: 0, faceT: 0, faceId: null, web: 0, webA: 0, webAV: 0, stackOn: null, tag: null }`;
  page.run(`moras.push(...${JSON.stringify(records.map(([p]) => (p === 'held' ? { x: 700, y: 860 } : p)))}.map((p) => ({ ...${base}, ...p })));
    moraHeld = moras[moras.length - 1]; ${pointerMoving(200, 600, 0)}; huntT0 = performance.now() - 400`);
  frames(page, 1);
  assert.equal(page.run('huntPounce'), true);
  const got = page.get('moras.map((p) => [!!p.fly, p.vx, p.faceId])');
  records.forEach(([p, joins, vx], i) => {
    const what = JSON.stringify(p);
    if (!joins) {
      // Its own life may give it another face; it is not the pounce's.
      assert.notEqual(got[i][2], 'happy', `${what} stays`);
      return;
    }
    assert.deepEqual([got[i][0], vx === null ? null : got[i][1], got[i][2]], [true, vx, 'happy'], what);
  });
  // Each joins at odds of 0.6.
  const shy = standing({ rest: 0.6, setup: 'energyDir = 0' });
  shy.run(`moras.push({ ...${base}, x: 700, y: 860 }); ${pointerMoving(200, 600, 0)}; huntT0 = performance.now() - 400`);
  frames(shy, 1);
  // (Its own step may still hop it at the pounce; it does not pounce along.)
  assert.deepEqual(shy.get('[huntPounce, moras[0].faceId === "happy", moras[0].vx === 180]'), [true, false, false]);
});
