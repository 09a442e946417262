'use strict';
// The idle pet's attention to the pointer: noticing a lingering pointer, the
// startle, pausing for a parked pointer, the boop, the scritch and the
// circle trick.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { frames, standing, pointerAt, pointerMoving } = require('./body');

// Counts the pop-ups of each text from now on.
const countPops = `var pops = {}; { const pt = popText; popText = (t, ...a) => { pops[t] = (pops[t] || 0) + 1; return pt(t, ...a); }; }`;

test('a pointer resting 100 px away for 1.1 s gets one reaction, then none for 6 s', () => {
  // High draws make the reaction the "?".
  const page = standing({ rest: 0.99, setup: countPops });
  page.run(pointerAt(100));
  const asked = () => page.run('pops["?"] || 0');
  frames(page, 66); // 1.056 s
  assert.equal(asked(), 0);
  frames(page, 10);
  assert.equal(asked(), 1);
  frames(page, 360); // to 6.98 s
  assert.equal(asked(), 1, 'the cool-down');
  frames(page, 20);
  assert.equal(asked(), 2);
  // A fast pointer lets the count drain instead.
  const busy = standing({ rest: 0.99, setup: countPops + '; huntCd = Infinity' });
  busy.run(pointerMoving(100, 250));
  frames(busy, 200);
  assert.equal(busy.run('pops["?"] || 0'), 0);
});

test('a rush of the pointer startles the pet by its personality\'s sensitivity', () => {
  const cases = [
    // [personality, pointer speed, startled]
    [undefined, 1401, true],
    [undefined, 1399, false],
    ['bold', 900, true], // 1400 / 1.6
    ['lazy', 2700, false], // 1400 / 0.5
    ['lazy', 2900, true],
  ];
  for (const [ps, v, startled] of cases) {
    const page = standing({ setup: `SPECIES[active].ps = ${JSON.stringify(ps)}; huntCd = Infinity; walkTarget = 900` });
    page.run(pointerMoving(-100, v));
    frames(page, 1);
    const [flying, shocked, vx, walk] = page.get('[flying, shockUntil > performance.now(), petVX, walkTarget]');
    assert.equal(flying && shocked, startled, `${ps} at ${v}`);
    if (startled) {
      assert.ok(vx > 0, 'away from the pointer');
      assert.equal(walk, null);
    }
  }
});

test('a parked pointer stops a wandering walk, not a walk to a treat, a tuck-in, a beg or an errand', () => {
  const cases = [
    // [walk, setup, kept]
    ['a wander walk', '', false],
    ['a walk to a landed treat', 'treat = { x: 700, y: 860, t0: 1, kind: 0 }', true],
    ['the tuck-in walk', 'blanketT0 = now', true],
    ['a beg walk', 'begUntil = now + 4000', true],
    ['an errand', 'walkGoal = { kind: "bowl", tx: 700 }', true],
  ];
  for (const [what, setup, kept] of cases) {
    const page = standing();
    page.run(`${pointerAt(100)}; var now = performance.now() + 16; walkTarget = 700; hopTarget = 650; hopWind = 3; ${setup};
      measureBody(); lifeStep(now, 0.016)`);
    assert.deepEqual(page.get('[walkTarget, hopTarget, hopWind]'), [kept ? 700 : null, null, 0], what);
  }
  // Parked within reach of a follow walk (or a shy pet's flight) but close
  // enough to pause: the pet stands, it does not pace in place.
  for (const ps of [undefined, 'shy']) {
    const page = standing({ setup: `SPECIES[active].ps = ${JSON.stringify(ps)}; nextWander = 1e15` });
    page.run(pointerAt(ps ? 60 : 100));
    for (let i = 0; i < 60; i++) {
      frames(page, 1);
      assert.equal(page.run('walkTarget'), null, `${ps || 'common'}, frame ${i}`);
    }
    assert.equal(page.run('petX'), 600, ps || 'common');
  }
  // A treat lands where the pointer clicked: the pet walks over and eats it.
  const page = standing();
  page.run(`${pointerAt(100)}; treat = { x: curX, y: 860, t0: 1, kind: 0 }`);
  for (let i = 0; i < 300 && page.run('treat') !== null; i++) frames(page, 1);
  assert.equal(page.run('treat'), null, 'eaten');
});

test('a pointer pressed slowly into the body for 1.2 s makes the pet hop back and pout', () => {
  const page = standing({ setup: countPops });
  page.run(pointerMoving(-10, 100));
  frames(page, 74); // 1.18 s
  assert.equal(page.run('flying'), false);
  for (let i = 0; i < 5 && !page.run('flying'); i++) frames(page, 1);
  assert.deepEqual(page.get('[flying, petVX, poutUntil > performance.now(), pops["!"]]'), [true, 140, true, 1]);
  // Faster than 400 px/s it is not a boop.
  const fast = standing();
  fast.run(pointerMoving(-10, 450) + '; huntCd = Infinity');
  frames(fast, 100);
  assert.equal(fast.run('boopT'), 0);
});

test('three direction changes of a sweep over the body make a pat; the next needs 3.5 s', () => {
  const page = standing({ setup: 'huntCd = Infinity' });
  const pats = [];
  const t0 = page.now;
  // Sweeps of 80 ms each way at 600 px/s across the body's middle.
  for (let i = 0; i < 300; i++) {
    const dir = Math.floor(i / 5) % 2 === 0 ? 1 : -1;
    page.run(pointerMoving(0, 600, 600 * dir));
    const cd = page.run('rubCd');
    frames(page, 1);
    if (page.run('rubCd') !== cd) pats.push(page.now);
  }
  assert.ok(pats.length === 2, `pats at ${pats}`);
  assert.ok(pats[0] - t0 <= 11 * 16, `the first at ${pats[0] - t0} ms`);
  assert.ok(pats[1] - pats[0] >= 3500 && pats[1] - pats[0] < 3500 + 6 * 80, `the second ${pats[1] - pats[0]} ms on`);
  assert.ok(page.run('contentUntil > performance.now() - 3000 && hearts.length > 0'));
});

test('a pointer circling the pet fast just past 300° makes it spin; back and forth or jumps never do', () => {
  // steps of angle per frame (radians), how many, speed
  const runs = [
    ['clockwise', (i) => 0.1 * i, 60, 800, true],
    ['anticlockwise', (i) => -0.1 * i, 60, 800, true],
    ['only 290°', (i) => 0.1 * Math.min(i, 50), 60, 800, false],
    ['back and forth', (i) => Math.sin(i / 8) * 2, 300, 800, false],
    ['in jumps of 1.3 rad', (i) => 1.3 * i, 60, 800, false],
    ['too slow', (i) => 0.1 * i, 60, 400, false],
  ];
  for (const [what, angle, n, v, spins] of runs) {
    const page = standing({ setup: countPops + '; huntCd = Infinity' });
    for (let i = 0; i < n; i++) {
      const a = angle(i);
      page.run(pointerMoving(200 * Math.cos(a), v, v, -200 * Math.sin(a)));
      frames(page, 1);
    }
    assert.equal(page.run('spinT0 > 0 && pops["WHEE!"] === 1'), spins, what);
  }
});
