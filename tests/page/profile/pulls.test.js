'use strict';
// Pulls with their pity counters and the spotlight, ten-pulls, and breeding
// with its cooldown and the hybrid cap.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');
const { NOW } = require('./helper');

// Math.random answers the queued values first, then `rest`.
function queued(rest = 0.5) {
  const q = [];
  const fn = () => (q.length ? q.shift() : rest);
  fn.q = q;
  fn.rest = (v) => { rest = v; };
  return fn;
}

test('the spotlight of week 2026-W51 is ember; it is never a hybrid', () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW });
  assert.equal(page.run('spotIdx().id'), 'ember');
  page.run("SPECIES.push({ id: 'hyb0', name: 'X', r: 0, shape: 'round', pal: SPECIES[0].pal, top: [] })");
  assert.equal(page.run('spotIdx().id'), 'ember');
});

test('pity: a legendary by the fiftieth pull, a rare by the twelfth; a legendary resets both', () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: () => 0.1 });
  const rarities = page.get('[...Array(60).keys()].map(() => rollSpecies().r)');
  assert.deepEqual(rarities.slice(0, 12), [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1], 'eleven commons, then a rare');
  assert.equal(rarities[49], 3, 'forty-nine without a legendary: the fiftieth is one');
  assert.equal(rarities.filter((r) => r === 3).length, 1);
  assert.deepEqual(page.get('[pityRare, pityLeg]'), [10, 10]);
  page.run('pityRare = 5; pityLeg = 5');
  page.run('Math.random = () => 0.999; rollSpecies()');
  assert.deepEqual(page.get('[pityRare, pityLeg]'), [0, 0], 'a legendary');
});

test('rarity odds over many pulls follow the weights', () => {
  let seed = 12345;
  const lcg = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: lcg });
  const counts = page.get(`(() => { const c = [0, 0, 0, 0];
    for (let i = 0; i < 20000; i++) { pityRare = 0; pityLeg = 0; c[rollSpecies().r] += 1; } return c; })()`);
  const want = [0.6, 0.28, 0.095, 0.025];
  counts.forEach((n, r) => assert.ok(Math.abs(n / 20000 - want[r]) < 0.015, `rarity ${r}: ${n}`));
});

test('a boosted spotlight in its pool; the draw is made only then', () => {
  const r = queued();
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  // x = 70 (rare), then the boost draw 0.1 < 0.15: ember.
  r.q.push(0.7, 0.1);
  assert.equal(page.run('rollSpecies().id'), 'ember');
  // Common: ember is not in the pool, so the next draw picks from the pool.
  r.q.push(0.1, 0.1);
  const id = page.run('rollSpecies().id');
  assert.equal(page.run(`SPECIES.find((s) => s.id === '${id}').r`), 0);
});

test('a pull costs 50; duplicates refund 15 and are never shiny; accessories drop', () => {
  const r = queued(0.9);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  page.run("glim = 100; owned = ['sprout']; accOwned = ['cap']");
  // roll: common, pick index 0 (sprout, owned): a duplicate; no drop.
  r.q.push(0.1, 0, 0.9);
  assert.equal(page.run('doPull()'), true);
  assert.deepEqual(page.get('[glim, owned, pullAnim.isNew, pullAnim.shiny, stats.pulls]'), [65, ['sprout'], false, false, 1]);
  assert.equal(page.run('doPull()'), false, 'refused while the reveal is open');
  page.run('pullAnim = null');
  // A new common, shiny (0.05 < 0.08), and a drop (0.1 < 0.18) of the first locked accessory.
  r.q.push(0.1, 0.99, 0.05, 0.1, 0);
  page.run('doPull()');
  assert.deepEqual(page.get('[pullAnim.isNew, pullAnim.shiny, pullAnim.acc, accOwned, stats.shiny, glim]'),
    [true, true, 'specs', ['cap', 'specs'], 1, 15]);
  page.run('pullAnim = null');
  assert.equal(page.run('doPull()'), false, 'glim short');
});

test('a ten-pull costs 500, holds one rare-or-better among ten commons, refunds duplicates', () => {
  const r = queued(0.1);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  page.run("glim = 500; owned = ['sprout']; accOwned = ACCS.map((a) => a.id)");
  assert.equal(page.run('doPull10()'), true);
  const sheet = page.get('pullResults');
  const rs = page.get(`pullResults.list.map((p) => SPECIES[p.idx].r)`);
  assert.equal(rs.filter((x) => x >= 1).length, 1, 'exactly one after the guarantee');
  const dups = sheet.list.filter((p) => !p.isNew).length;
  assert.equal(sheet.refunded, 15 * dups);
  assert.equal(page.run('glim'), 15 * dups);
  assert.deepEqual(page.get('[stats.pulls, pityRare, pityLeg]'), [10, 10, 10], 'the replacement leaves the counters');
  assert.equal(page.run('doPull10()'), false, 'refused while the sheet is open');
});

