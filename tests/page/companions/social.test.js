'use strict';
// Social life: play bumps (the same-species nuzzle, synergies and the calm
// flag), the shared cool-down of play with the pet, tag, greetings, totems,
// following and fleeing, motes.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { moraPage, frames, stand, calm, seeded } = require('./helper');

// Two standing companions of species a and b, 40 px apart, ready to play.
function pair(a, b, seed) {
  const page = moraPage({ ids: a === b ? [a] : [a, b], seed });
  if (a === b) page.run(`spawnMora(speciesIndexOf('${a}'))`);
  stand(page, 0, 500);
  stand(page, 1, 540);
  page.run('petHome = true; for (const p of moras) p.playCd = 0');
  return page;
}
const bump = (page) => page.run('moraPlayOthers(moras[0], performance.now())');

test('two of the same species always nuzzle, even while the user is busy, and never start tag or shove', () => {
  for (const quiet of [false, true]) {
    const page = pair('berry', 'berry');
    page.setRandom(0);
    page.run(`moraQuiet = ${quiet}; hearts.length = 0; stats.plays = 0`);
    bump(page);
    assert.deepEqual(page.get(`[moras.map((p) => [p.faceId, p.walkT, p.tag, p.fly]), hearts.length, stats.plays,
      moras[0].playCd - performance.now()]`),
    [[['love', 502, null, false], ['love', 538, null, false]], 2, 1, 6000 * 0.8], `quiet ${quiet}`);
  }
});

test('a spark and a drip companion set off steam about 45 % of the time when idle, never with the editor in front', () => {
  const rate = (quiet) => {
    const page = pair('ember', 'tide', 11);
    let steam = 0;
    for (let k = 0; k < 400; k++) {
      page.run(`for (const p of moras) { p.playCd = 0; p.faceId = null; p.tag = null; p.fly = false; p.x = 500 + 40 * moras.indexOf(p); }
        moraQuiet = ${quiet}; bangs.length = 0`);
      bump(page);
      if (page.run('moras.every((p) => p.faceId === "laugh") && bangs.some((b) => b.t === "!")')) steam++;
    }
    return steam / 400;
  };
  const idle = rate(false);
  assert.ok(idle > 0.38 && idle < 0.52, `steam in ${idle * 100} % of the bumps`);
  assert.equal(rate(true), 0);
});

test('play with the pet: once per 6 s across all companions together', () => {
  const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
  [640, 720, 760].forEach((x, i) => stand(page, i, x));
  page.run('stats.plays = 0; for (const p of moras) p.playCd = 0');
  const playAll = () => page.run('for (const p of moras) moraPlayPet(p, performance.now()); stats.plays');
  assert.equal(playAll(), 1);
  // 6 s stretched by the pace of the one that played (0.8 for berry).
  const cd = page.run('mainPlayCd - performance.now()');
  assert.equal(cd, 6000 * 0.8);
  page.run('for (const p of moras) { p.x = 700; p.walkT = null; }');
  page.setNow(page.now + cd);
  assert.equal(playAll(), 1, 'the shared cool-down holds');
  page.setNow(page.now + 1);
  assert.equal(playAll(), 2);
});

test('tag: a clean 3.2 s timeout ends with a shared laugh; a catch within 28 px says TAG!', () => {
  const page = pair('berry', 'tide');
  page.run(`const now = performance.now(); moras[0].tag = { on: moras[1], it: true, until: now + 3200 };
    moras[1].tag = { on: moras[0], it: false, until: now + 3200 }; moras[0].x = 300; bangs.length = 0`);
  page.setNow(page.now + 3201);
  page.run('moraTagStep(moras[0], performance.now(), 0.016)');
  assert.deepEqual(page.get('[moras.map((p) => [p.tag, p.faceId]), bangs.map((b) => [b.t, b.x, b.y])]'),
    [[[null, 'laugh'], [null, 'laugh']], [['♪', 420, 790]]]);

  const caught = pair('berry', 'tide');
  caught.run(`const now = performance.now(); moras[0].tag = { on: moras[1], it: true, until: now + 3200 };
    moras[1].tag = { on: moras[0], it: false, until: now + 3200 }; moras[1].x = 520;
    moraTagStep(moras[0], now, 0.016)`);
  assert.deepEqual(caught.get(`[moras.map((p) => [p.tag, p.faceId]), bangs.map((b) => b.t), moras[1].fly,
    moras[0].nextT - performance.now()]`), [[[null, 'wink'], [null, 'laugh']], ['TAG!'], true, 3000]);
});

test('a greeting: both turn and smile, and the second note follows 430 ms later where the other stood', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  stand(page, 0, 500);
  stand(page, 1, 550);
  page.setRandom(0);
  page.run('bangs.length = 0; greet(moras[0], performance.now()); moras[1].x = 999');
  assert.deepEqual(page.get('[bangs.map((b) => [b.t, b.x]), moras.map((p) => [p.faceId, p.lookDir, p.socCd])]'),
    [[['♪', 512]], [['happy', 1, page.now + 14000], ['happy', -1, page.now + 14000]]]);
  page.setNow(page.now + 429);
  page.run('popDueTexts(performance.now())');
  assert.equal(page.run('bangs.length'), 1);
  page.setNow(page.now + 1);
  page.run('popDueTexts(performance.now())');
  assert.deepEqual(page.get('bangs[1]'), { x: 538, y: 798, life: 0.9, t: '♪' });
});

