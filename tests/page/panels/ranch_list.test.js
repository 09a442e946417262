'use strict';
// The ranch's paged list: filters, sorts, babies left out, pages and their
// limits under the arrows and the wheel.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts, pointer } = require('./helper');

const pageText = (page) => drawnTexts(page, 'drawRanch(0)', 'rc').find((t) => /^\d+\/\d+$/.test(t.text) && t.x === 66).text;

test('the list by filter and sort', () => {
  const page = panelPage({ ids: ['sprout', 'tide', 'gold', 'berry'] });
  page.run("shinyOwned = { tide: true }; customNames = { sprout: 'ZED' }");
  const idx = (id) => page.run(`SPECIES.findIndex((s) => s.id === '${id}')`);
  const [sprout, tide, gold, berry] = ['sprout', 'tide', 'gold', 'berry'].map(idx);
  const total = page.run('SPECIES.length');
  const cases = [
    // [filter, sort, expected list or its length, why]
    [1, 0, [sprout, berry, tide, gold], 'OWNED in catalogue order'],
    [1, 1, [gold, tide, sprout, berry], 'RARE: rarity down, then index'],
    [1, 2, [berry, tide, gold, sprout], 'NAME by display name: Berry, Droplet, Goldie, ZED'],
    [3, 0, [tide], 'SHINY'],
    [2, 0, total - 4, 'MISS: everything not owned'],
    [0, 0, total, 'ALL'],
  ];
  for (const [f, s, want, why] of cases) {
    const got = page.get(`filtMode = ${f}; sortMode = ${s}; gridIdx()`);
    if (Array.isArray(want)) assert.deepEqual(got, want, why);
    else assert.equal(got.length, want, why);
  }
});

test('babies stay out of the list; the shop lists only accessories in season', () => {
  const page = panelPage({ ids: ['sprout', 'hyb0', 'hyb1'] });
  page.run(`SPECIES.push({ id: 'hyb0', name: 'Babe', r: 0, shape: 'round', pal: SPECIES[0].pal, top: [], bornAt: Date.now() - 60000 },
    { id: 'hyb1', name: 'Grown', r: 0, shape: 'round', pal: SPECIES[0].pal, top: [], bornAt: Date.now() - 2 * 3600000 })`);
  assert.deepEqual(page.get('gridIdx().map((i) => SPECIES[i].id)'), ['sprout', 'hyb1']);
  page.run('shopMode = true');
  const shop = page.get('pageList().map((i) => ACCS[i].id)');
  assert.equal(shop.length, page.run('ACCS.filter((a) => !a.season).length'), 'no season is open in mid December');
  page.setWall(new Date(2026, 9, 30).getTime());
  assert.ok(page.get('pageList().map((i) => ACCS[i].season)').includes('halloween'));
});

test('the starter alone shows one room on 1/1; 25 owned make three pages, paged to both ends and no further', () => {
  const page = panelPage({ n: 1 });
  page.run('toggleRanch(true)');
  assert.deepEqual(page.get('pageItems()'), [0]);
  assert.equal(pageText(page), '1/1');

  const big = panelPage({ n: 25 });
  big.run('toggleRanch(true); installInput()');
  assert.equal(big.run('pageCount()'), 3);
  const fy = big.run('footerTop()');
  const right = () => pointer(big, 'rc', 'pointerdown', 50, fy + 9);
  const left = () => pointer(big, 'rc', 'pointerdown', 24, fy + 9);
  const wheel = (deltaY) => pointer(big, 'rc', 'wheel', 200, 200, { deltaY });
  right(); right(); right();
  assert.equal(big.run('ranchPage'), 2, 'the arrow stops on the last page');
  assert.equal(pageText(big), '3/3');
  assert.equal(big.run('pageItems().length'), 1);
  wheel(1);
  assert.equal(big.run('ranchPage'), 2, 'so does the wheel');
  wheel(-1); wheel(-1); wheel(-1);
  assert.equal(big.run('ranchPage'), 0, 'and on the first');
  left();
  assert.equal(big.run('ranchPage'), 0);
  // Every wheel event pops, an arrow press only when it moves.
  assert.deepEqual(big.get('sfxLog'), ['pop', 'pop', 'pop', 'pop', 'pop', 'pop']);
});