test('hybrids: names, mixed colours, rarity, and never legendary', () => {
  const r = queued(0.2);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  assert.equal(page.run("mixHex('#000000', '#010101')"), '#010101');
  assert.equal(page.run("mixHex('#FF0000', '#00ff10')"), '#808008');
  const names = page.get(`[['sprout', 'berry'], ['tide', 'ember']].map(([a, b]) =>
    makeHybrid(SPECIES.find((s) => s.id === a), SPECIES.find((s) => s.id === b)).name)`);
  assert.deepEqual(names, ['Sprrry', 'Dropber']);
  const legends = page.get('SPECIES.filter((s) => s.r === 3).slice(0, 2).map((s) => SPECIES.indexOf(s))');
  r.rest(0.05);
  assert.equal(page.run(`makeHybrid(SPECIES[${legends[0]}], SPECIES[${legends[1]}]).r`), 2, 'two legendaries: epic');
  assert.equal(page.run('makeHybrid(SPECIES[0], SPECIES[1]).r'), 1, 'two commons bump to rare at 0.05');
  r.rest(0.5);
  const child = page.get('makeHybrid(SPECIES[0], SPECIES[3])');
  assert.deepEqual([child.id, child.r, child.kr, child.pal.e, child.bornAt], ['hyb4', 1, 'LOVES GLIM', '#23332c', NOW]);
});

test('breeding: cost, the 5 h cooldown across a restart, baby and nursery, the cap', async () => {
  const r = queued(0.5);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  page.run("glim = 100; owned = ['sprout', 'berry']; breedSel = [0, 1]; breedMode = true");
  assert.equal(page.run('doBreed()'), true);
  assert.deepEqual(page.get('[glim, owned, breedSel, breedMode, stats.breeds, breedReadyAt, pullAnim.egg, nurseryOpen]'),
    [80, ['sprout', 'berry', 'hyb0'], [], false, 1, NOW + 18000000, true, true]);
  assert.equal(page.run('isBaby(SPECIES[SPECIES.length - 1])'), true);
  page.run('pullAnim = null; breedSel = [0, 1]');
  assert.equal(page.run('doBreed()'), false, 'within 5 h');
  page.setWall(NOW + 18000000);
  assert.equal(page.run('doBreed()'), true, 'after the cooldown');

  const restarted = loadPage({ until: 'main.js', wallNow: NOW + 3600000,
    answers: { load_state: JSON.stringify({ breedReadyAt: NOW + 18000000, glim: 100, owned: ['sprout', 'berry'] }) } });
  restarted.run('loadProfile()');
  await restarted.flush();
  restarted.run('breedSel = [0, 1]');
  assert.equal(restarted.run('doBreed()'), false, 'the cooldown survives a restart');

  page.run(`pullAnim = null; glim = 100; breedReadyAt = 0; breedSel = [0, 1];
    for (let i = 0; SPECIES.filter((s) => s.id.startsWith('hyb')).length < 1000; i++) SPECIES.push({ id: 'hyb' + (100 + i) })`);
  assert.deepEqual(page.get('[canMintHybrid(), doBreed()]'), [false, false], 'a thousand hybrids: breeding refuses');
  page.run('hybSeq = Number.MAX_SAFE_INTEGER; SPECIES.length = 62');
  assert.equal(page.run('canMintHybrid()'), false, 'the counter exhausted');
});

test('shiny children of a shiny parent at 15%, never of two plain parents', () => {
  const r = queued(0.5);
  const page = loadPage({ until: 'main.js', wallNow: NOW, random: r });
  const breed = (shinyA, shinyDraw) => {
    page.run(`pullAnim = null; glim = 100; breedReadyAt = 0; breedSel = [0, 1]; shinyOwned = ${shinyA ? '{ sprout: true }' : '{}'}`);
    // Seven draws of the child's looks and its room phase come first.
    r.q.push(...Array(8).fill(0.5), shinyDraw);
    page.run('doBreed()');
    return page.run('pullAnim.shiny');
  };
  assert.equal(breed(true, 0.1), true);
  assert.equal(breed(true, 0.2), false);
  assert.equal(breed(false, 0.01), false);
});
