'use strict';
// Decisions and errands: the treat race (which treats are raced for, two
// racers, walking off the deck for a lower one), the meal's effects, the
// fetch gate and delivery, the spots beside the dozing pet, the hop gait
// reaching its errand, an empty bowl, and what the calm flag leaves out.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { moraPage, frames, stand, calm, until } = require('./helper');

const decide = (page, i = 0) => page.run(`moraDecide(moras[${i}], ${i}, performance.now(), 0.016)`);

test('a treat is raced for only where the walk can end within eating distance; others get a wistful look', () => {
  // The companion stands on window A (200..400 at 600); edge 22 px.
  const cases = [
    // [what, other windows, treat [x, y], walk target (null: none), leaves the deck]
    ['on its own deck', [], [300, 600], 288, false],
    ['at its deck end', [], [408, 600], 378, false],
    ['across a gap', [[600, 600, 200]], [650, 600], null, false],
    ['on a deck that meets its own', [[395, 600, 200]], [500, 600], 440, true],
    ['on a window 50 px up', [[200, 550, 400]], [300, 550], null, false],
    ['below, on the floor', [], [700, 860], 440, true],
    ['below to the left', [], [100, 860], 160, true],
    ['too far away', [], [1100, 860], null, false],
  ];
  for (const [what, windows, [tx, ty], target, leave] of cases) {
    const page = moraPage({ ids: ['berry'], windows: [[200, 600, 200], ...windows] });
    stand(page, 0, 280, 1);
    page.run(`moras[0].nextT = 0; moras[0].lookUntil = 0; treat = { x: ${tx}, y: ${ty}, t0: performance.now(), kind: 0 }`);
    decide(page);
    const [walkT, goal, nextT, lookUntil] = page.get('[moras[0].walkT, moras[0].propGoal || null, moras[0].nextT, moras[0].lookUntil]');
    assert.equal(walkT, target, what);
    if (target === null) {
      assert.deepEqual([goal, nextT, lookUntil], [null, 0, page.now + 1200], `${what}: a look, and it decides again`);
    } else {
      assert.deepEqual([goal.kind, !!goal.leave, nextT], ['treat', leave, page.now + 700], what);
    }
  }
});

test('a treat on the floor below: it walks off its window, lands and goes on racing until it eats', () => {
  const page = moraPage({ ids: ['berry'], windows: [[400, 600, 300]] });
  stand(page, 0, 600, 1);
  calm(page);
  page.run('petHome = true; moras[0].nextT = 0; treat = { x: 900, y: 860, t0: performance.now(), kind: 0 }');
  assert.ok(until(page, 'treat === null', 8000), 'eaten within 8 s');
  assert.deepEqual(page.get('[stats.treats, moras[0].y, moras[0].faceId, bangs.some((b) => b.t === "YUM")]'),
    [1, 860, 'munch', true]);
});

test('two racers: the first to arrive eats, the other cheers or sulks; an old race ends silently', () => {
  // The loser's reaction is a coin toss: seeds in turn until both are seen.
  const seen = new Set();
  for (let seed = 1; seed <= 12 && seen.size < 2; seed++) {
    const page = moraPage({ ids: ['berry', 'tide'], seed });
    stand(page, 0, 300);
    stand(page, 1, 580);
    calm(page);
    page.run('petHome = true; moras[0].nextT = moras[1].nextT = 0; treat = { x: 520, y: 860, t0: performance.now(), kind: 0 }');
    frames(page, 1);
    assert.deepEqual(page.get('moras.map((p) => p.propGoal && p.propGoal.kind)'), ['treat', 'treat']);
    assert.ok(until(page, 'treat === null', 4000));
    assert.equal(page.run('moras[1].faceId'), 'munch', 'the nearer one ate');
    // The winner stays put, out of the loser's way.
    page.run('bangs.length = 0; moras[1].nextT = 1e15; moras[1].walkT = null');
    assert.ok(until(page, 'moras[0].walkT === null', 4000));
    const got = JSON.stringify(page.get('[moras[0].faceId, bangs.map((b) => b.t)]'));
    assert.ok([JSON.stringify(['happy', ['♪']]), JSON.stringify(['pout', ['?']])].includes(got), `seed ${seed}: ${got}`);
    seen.add(got);
  }
  assert.equal(seen.size, 2, 'a cheer and a sulk both come up');
  const page = moraPage({ ids: ['berry'] });
  page.run(`bangs.length = 0; moras[0].propGoal = { kind: 'treat', at: performance.now() - 8000 };
    moraArrive(moras[0], performance.now())`);
  assert.deepEqual(page.get('[bangs.length, moras[0].faceId]'), [0, null]);
});

test('the meal: experience, bond, a count, and the kind: chili rush, coffee buzz, a cake bounce', () => {
  for (const [kind, hyper, wired, text] of [[2, true, false, 'HOT!'], [3, false, true, 'WIRED'], [1, false, false, null],
    [0, false, false, null]]) {
    const page = moraPage({ ids: ['berry'] });
    stand(page, 0, 500);
    page.run(`xp = 0; bond = {}; hyperUntil = noSleepUntil = 0; bangs.length = 0; dirty = false;
      treat = { x: 555, y: 860, t0: 0, kind: ${kind} };
      moras[0].propGoal = { kind: 'treat', at: performance.now() }; moraArrive(moras[0], performance.now())`);
    const [xp, b, hy, ns, texts, sq, dirty, tr] = page.get(`[xp, bond.berry, hyperUntil, noSleepUntil,
      bangs.map((x) => x.t), moras[0].squashV, dirty, treat]`);
    assert.equal(xp, [60, 200, 60, 40][kind]);
    assert.deepEqual([b, hy > 0, ns > 0, tr, dirty], [3, hyper, wired, null, true], `kind ${kind}`);
    assert.deepEqual(texts, text ? [text, 'YUM'] : ['YUM'], `kind ${kind}`);
    assert.equal(sq, kind === 1 ? 13 : 5, 'a cake adds a bounce');
  }
});

