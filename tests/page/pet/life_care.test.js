'use strict';
// Begging, the tuck-in, the hold-cuddle, a sleeper stirring, the greetings
// and the idle fidgets.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { frames, standing, pointerAt } = require('./body');

test('an ignored pet begs at the pointer and sits under it, unless it is the fleeing kind', () => {
  for (const ps of [undefined, 'hyper', 'bouncy', 'calm', 'lazy', 'shy', 'bold']) {
    // Draws of 0 make the beg start on the first frame that allows it.
    const page = standing({ rest: 0, setup: `SPECIES[active].ps = ${JSON.stringify(ps)}; blanketCd = Infinity` });
    page.run(`${pointerAt(150)}; ignoreT = 80`);
    frames(page, 1);
    const begs = ps !== 'shy';
    assert.equal(page.run('begUntil > performance.now()'), begs, `${ps}`);
    if (!begs) continue;
    assert.deepEqual(page.get('[walkTarget, ignoreT < 1]'), [750, true]);
    // Within 90 px it stops and sits, looking up (the parked pointer does not stop the walk sooner).
    for (let i = 0; i < 200 && page.run('walkTarget') !== null; i++) frames(page, 1);
    const [x, sits] = page.get('[petX, sitUntil > performance.now()]');
    assert.ok(x > 660 - 4 && x < 670, `${ps} sat at ${x}`);
    assert.equal(sits, true);
  }
});

// A pet kept awake with the pointer left still for 5 minutes.
function stillPointer(dx, { age = 300001, rest = 0.01 } = {}) {
  const page = standing({ rest, setup: 'noSleepUntil = Date.now() + 1e9' });
  page.run(`${pointerAt(dx)}; lastCurMove = performance.now() - ${age}`);
  return page;
}

test('a pointer left still for 5 minutes is walked to and tucked in; moving it calls the tuck-in off', () => {
  const starts = [
    // [pointer dx, still for ms, starts]
    [300, 300001, true],
    [300, 299000, false],
    [-570, 300001, false], // 30 px from the window's left side
    [60, 300001, false], // too close
  ];
  for (const [dx, age, want] of starts) {
    const page = stillPointer(dx, { age });
    frames(page, 1);
    assert.equal(page.run('blanketT0') !== 0, want, `${dx} px, still ${age} ms`);
  }
  const page = stillPointer(300);
  frames(page, 1);
  assert.deepEqual(page.get('[walkTarget, walkSpd]'), [900, 50]);
  // It walks all the way: a parked pointer within 140 px does not stop it.
  for (let i = 0; i < 600 && page.run('blanketUntil') === 0; i++) frames(page, 1);
  const [x, until, cd, curY] = page.get('[petX, blanketUntil, blanketCd, curY]');
  assert.ok(Math.abs(900 - x) < 46, `tucked from ${x}`);
  assert.equal(until, page.now + 9000);
  assert.equal(cd, page.now + 600000);
  assert.deepEqual(page.get('[blanketX, blanketY, bangs.some((b) => b.t === "TUCKED IN")]'), [900, curY + 20, true]);

  const moved = stillPointer(300);
  frames(moved, 60);
  moved.run('lastCurMove = performance.now()');
  frames(moved, 1);
  assert.equal(moved.run('blanketT0'), 0);
});

test('held still for 1.2 s the pet cuddles in, also after a fast drag that stopped; shaking it does not', () => {
  const cases = [
    // [what, each frame, cuddles, counted still from (ms)]
    ['held still after a fast drag', '', true, 200], // its last sample goes stale after 200 ms
    ['dragged slowly', 'dragVX = 60; lastMT = performance.now()', true, 0],
    ['shaken', 'dragVX = (dragVX > 0 ? -1 : 1) * 500; lastMT = performance.now()', false],
    ['hanging from its line', 'webHeld = true', false],
  ];
  for (const [what, each, cuddles, from] of cases) {
    const page = standing();
    page.run(`held = true; lastMX = petX; lastMY = petY; grabDX = grabDY = 0;
      dragVX = 500; dragVY = 0; lastMT = performance.now()`);
    let at = null;
    for (let i = 0; i < 120 && at === null; i++) {
      page.run(each);
      frames(page, 1);
      if (page.run('cuddleUntil') > 0) at = page.now;
    }
    assert.equal(at !== null, cuddles, what);
    if (cuddles) {
      const t = at - 10016 - from;
      assert.ok(t >= 1184 && t < 1250, `${what}: at ${t} ms`);
      assert.deepEqual(page.get('[cuddleUntil, contentUntil, faceName(performance.now())]'),
        [at + 2200, at + 2000, 'content']);
    }
  }
});

