'use strict';
// Experience and levels, the drip, stipends and week keys, milestones, bond
// and the baby window.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');
const { NOW, MAX, loaded } = require('./helper');

test('gainXp: bonus glim per 600 xp (300 for a legendary), levels up to 3, clamped', () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW });
  const legend = page.run("SPECIES.findIndex((s) => s.r === 3)");
  const cases = [
    // [active, xp before, gain, glim gained, level after]
    [0, 500, 200, 1, 2],
    [0, 100, 200, 0, 1],
    [legend, 250, 60, 1, 1],
    [0, 899, 1, 0, 3],
    [0, 5000, 1, 0, 3],
    [0, 10, -5, 0, 0],
    [0, 10, 'x', 0, 0],
  ];
  for (const [act, before, n, gained, lvl] of cases) {
    page.run(`active = ${act}; xp = ${before}; glim = 500; dirty = false`);
    page.run(`gainXp(${JSON.stringify(n)}, null)`);
    assert.deepEqual(page.get('[glim - 500, level, dirty]'), [gained, lvl, true], `${before} + ${n}`);
  }
  page.run(`xp = ${MAX - 1}; gainXp(1e300, null)`);
  assert.equal(page.run('xp'), MAX, 'clamped at the counter ceiling');
  page.run('seen = false; xp = 0; gainXp(50, 10, 20)');
  assert.equal(page.run('seen'), true, '50 xp ends the first-run phase');
  page.run('active = 0; xp = 590; bangs.length = 0; gainXp(20, 10, 20)');
  assert.deepEqual(page.get('[bangs.map((b) => b.t), starUntil]'), [['💎'], 900], 'a bonus with a place shows the gem');
});

test('the drip pays every 5 minutes, and once after a long pause', () => {
  let r = 0.5;
  const page = loadPage({ wallNow: NOW, random: () => r, answers: { load_state: '{}' } });
  page.advance(270000);
  assert.equal(page.run('glim'), 500, 'nothing before 5 minutes');
  page.advance(30000);
  assert.deepEqual(page.get('[glim, xp]'), [503, 15]);
  page.setWall(page.wall + 3 * 3600000);
  page.advance(30000);
  assert.deepEqual(page.get('[glim, xp]'), [506, 30], 'three hours asleep: one drip');
  r = 0.01;
  page.run('dripAt = 0; petHome = false; bangs.length = 0');
  page.run('dripTick()');
  assert.deepEqual(page.get('[glim, bangs.map((b) => b.t)]'), [536, ['LUCKY +30!']]);
});

test('week keys: ISO weeks of the local date, and the older form', () => {
  const page = loadPage({ until: 'main.js' });
  const cases = [
    // [year, month from 0, day, ISO key, older key]
    [2026, 11, 14, '2026-W51', '2026W51'],
    [2027, 0, 1, '2026-W53', '2027W1'],
    [2026, 0, 1, '2026-W01', '2026W1'],
    [2024, 11, 30, '2025-W01', '2024W53'],
    [2021, 0, 3, '2020-W53', '2021W2'],
  ];
  for (const [y, m, d, iso, old] of cases) {
    const at = new Date(y, m, d, 23, 30).getTime();
    assert.deepEqual(page.get(`[weekKey(new Date(${at})), legacyWeekKey(new Date(${at}))]`), [iso, old], `${y}-${m + 1}-${d}`);
  }
  const lastWeek = new Date(2026, 11, 9).getTime();
  const matches = [
    ['2026-W51', NOW - 60000, true],
    ['2026W51', NOW - 60000, true],
    ['2026W51', lastWeek, false],
    ['2026W51', 0, false],
    ['2026-W50', NOW - 60000, false],
    ['2026w51', NOW - 60000, false],
  ];
  for (const [key, at, want] of matches) assert.equal(page.run(`weeklyKeyMatches('${key}', ${NOW}, ${at})`), want, `${key} saved ${at}`);
});

