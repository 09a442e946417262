'use strict';
// The behaviour chooser: which branch wins, what an airborne or busy pet
// drops, following and fleeing the pointer, the wander table with its focus
// biases, furniture whims and next roll, the climb side and the snack.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { frames, standing, pointerAt, pointerMoving } = require('./body');

test('the first branch that applies decides', () => {
  const cases = [
    // [what, setup, check]
    ['climb approach before the snack', 'climbPhase = 1; climbEdge = 24; snack = { x: 610, y: 860, t0: now }',
      'petX < 600 && snack !== null'],
    ['snack before treat fishing', `snack = { x: 610, y: 860, t0: now }; treatAim = true; ${pointerAt(300)}`,
      'snack === null && petX === 600'],
    ['treat fishing before the dance', `treatAim = true; ${pointerAt(300)}; danceT0 = now`, 'petX > 600'],
    ['dance before sitting', 'danceT0 = now; sitUntil = now + 1000; lookFlipT = 0',
      'contentUntil === now + 300 && lookFlipT === 0'],
    ['sitting before the hop', 'sitUntil = now + 1000; hopTarget = 800', 'hopWind === 0 && hopTarget === 800'],
    ['the hop before the walk', 'hopTarget = 800; walkTarget = 400', 'hopWind === now + 120 && petX === 600'],
    ['the walk before following', `walkTarget = 400; ${pointerAt(145)}`, 'walkTarget === 400 && petX < 600'],
    ['following before the wander roll', `nextWander = 0; ${pointerAt(145)}`,
      'walkTarget === 745 && walkSpd === 35 && nextWander === 0'],
    ['the wander roll last', 'nextWander = 0', 'nextWander > now'],
  ];
  for (const [what, setup, check] of cases) {
    const page = standing();
    page.setNow(page.now + 16);
    page.run(`var now = ${page.now}; ${setup}; frameBody(now)`);
    assert.ok(page.run(check), what);
  }
});

test('an airborne, held, asleep, busy, climbing or performing pet drops its walk and hop', () => {
  const causes = [
    ['airborne', 'flying = true'],
    ['held', 'held = true'],
    ['asleep', 'state = "sleeping"'],
    ['napping', 'cushionNap = performance.now() + 5000'],
    ['climbing', 'climbing = true; climbUntil = performance.now() + 3000'],
    ['in its act', 'sigStep = () => {}; sigT0 = performance.now()'],
  ];
  for (const [what, cause] of causes) {
    const page = standing();
    page.run(`walkTarget = 800; walkGoal = { kind: 'bowl', tx: 800 }; walkSpd = 80; hopTarget = 700; hopWind = 5;
      petSpd = 40; ${cause}`);
    frames(page, 1);
    assert.deepEqual(page.get('[walkTarget, walkGoal, hopTarget, hopWind, petSpd, walkSpd]'),
      [null, null, null, 0, 0, 55], what);
  }
});

test('a slow pointer draws the pet by rarity and personality; a fleeing one edges away', () => {
  const cases = [
    // [rarity, personality, follow cool-down running, pointer dx, walk target, speed]
    [0, undefined, false, 150, 750, 35],
    [0, undefined, false, 170, null], // beyond 160 px
    [0, 'bold', true, 250, 850, 35 * 1.1], // 160 x 1.6; a common pet has no cool-down
    [1, undefined, true, 150, null], // a rare pet ignores the pointer after a follow walk
    [1, undefined, false, 230, 830, 60],
    [3, 'calm', false, 500, 1100, 220 * 0.7], // 700 x 0.8; a legendary runs
    [0, 'shy', false, 60, 460, 55 * 0.9 * 1.2, 200], // flees 140 px from a slow pointer
    [0, 'shy', false, 40, null, 0, 200], // within 48 px sideways
  ];
  for (const [r, ps, cooling, dx, target, spd, v = 0] of cases) {
    const page = standing({ setup: `SPECIES[active].r = ${r}; SPECIES[active].ps = ${JSON.stringify(ps)}` });
    const pointer = v ? pointerMoving(dx, v) : pointerAt(dx);
    page.run(`${pointer}; followCd = ${cooling ? 'performance.now() + 4000' : 0}; nextWander = 1e15`);
    frames(page, 1);
    const what = `rarity ${r} ${ps} at ${dx} px`;
    assert.equal(page.run('walkTarget'), target, what);
    if (target !== null) assert.ok(Math.abs(page.run('walkSpd') - spd) < 1e-9, what);
  }
});