test('totems: onto a free neighbour one level up at most, measured to the feet of its stack, never in a loop', () => {
  const cases = [
    // [what, setup (a, b, c: companions; c climbs), mounted]
    ['onto a standing neighbour', '', 'a'],
    ['three high: onto a rider, its stack standing beside it', 'b.stackOn = a; b.y = a.y - 48; b.x = a.x', 'b'],
    ['not onto a baby', `SPECIES.push({ id: 'hyb8', name: 'B', r: 0, shape: 'round', pal: SPECIES[0].pal, top: [],
      bornAt: Date.now() }); owned.push('hyb8'); a.sp = SPECIES.length - 1`, null],
    ['not onto a napper', 'a.restUntil = performance.now() + 5000', null],
    ['not onto a hider', 'a.hideUntil = performance.now() + 5000', null],
    ['not onto a gossiper', 'a.chatUntil = performance.now() + 5000', null],
    ['not onto one that carries a rider', 'b.stackOn = a; b.x = 900', null],
    ['not two levels up', 'b.stackOn = a; a.stackOn = b; a.x = 900', null],
    ['never in a loop', 'a.stackOn = c', null],
    ['not more than 8 px apart in height', 'a.y = 851', null],
  ];
  for (const [what, setup, want] of cases) {
    const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
    stand(page, 0, 500);
    stand(page, 1, 1200);
    stand(page, 2, 540);
    page.setRandom(0);
    page.run(`const [a, b, c] = moras; ${setup}; moraTotemTry(c, performance.now(), 0.016)`);
    const got = page.run('moras[2].stackOn === null ? null : ["a", "b", "c"][moras.indexOf(moras[2].stackOn)]');
    assert.equal(got, want, what);
  }
  const page = moraPage({ ids: ['berry', 'tide'] });
  stand(page, 0, 500);
  stand(page, 1, 540);
  page.setRandom(0);
  page.run('moraQuiet = true; moraTotemTry(moras[1], performance.now(), 0.016)');
  assert.equal(page.run('moras[1].stackOn'), null, 'no totems while the user is busy');
});

test('a follower behind a still leader and a cornered fleer stand still instead of squashing flat', () => {
  const page = moraPage({ ids: ['berry', 'tide'], windows: [[200, 600, 300]] });
  stand(page, 0, 600);
  stand(page, 1, 556);
  calm(page);
  page.run(`petHome = true; { const [a, b] = moras; a.lookDir = 1; b.follow = a; b.followT = 1e15; a.nextT = 1e15;
    b.nextT = 1e15; }`);
  frames(page, 30);
  assert.deepEqual(page.get('[moras[1].walkT, Math.abs(moras[1].squash) < 0.05, moras[1].follow !== null]'),
    [null, true, true]);
  // The fleer stands at its window's left bound (222); the chaser is to its right.
  stand(page, 0, 260, 1);
  stand(page, 1, 222, 1);
  page.setRandom(0.99);
  page.run(`{ const [a, b] = moras; b.follow = null; a.tag = { on: b, it: true, until: 1e15 };
    b.tag = { on: a, it: false, until: 1e15 }; moraTagStep(b, performance.now(), 0.016); }`);
  assert.equal(page.run('moras[1].walkT'), null);
});

test('motes: none from a hidden, resting or held companion, none at all with reduced motion', () => {
  const cases = [
    ['plain', '', 1],
    ['hidden', 'p.hideUntil = performance.now() + 1000', 0],
    ['resting', 'p.restUntil = performance.now() + 1000', 0],
    ['held', 'moraHeld = p', 0],
    ['reduced motion', 'reduceMotion = true', 0],
  ];
  for (const [what, setup, n] of cases) {
    const page = moraPage({ ids: ['ember'] });
    stand(page, 0, 500);
    page.setRandom(0);
    page.run(`const p = moras[0]; fx.length = 0; ${setup}; moraMotes(p, performance.now(), 0.016)`);
    assert.equal(page.run('fx.length'), n, what);
  }
  const page = moraPage({ ids: ['stella'] });
  stand(page, 0, 500);
  page.setRandom(seeded(2));
  page.run(`LEG = { stella: { starburst: true } }; fx.length = 0;
    for (let k = 0; k < 4000; k++) moraMotes(moras[0], performance.now(), 0.016)`);
  const colours = page.get('[...new Set(fx.map((f) => f.c))]');
  assert.deepEqual(colours, ['#e8f0ff'], 'a legendary star adds its own');
});

test('while the pet performs a neighbour stops its stroll to watch, but a walk up to the pet goes on', () => {
  for (const [target, kept] of [[300, false], [650, true]]) {
    const page = moraPage({ ids: ['berry'] });
    stand(page, 0, 500);
    page.run(`sigT0 = performance.now(); moras[0].walkT = ${target}; moraShowAudience(moras[0], performance.now())`);
    assert.deepEqual(page.get('[moras[0].walkT, moras[0].watched, moras[0].lookDir]'), [kept ? target : null, true, 1]);
  }
});