test('daily stipend: the streak grows only day after day, the gift with it', async () => {
  const cases = [
    // [saved lastDaily, saved streak, streak after, gift]
    ['2026-12-13', 2, 3, 16],
    ['2026-12-13', 7, 8, 28],
    ['2026-12-12', 9, 1, 10],
    ['2026-12-14', 4, 4, 0],
    ['', 0, 1, 10],
    ['2026-12-13', 36500, 36500, 28],
  ];
  for (const [last, streak, after, gift] of cases) {
    const page = await loaded({ savedAt: NOW - 60000, lastDaily: last, dailyStreak: streak, lastWeekly: '2026-W51' });
    assert.deepEqual(page.get('[dailyStreak, glim - 500, lastDaily]'), [after, gift, '2026-12-14'], `${last} ${streak}`);
    if (gift) assert.deepEqual(page.get('bangs.map((b) => b.t)'), [`DAY ${after}! +${gift}`]);
  }
  const weekly = await loaded({ savedAt: NOW - 60000, lastDaily: '2026-12-14', lastWeekly: '2026-W50' });
  assert.deepEqual(weekly.get('[glim, lastWeekly, bangs.map((b) => b.t)]'), [530, '2026-W51', ['WEEK +30']]);
});

test('collection milestones count base species only and pay each row once', async () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW });
  const base = page.get('SPECIES.map((s) => s.id)');
  const cases = [
    // [owned base species, hybrids, dexMile before, glim gained, dexMile after]
    [10, 5, 0, 15, 1],
    [9, 5, 0, 0, 0],
    [30, 0, 0, 80, 3],
    [62, 0, 0, 570, 7],
    [62, 0, 7, 0, 7],
  ];
  for (const [n, hyb, before, gained, after] of cases) {
    const ids = base.slice(0, n).concat([...Array(hyb).keys()].map((i) => 'hyb' + i));
    page.run(`owned = ${JSON.stringify(ids)}; dexMile = ${before}; glim = 0; bangs.length = 0; checkDex()`);
    assert.deepEqual(page.get('[glim, dexMile, bangs.length]'), [gained, after, after - before], `${n} + ${hyb}`);
  }
  const load = await loaded({ owned: base.slice(0, 30), savedAt: NOW - 60000, lastDaily: '2026-12-14', lastWeekly: '2026-W51' });
  assert.deepEqual(load.get('bangs.map((b) => b.t)'), ['DEX 10! +15', 'DEX 20! +25', 'DEX 30! +40'], 'paid at load');
});

test('bond levels, the shared 12 s gate, and the baby hour', () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW });
  page.run('bond = { a: 29, b: 30, c: 89, d: 90, e: 399, f: 400, g: 1e9 }');
  assert.deepEqual(page.get("['none', 'a', 'b', 'c', 'd', 'e', 'f', 'g'].map(bondLvl)"), [1, 1, 2, 2, 3, 4, 5, 5]);
  page.run("bond = {}; bondGain('sprout', 2)");
  page.setNow(5000);
  page.run("bondGain('berry', 3)");
  assert.deepEqual(page.get('bond'), { sprout: 2 }, 'a second gain within 12 s does not count');
  page.setNow(12000);
  page.run("bondGain('berry', 3); bondGain('', 1)");
  assert.deepEqual(page.get('bond'), { sprout: 2, berry: 3 });
  const cases = [[59, true], [60, false], [0.5, true]];
  for (const [mins, baby] of cases) {
    assert.equal(page.run(`isBaby({ id: 'hyb1', bornAt: ${NOW - mins * 60000} })`), baby, `${mins} min`);
  }
  assert.equal(page.run("isBaby({ id: 'sprout', bornAt: Date.now() }) || isBaby({ id: 'hyb1', bornAt: 0 }) || isBaby(null)"), false);
});

test('the pacifier: a blue guard under a yellow ring', () => {
  const page = loadPage({ until: 'main.js' });
  page.run('drawPaci(ctx, 100, 50, 2)');
  const ops = page.drawn.filter((o) => o[0] === 'fillRect' || (o[0] === 'set' && o[1] === 'fillStyle'));
  assert.deepEqual(ops.slice(-4), [['set', 'fillStyle', '#7db8e8'], ['fillRect', 95, 47, 10, 8],
    ['set', 'fillStyle', '#ffd75e'], ['fillRect', 97, 49, 6, 6]]);
});