test('fetching needs 90 bond points; the find rides to the pet and pays 2 glim there', () => {
  const roll = (points) => {
    const page = moraPage({ ids: ['berry'] });
    stand(page, 0, 500);
    calm(page);
    page.run(`petX = 900; bond = { berry: ${points} }; moras[0].nextT = 0`);
    page.setRandom(0.01);
    decide(page);
    return page;
  };
  assert.equal(roll(89).run('moras[0].propGoal'), null, 'a stroll instead');
  const page = roll(90);
  assert.deepEqual(page.get('[moras[0].propGoal.kind, moras[0].propGoal.lureX, moras[0].walkT]'),
    ['find', 500 - 90 - 170 * 0.01, 500 - 90 - 170 * 0.01]);
  page.setRandom(require('./helper').seeded(5));
  page.run('glim = 100');
  assert.ok(until(page, 'moras[0].carry !== null', 6000), 'found');
  assert.equal(page.run('moras[0].propGoal.kind'), 'deliver');
  assert.ok(until(page, 'moras[0].carry === null', 12000), 'delivered');
  assert.deepEqual(page.get('[glim, bangs.some((b) => b.t === "+2!"), lookUntil > performance.now()]'), [102, true, true]);
});

test('three companions joining the dozing pet take the spots +44, -44 and +78 by list order', () => {
  const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
  [500, 900, 450].forEach((x, i) => stand(page, i, x));
  page.run(`state = 'sleeping'; for (const p of moras) p.nextT = 0`);
  page.setRandom(0.1);
  for (const i of [0, 1, 2]) decide(page, i);
  assert.deepEqual(page.get('moras.map((p) => [p.propGoal.kind, p.walkT - petX])'),
    [['petCuddle', 44], ['petCuddle', -44], ['petCuddle', 78]]);
  page.run('moras[0].x = moras[0].walkT; moraArrive(moras[0], performance.now())');
  assert.ok(page.run('moras[0].restUntil > performance.now() + 6999'), 'it naps beside the pet');
});

test('a hop-gait companion leaps on to the end of its walk, and its errand arrives', () => {
  const page = moraPage({ ids: ['frog'] });
  stand(page, 0, 300);
  calm(page);
  page.run(`petHome = true; bowl = { x: 600, y: 860, plat: plats[0], fill: 2 };
    moras[0].walkT = 584; moras[0].propGoal = { kind: 'bowl' }`);
  assert.ok(until(page, 'bowl.fill === 1', 6000), 'it reached the bowl');
  assert.ok(page.run('moras[0].bowlCd > performance.now() + 44000'));
});

test('an empty bowl costs the visit its cool-down and stays empty', () => {
  const page = moraPage({ ids: ['berry'] });
  stand(page, 0, 520);
  page.run(`bowl = { x: 550, y: 860, plat: plats[0], fill: 0 }; moras[0].propGoal = { kind: 'bowl' };
    moraArrive(moras[0], performance.now())`);
  assert.deepEqual(page.get('[bowl.fill, moras[0].bowlCd > performance.now() + 44999, bangs.map((b) => b.t)]'),
    [0, true, ['?']]);
});

test('while the user is busy the companions never idle-hop, dance along, flourish, swing or bounce to music', () => {
  const cases = [
    // [what, species, random, setup, loud result, quiet result]
    ['idle hop', 'berry', 0.55, '', 'moras[0].fly', false],
    ['dance along', 'berry', 0.3, 'danceT0 = performance.now() - 100', 'moras[0].fly', false],
    ['flourish', 'shade', 0.1, 'petX = 1300', 'moras[0].sigT > 0', false],
    ['silk line', 'spidr', 0.79, 'curX = 560; curY = 700', 'moras[0].web > 0', false],
  ];
  for (const [what, id, r, setup, check] of cases) {
    for (const quiet of [false, true]) {
      const page = moraPage({ ids: [id] });
      stand(page, 0, 500);
      page.run(`${setup}; moras[0].nextT = 0; moraQuiet = ${quiet}`);
      page.setRandom(r);
      decide(page);
      assert.equal(page.run(check), !quiet, `${what}, quiet ${quiet}`);
    }
  }
  for (const quiet of [false, true]) {
    const page = moraPage({ ids: ['berry', 'tide'] });
    stand(page, 0, 500);
    stand(page, 1, 700);
    page.run(`music = { x: 520, y: 860, plat: plats[0] }; moraQuiet = ${quiet};
      moras[0].propGoal = { kind: 'music' }; moraArrive(moras[0], performance.now())`);
    assert.deepEqual(page.get('[moras[0].fly, moras[1].fly, music.spinUntil > Date.now()]'), [!quiet, !quiet, true]);
  }
});
