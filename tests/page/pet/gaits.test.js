'use strict';
// The five gaits of a walk: arrival, never passing the target at any frame
// rate, the hop gait on an errand, blinking past a deck's end, the scurry's
// rhythm and the walker's skid.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { bodyPage, frames } = require('./body');

// The pet stands on the floor (y 860) at x, walking to x + d in `mv`; every
// errand's arrival is recorded in `got`.
function walker({ mv, x = 600, y = 860, d, spd = 55, goal = null, windows = [] }) {
  const page = bodyPage({ windows, random: () => 0.5 });
  page.run(`SPECIES[active].mv = ${JSON.stringify(mv)}; petX = ${x}; petY = ${y};
    walkTarget = ${x + d}; walkSpd = ${spd}; walkGoal = ${goal ? JSON.stringify({ kind: goal, tx: x + d }) : 'null'};
    var got = []; propArrive = (g, now) => got.push(g.kind)`);
  return page;
}

// Frames of ms until the walk ends (at most n); the farthest the pet got
// past its target, in the walk's direction.
function walkOut(page, target, dir, ms, n = 400) {
  let past = -Infinity;
  for (let i = 0; i < n && page.run('walkTarget') !== null; i++) {
    frames(page, 1, ms);
    past = Math.max(past, dir * (page.run('petX') - target));
  }
  return past;
}

test('every gait arrives within 8 px without passing its target, also at 20 frames a second', () => {
  const cases = [
    // [gait, walk speed, distance, frame ms]
    ['walk', 55, 120, 16],
    ['walk', 405, 40, 50], // a lunge at a treat: 20 px a frame once up to speed
    ['walk', 405, -300, 50],
    ['scurry', 55, 90, 16],
    ['scurry', 405, 40, 50], // 55 px a step around a 16 px window: it used to dart back and forth forever
    ['hover', 405, 30, 50],
    ['hover', 55, -200, 33],
    ['blink', 55, 20, 50],
    ['blink', 55, -100, 16],
    [undefined, 170, 60, 50], // no movement style: an ordinary walk
  ];
  for (const [mv, spd, d, ms] of cases) {
    const page = walker({ mv, d, spd });
    const past = walkOut(page, 600 + d, Math.sign(d), ms);
    const what = `${mv} at ${spd} px/s over ${d} px, ${ms} ms frames`;
    assert.equal(page.run('walkTarget'), null, `${what}: arrived`);
    assert.ok(past <= 1e-9, `${what}: ${past} px past the target`);
    assert.ok(Math.abs(page.run('petX') - 600 - d) < 8, `${what}: ends by the target`);
  }
});

test('a hopping species carries an errand through its own leaps to the piece', () => {
  for (const [d, ms] of [[200, 16], [-120, 33], [15, 50]]) {
    const page = walker({ mv: 'hop', d, goal: 'bowl' });
    const past = walkOut(page, 600 + d, Math.sign(d), ms, 600);
    assert.deepEqual(page.get('got'), ['bowl'], `${d} px: the errand reaches the bowl`);
    assert.ok(past < 8, `${d} px: a leap lands ${past} px past the target`);
    assert.deepEqual(page.get('[walkTarget, walkGoal, flying]'), [null, null, false]);
  }
  // A plain walk is one leap per decision.
  const plain = walker({ mv: 'hop', d: 200 });
  for (let i = 0; i < 100 && !plain.run('flying'); i++) frames(plain, 1);
  frames(plain, 1);
  assert.equal(plain.run('walkTarget'), null, 'dropped once airborne');
});

test('anything but the pet\'s own leap ends an errand, and so does landing on another deck', () => {
  // Each cause strikes while the pet is in the air on its errand leap (or,
  // for the ground causes, just before it takes off).
  const airborne = [
    ['a hold', 'held = true', 'held = false; flying = true'],
    ['a press and release between two frames', 'heldSince = performance.now(); petVX = 300'],
    ['falling asleep', 'state = "sleeping"', 'state = "idle"'],
    ['a cushion nap', 'cushionNap = performance.now() + 100'],
    ['a signature act', 'sigStep = () => {}; sigT0 = performance.now()', 'sigT0 = 0'],
    ['a landing on another deck', 'applyWindowPlatforms([])'],
  ];
  for (const [what, strike, after] of airborne) {
    // On a window top at 300..1100, y 500; the last case takes it away.
    const page = walker({ mv: 'hop', d: 200, y: 500, goal: 'bowl', windows: [[300, 500, 800]] });
    for (let i = 0; i < 100 && !page.run('flying'); i++) frames(page, 1);
    page.run(strike);
    frames(page, 2);
    if (after) page.run(after);
    frames(page, 300);
    assert.deepEqual(page.get('[got, walkGoal]'), [[], null], what);
  }
  // A boop's hop back from the ground, in the crouch before the leap.
  const booped = walker({ mv: 'hop', d: 200, goal: 'bowl' });
  booped.run('curX = 600; curY = 860 - bh / 2; curV = 100; lastCurT = Infinity; boopT = 1.3');
  frames(booped, 1);
  booped.run('curX = curY = -9999; curV = 0');
  frames(booped, 300);
  assert.deepEqual(booped.get('[got, walkGoal]'), [[], null], 'a boop');
});

test('a blinking walker steps past the deck\'s end to a walk target beyond it', () => {
  // On a window top at 400..800 the pacing bounds end at 776; treat seeking
  // aims 40 px past the end toward a treat on the floor below.
  const page = bodyPage({ windows: [[400, 500, 400]], random: () => 0.5 });
  page.run('SPECIES[active].mv = "blink"; petX = 700; petY = 500; treat = { x: 1000, y: 860, t0: performance.now(), kind: 0 }');
  frames(page, 1);
  assert.equal(page.run('walkTarget'), 840);
  let most = 0;
  for (let i = 0; i < 200 && page.run('walkTarget') !== null; i++) {
    frames(page, 1);
    most = Math.max(most, page.run('petX'));
    // Treat seeking sets the walk again every frame until the pet drops.
    if (page.run('petX') > 832) break;
  }
  assert.ok(most > 832 && most <= 840, `reached ${most}`);
});

test('a scurrier darts 280 ms of every 760 ms at 2.7 times its walking speed', () => {
  const page = walker({ mv: 'scurry', d: 1000, x: 200 });
  let moving = 0;
  let last = page.run('petX');
  // 76 frames of 10 ms: exactly one cycle.
  for (let i = 0; i < 76; i++) {
    frames(page, 1, 10);
    const x = page.run('petX');
    if (x !== last) {
      moving++;
      assert.ok(Math.abs(x - last - 55 * 2.7 * 0.01) < 1e-9, 'its step');
    }
    last = x;
  }
  assert.equal(moving, 28);
});

test('a walker reversing faster than 45 px/s stops 95 ms and kicks up three puffs', () => {
  for (const [spd, skids] of [[60, true], [44, false]]) {
    const page = walker({ mv: 'walk', d: 300 });
    page.run(`walkDirPrev = 1; petSpd = ${spd}; walkTarget = 300; fx.length = 0`);
    frames(page, 1);
    const [turnPause, puffs, x] = page.get('[turnPause, fx.filter((p) => p.vy <= -20).length, petX]');
    if (skids) {
      assert.equal(turnPause, page.now + 95);
      assert.equal(puffs, 3);
      assert.equal(x, 600, 'stands turning');
    } else {
      assert.equal(puffs, 0);
      assert.ok(x < 600, 'walks the new way at once');
    }
  }
});