test('a follow or flee target the deck\'s end puts under the pet starts no walk, so it never bounces in place', () => {
  // On a window top at 400..800 the pacing bounds are 424..776.
  for (const [x, ps, dx] of [[776, undefined, 150], [424, 'shy', 100]]) {
    const page = standing({ windows: [[400, 500, 400]], x, y: 500, setup: `SPECIES[active].ps = ${JSON.stringify(ps)}` });
    page.run(pointerAt(dx));
    for (let i = 0; i < 30; i++) {
      frames(page, 1);
      assert.equal(page.run('walkTarget'), null, `${ps || 'common'} at ${x}, frame ${i}`);
    }
    assert.equal(page.run('petX'), x);
  }
});

// One wander roll with the draws given (roll, side, distance, then the
// row's own), the focused application set by its executable name.
function roll(draws, { exe = '', windows = [], x, y, setup = '' } = {}) {
  const page = standing({ windows, x, y, setup });
  page.run(`focusExe = ${JSON.stringify(exe)}`);
  page.rnd.set(...draws);
  page.run('wanderRoll(performance.now())');
  return page;
}

// What the roll started.
const outcome = (page) => page.run(`(() => {
  const now = performance.now();
  if (walkGoal) return walkGoal.kind + ' ' + walkTarget;
  if (walkTarget !== null) return 'walk ' + walkTarget;
  if (hopTarget !== null) return 'hop ' + hopTarget;
  if (sitUntil > now) return 'sit ' + (sitUntil - now);
  if (stretchUntil > now) return 'stretch';
  if (danceT0 === now) return 'dance';
  if (spinT0 === now) return 'spin';
  return 'nothing';
})()`);

test('the wander table, with the focused application\'s biases', () => {
  const cases = [
    // [focused executable, roll, outcome]; side 0.2 is left, distance 0.5 is 115 px
    ['', 0.1, 'walk 485'],
    ['', 0.3, 'hop 485'],
    ['', 0.5, 'sit 3000'],
    ['', 0.57, 'stretch'],
    ['', 0.7, 'dance'],
    ['', 0.8, 'sit 1500'], // a common pet sits where an epic one spins
    ['code', 0.6, 'sit 3000'], // an editor: sitting takes 0.44..0.64
    ['code', 0.65, 'stretch'],
    ['vlc', 0.85, 'dance'], // media and games: dancing takes 0.66..0.86
    ['steam', 0.85, 'dance'],
    ['firefox', 0.85, 'sit 1500'],
  ];
  for (const [exe, r, want] of cases) assert.equal(outcome(roll([r, 0.2, 0.5], { exe })), want, `${exe || 'other'} ${r}`);
  // An epic pet spins, or dances with reduced motion.
  assert.equal(outcome(roll([0.8, 0.2, 0.5], { setup: 'SPECIES[active].r = 2' })), 'spin');
  assert.equal(outcome(roll([0.8, 0.2, 0.5], { setup: 'SPECIES[active].r = 2; reduceMotion = true' })), 'dance');
  // A ledge hop: the near end of a window top 60 px up, 230 px away.
  assert.equal(outcome(roll([0.1, 0.2, 0.5, 0.1], { windows: [[800, 800, 300]] })), 'hop 830');
  assert.equal(outcome(roll([0.1, 0.2, 0.5, 0.1], { windows: [[1000, 800, 300]] })), 'walk 485', 'too far to hop to');
});

test('furniture on the deck draws the pet; a missing, cooling or near piece passes its share on', () => {
  const all = 'box = { x: 900, y: 860 }; plant = { x: 300, y: 860 }; music = { x: 1000, y: 860 }; ' +
    'mirror = { x: 200, y: 860 }; mat = { x: 1100, y: 860 }; jar = { x: 350, y: 860 }; ';
  const cases = [
    // [pieces, roll, whim draw, outcome, speed factor]
    [all, 0.997, 0.1, 'box 890', 0.9],
    [all + 'box = null', 0.997, 0.1, 'plant 316', 0.8],
    [all + 'boxCd = performance.now() + 1000', 0.997, 0.1, 'plant 316', 0.8],
    [all + 'box.x = 650', 0.997, 0.1, 'plant 316', 0.8], // not more than 60 px away
    [all + 'box.y = 500', 0.997, 0.1, 'plant 316', 0.8], // on another deck
    ['mat = { x: 1100, y: 860 }', 0.997, 0.6, 'mat 1100', 1.1],
    ['box = { x: 900, y: 860 }', 0.997, 0.95, 'sit 1500'],
    ['box = { x: 900, y: 860 }; jar = { x: 350, y: 860 }', 0.997, 0.95, 'jar 368', 1],
    ['bowl = { x: 900, y: 860 }', 0.985, 0, 'bowl 882', 1],
    ['bowl = { x: 660, y: 860 }', 0.985, 0.95, 'sit 1500'], // too close: on to the whims, none there
    ['cushion = { x: 300, y: 860 }', 0.99, 0, 'cushion 300', 0.8],
    ['ball = { x: 300, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }', 0.96, 0, 'walk 322', 1],
    ['ball = { x: 300, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }; ballHeld = true', 0.96, 0, 'sit 1500'],
  ];
  for (const [pieces, r, w, want, k] of cases) {
    const page = roll([r, 0.2, 0.5, w], { setup: pieces });
    assert.equal(outcome(page), want, pieces);
    if (k !== undefined) assert.equal(page.run('walkSpd'), 55 * k, `${want} speed`);
  }
});