test('a pointer near a sleeper makes it stir every 2.4 s; a close one wakes it friendly', () => {
  for (const [dx, wakes] of [[120, false], [60, true]]) {
    const page = standing({ setup: 'state = "sleeping"' });
    page.run(`${pointerAt(dx)}; squashV = 0`);
    frames(page, 1);
    assert.equal(page.run('state'), wakes ? 'idle' : 'sleeping', `${dx} px`);
    assert.equal(page.run('stirT'), page.now + 2400);
    if (wakes) assert.ok(page.run('bangs.some((b) => b.t === "!?") && contentUntil > performance.now()'));
    else assert.ok(page.run('fx.some((p) => p.c === "#b8c4d4")'));
  }
});

test('the hello greets a new player once; the bond greeting an old friend once', () => {
  const cases = [
    // [onboarding seen, bond points, pop-up]
    [false, 0, 'HELLO!'],
    [false, 400, 'HELLO!'],
    [true, 90, 'HI!'], // bond level 3
    [true, 89, null],
  ];
  for (const [seenIt, pts, text] of cases) {
    const page = standing();
    page.run(`introDone = greeted = false; seen = ${seenIt}; bond[activeSpecies().id] = ${pts}; curX = petX + 100`);
    frames(page, 1);
    const shown = page.get('bangs.map((b) => b.t)');
    assert.deepEqual(shown, text ? [text] : [], `seen ${seenIt}, bond ${pts}`);
    if (!text) continue;
    assert.deepEqual(page.get('[flying, petVX, lookDir]'), [true, 0, 1]);
    // Once per run.
    page.run('flying = false; petY = 860; bangs.length = 0');
    frames(page, 200);
    assert.equal(page.run('bangs.filter((b) => b.t === "HELLO!" || b.t === "HI!").length'), 0);
  }
});

test('idle fidgets: a lazy yawn, a weight shift inside the bounds, a bored sigh or a peek', () => {
  const cases = [
    // [what, setup, draws, check]
    ['a lazy yawn', 'energy = 0.3', [0.2], 'yawnT === now + 950 && munchUntil === now + 700 && stretchUntil >= now + 500'],
    ['a lively pet shifts instead', 'energy = 0.8', [0.2, 0.7, 0.5], 'petX === 608.5 && lookDir === -1'],
    ['a shift at the deck end', 'energy = 0.8; petX = hi', [0.2, 0.7, 0.5], 'petX === hi'],
    ['a bored sigh', 'energy = 0.8; ignoreT = 40', [0.5], 'fx.some((p) => p.c === "#c8ccd4")'],
    ['a peek', 'energy = 0.8; ignoreT = 10', [0.5], 'lookDir === -1 && lookUntil === now + 420'],
    ['none while walking', 'energy = 0.8; walkTarget = 900', [0.2, 0.7, 0.5], 'petX === 600 && nextFidget === 0'],
  ];
  for (const [what, setup, draws, check] of cases) {
    const page = standing();
    page.run(`lookDir = 1; yawnNext = 0; nextFidget = 0; ${setup}`);
    page.rnd.set(...draws, 0.5);
    page.run('var now = performance.now() + 16; fidgetStep(now, 0.016)');
    assert.ok(page.run(check), what);
  }
  // The next fidget: (3800 + 5200u) x profile x pace x 1.3 when lazy.
  const page = standing({ setup: 'SPECIES[active].ps = "calm"' });
  page.rnd.set(0.9, 0.5);
  page.run('energy = 0.3; yawnNext = Infinity; nextFidget = 0; var now = performance.now() + 16; fidgetStep(now, 0.016)');
  const want = (3800 + 2600) * page.run('animProf(active).fidget') * 1.7 * 1.3;
  assert.ok(Math.abs(page.run('nextFidget - now') - want) < 1e-6);
});

test('in its last 45 s awake the pet droops and starts every 2.6 s', () => {
  for (const [left, nods] of [[30000, true], [50000, false]]) {
    const page = standing();
    page.run(`sleepMs = 300000; awakeAt = Date.now() - (sleepMs - ${left}); munchUntil = 0`);
    let starts = 0;
    for (let i = 0; i < 350; i++) {
      const before = page.run('munchUntil');
      frames(page, 1);
      if (page.run('munchUntil') !== before) starts++;
    }
    assert.equal(starts, nods ? 2 : 0, `${left} ms before sleep`);
  }
});
