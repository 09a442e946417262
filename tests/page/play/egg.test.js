'use strict';
// The daily egg: when it drops, where, and what it hatches.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// 23:59:50 on 14 December 2026, local time.
const LATE = new Date(2026, 11, 14, 23, 59, 50).getTime();

function day({ wallNow = LATE, pageNow = 0, random = () => 0.5 } = {}) {
  const page = loadPage({ until: 'main.js', width: 1280, height: 720, wallNow, pageNow, random });
  page.run('seen = true; petX = 300; petY = 720; dirty = false');
  return page;
}

test('the egg drops 20 s into the page once the first run is over, once a local day', () => {
  const cases = [
    // [lastEgg, seen, page clock, drops, why]
    ['', true, 20001, true, 'never before'],
    ['2026-12-13', true, 20001, true, 'yesterday'],
    ['2026-12-14', true, 20001, false, 'today, padded'],
    ['2026-1-5', true, 20001, true, 'an old unpadded key'],
    ['', true, 20000, false, 'not in the first 20 s'],
    ['', false, 60000, false, 'the first run is not over'],
  ];
  for (const [last, seen, now, drops, why] of cases) {
    const page = day({ pageNow: now });
    page.run(`lastEgg = ${JSON.stringify(last)}; seen = ${seen}; eggStep(${now}, 0.016)`);
    assert.equal(page.run('egg !== null'), drops, why);
    if (drops) assert.deepEqual(page.get('[lastEgg, dirty]'), ['2026-12-14', true], why);
  }
  // An unpadded key naming today counts as today.
  const padded = loadPage({ until: 'main.js', wallNow: new Date(2026, 2, 5, 12).getTime(), pageNow: 30000 });
  padded.run("seen = true; lastEgg = '2026-3-5'; eggStep(30000, 0.016)");
  assert.equal(padded.run('egg'), null);
});

test('started at 23:59, today\'s egg drops after 20 s; after midnight the next one once the old one is gone', () => {
  const page = day();
  page.run("lastEgg = '2026-12-13'");
  page.advance(20001);
  page.run(`eggStep(${page.now}, 0.016)`);
  assert.deepEqual(page.get('[lastEgg, egg !== null]'), ['2026-12-15', true], 'midnight passed while waiting: the new day\'s key');
  const fresh = day();
  fresh.run("lastEgg = '2026-12-13'; eggStep(20001, 0.016)");
  assert.equal(fresh.run('lastEgg'), '2026-12-14', 'before midnight: today');
  fresh.setWall(LATE + 60000);
  fresh.run('eggStep(20100, 0.016)');
  assert.equal(fresh.run('lastEgg'), '2026-12-14', 'no second egg while the first is out');
  fresh.run('hatchEgg(); eggStep(20200, 0.016)');
  assert.deepEqual(fresh.get('[lastEgg, egg !== null]'), ['2026-12-15', true]);
});

test('the egg drops beside the pet toward the middle of its deck, and hatches on its own after 150 s', () => {
  const page = day({ random: () => 0.5 });
  page.run('dropEgg(1000)');
  assert.deepEqual(page.get('[egg.x, egg.y, egg.t0, egg.wob, egg.plat === plats[0], bangs.at(-1).t]'), [450, 720, 1000, 2.5, true, '!']);
  page.run('petX = 1250; dropEgg(1000)');
  assert.equal(page.run('egg.x'), 1100, 'right of the middle: to the left');
  page.run('petX = 1200; runtimePlats = [{ x: 1150, y: 500, w: 120 }]; rebuildPlatforms(); petY = 500; dropEgg(1000)');
  assert.deepEqual(page.get('[egg.x, egg.y]'), [1220, 500], 'kept 50 px inside a narrow deck');
  page.run('eggStep(151000, 0.016)');
  assert.ok(page.run('egg !== null'), 'not yet');
  page.run('eggStep(151001, 0.016)');
  assert.equal(page.run('egg'), null);
});

test('the egg hatches a new species that is not legendary, else pays 60 glim', () => {
  const page = day({ random: () => 0 });
  const pool = page.get(`eggPool().map((sp) => sp.id)`);
  assert.ok(pool.length > 0);
  assert.ok(page.run(`eggPool().every((sp) => sp.r <= 2 && !owned.includes(sp.id) && seasonOpen(sp))`));
  assert.equal(page.run(`SPECIES.some((sp) => sp.r === 3 && eggPool().includes(sp))`), false, 'never legendary');
  page.run(`customNames[${JSON.stringify(pool[0])}] = 'lulu'; dropEgg(1000); hatchEgg()`);
  assert.deepEqual(page.get('[egg, owned.at(-1), bangs.at(-1).t, dirty]'), [null, pool[0], 'NEW!', true]);
  page.advance(500);
  assert.equal(page.run('bangs.at(-1).t'), 'LULU', 'the name follows half a second later');

  page.run(`owned.push(...eggPool().map((sp) => sp.id)); glim = 100; dropEgg(1000); hatchEgg()`);
  assert.deepEqual(page.get('[glim, bangs.at(-1).t, hearts.at(-1).y]'), [160, '+60', 680]);
});

test('a peck hatches the egg 1100 ms later, if it is still there', () => {
  const page = day();
  page.run(`dropEgg(1000); petX = egg.x - 16; propArrive({ kind: 'egg', tx: petX }, 5000)`);
  page.run('eggStep(6099, 0.016)');
  assert.ok(page.run('egg !== null'));
  page.run('eggStep(6100, 0.016)');
  assert.equal(page.run('egg'), null);
});

test('with today\'s egg spent, the date is read once a minute at most, and the next egg drops at midnight', () => {
  const cases = [
    // [start wall clock, lastEgg, ms of frames before midnight]
    [LATE, '2026-12-14', 10000],
    [new Date(2026, 11, 14, 23, 57, 30).getTime(), '2026-12-14', 150000],
  ];
  for (const [start, last, before] of cases) {
    const page = day({ wallNow: start, pageNow: 30000 });
    page.run(`lastEgg = ${JSON.stringify(last)}; var reads = 0; const realMatch = localDayKeyMatches;
      localDayKeyMatches = (v, d) => { reads++; return realMatch(v, d); }`);
    const frames = (ms) => {
      for (let t = 0; t < ms; t += 16) {
        page.advance(16);
        page.run(`eggStep(${page.now}, 0.016)`);
        if (page.run('egg !== null')) return t;
      }
      return null;
    };
    assert.equal(frames(before - 16), null, 'no egg before midnight');
    assert.ok(page.run('reads') <= Math.ceil(before / 60000) + 1, `read ${page.run('reads')} times in ${before} ms`);
    assert.ok(frames(100) !== null, 'the first frames after midnight drop the new day\'s egg');
    assert.equal(page.run('lastEgg'), '2026-12-15');
  }
  // A save loaded or reset meanwhile is read at once.
  const page = day({ pageNow: 30000 });
  page.run("lastEgg = '2026-12-14'; eggStep(30000, 0.016); lastEgg = ''; eggStep(30016, 0.016)");
  assert.equal(page.run('egg !== null'), true);
});