test('the next roll comes by rarity, pace, energy and the chili rush', () => {
  const cases = [
    // [rarity, personality, energy, chili, draw, delay ms]
    [3, undefined, 0.75, false, 0, 2080],
    [3, undefined, 0.75, false, 0.5, 4080],
    [2, 'calm', 0.15, false, 0.5, (3600 + 2500) * 1.7 * 1.16],
    [0, 'hyper', 1, true, 0, 5200 * 0.55 * 0.5 * 0.65],
    [1, undefined, 0.5, false, 0.5, (5200 + 3500) * 0.95],
  ];
  for (const [r, ps, e, chili, u, delay] of cases) {
    const page = standing({ setup: `SPECIES[active].r = ${r}; SPECIES[active].ps = ${JSON.stringify(ps)}` });
    page.run(`energy = ${e}; hyperUntil = ${chili ? 'performance.now() + 1000' : 0}`);
    // A stretch takes no draw of its own: the fourth draw is the next roll's.
    page.rnd.set(0.6, 0.2, 0.5, u);
    page.run('wanderRoll(performance.now())');
    const got = page.run('nextWander') - page.now;
    assert.ok(Math.abs(got - delay) < 1e-6, `rarity ${r} ${ps}: ${got} ms, not ${delay}`);
  }
});

test('a climber goes for the nearer screen edge (the left on a tie) and climbs it', () => {
  for (const [x, edge] of [[300, 24], [1100, 1416], [720, 24]]) {
    const page = roll([0.85, 0.2, 0.5], { setup: `SPECIES[active].trait = 'climb'; petX = ${x}` });
    assert.deepEqual(page.get('[climbPhase, climbEdge]'), [1, edge], `from ${x}`);
  }
  const page = roll([0.85, 0.2, 0.5], { setup: 'SPECIES[active].trait = "climb"; petX = 100' });
  for (let i = 0; i < 200 && !page.run('climbing'); i++) frames(page, 1);
  assert.deepEqual(page.get('[climbing, climbPhase]'), [true, 0]);
  // A deck that does not reach the screen edge ends the approach.
  const ledge = standing({ windows: [[400, 500, 400]], y: 500, setup: 'climbPhase = 1; climbEdge = 24' });
  assert.deepEqual(ledge.get('[climbPhase, climbEdge, petX]'), [0, 0, 600]);
});

test('a chomper\'s snack lands on its deck, is chased and eaten for a glim, or goes stale after 9 s', () => {
  const chomp = { setup: 'SPECIES[active].trait = "chomp"' };
  // Left 120 + 180 x 0.5 px; on a deck narrower than twice (edge + 30), its middle.
  assert.equal(roll([0.85, 0.2, 0.5], chomp).run('snack.x'), 390);
  assert.equal(roll([0.85, 0.2, 0.5], { ...chomp, windows: [[500, 500, 100]], x: 550, y: 500 }).run('snack.x'), 550);

  const page = roll([0.85, 0.2, 0.5], chomp);
  const glim = page.run('glim');
  for (let i = 0; i < 200 && page.run('snack') !== null; i++) frames(page, 1);
  assert.equal(page.run('glim'), glim + 1);
  assert.ok(page.run('bangs.some((b) => b.t === "💎")'));

  const stale = standing({ setup: 'held = true; snack = { x: 300, y: 860, t0: performance.now() - 8970 }' });
  assert.notEqual(stale.run('snack'), null);
  frames(stale, 1);
  assert.equal(stale.run('snack'), null);
});
