'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, run, json } = require('../render/helper.js');

const FILES = ['catalogue/tables_data.js', 'catalogue/species_data.js', 'catalogue/flavor_data.js',
  'catalogue/catalogue.js', 'render/font_data.js'];
const ctx = loadScripts(FILES);
const SPECIES = json(ctx, 'SPECIES');

function count(pred) {
  return SPECIES.filter(pred).length;
}

test('the base catalogue matches its published totals', () => {
  assert.equal(SPECIES.length, 62);
  assert.deepEqual([0, 1, 2, 3].map((r) => count((s) => s.r === r)), [16, 19, 16, 11]);
  const shapes = {};
  for (const s of SPECIES) shapes[s.shape] = (shapes[s.shape] || 0) + 1;
  assert.deepEqual(shapes, { round: 32, tall: 11, flat: 11, square: 4, puddle: 4 });
  assert.equal(count((s) => s.trait), 31);
  assert.equal(count((s) => s.mv), 18);
  assert.equal(count((s) => s.sig), 27);
  assert.equal(count((s) => s.kr), 5);
  assert.equal(count((s) => s.season), 4);
});

test('epic and legendary species have a signature, commons and rares none', () => {
  for (const s of SPECIES) assert.equal(Boolean(s.sig), s.r >= 2, s.id);
});

test('rows sit at their catalogue index with their columns', () => {
  const rows = [
    [0, { id: 'sprout', name: 'Sprout', r: 0, shape: 'round', kr: 'SNACKS ON GLIM', ps: 'bouncy' }],
    [3, { id: 'tide', name: 'Droplet', r: 1, shape: 'tall', trait: 'drip', ps: 'calm' }],
    [21, { id: 'cliff', name: 'Cliff', r: 3, shape: 'flat', trait: 'climb', mv: 'walk', sig: 'landslide', ps: 'calm' }],
    [22, { id: 'bites', name: 'Bites', r: 3, shape: 'round', trait: 'chomp', mv: 'scurry', sig: 'frenzy', kr: 'EATS GLIM WHOLE', ps: 'hyper' }],
    [51, { id: 'yule', name: 'Yule', r: 2, shape: 'round', trait: 'glint', sig: 'jingle', season: 'winter', ps: 'calm' }],
    [54, { id: 'spidr', name: 'Webby', r: 3, shape: 'round', trait: 'web', mv: 'scurry', sig: 'webshot', ps: 'bold' }],
    [61, { id: 'frog', name: 'Hops', r: 2, shape: 'flat', trait: 'drip', mv: 'hop', sig: 'ribbit', ps: 'bouncy' }],
  ];
  for (const [i, want] of rows) {
    const { pal, top, ...cols } = SPECIES[i];
    assert.deepEqual(cols, want, 'index ' + i);
  }
  assert.deepEqual(SPECIES[0].pal, { o: '#35704f', b: '#6fdca0', l: '#a9f0cb', s: '#4cb07e',
    e: '#23332c', w: '#ffffff', m: '#23332c', k: '#ff9fb0' });
  assert.deepEqual(SPECIES[61].top, [[13, 0, 'b'], [23, 0, 'b'], [13, 1, 'e'], [23, 1, 'e']]);
  assert.equal(SPECIES[7].top.length, 38);
});

test('ids, keys, palettes and decoration pixels are well formed', () => {
  const keys = (name) => Object.keys(json(ctx, name));
  const ids = new Set();
  for (const s of SPECIES) {
    assert.match(s.id, /^[a-z]+$/);
    assert.ok(!ids.has(s.id), 'duplicate id ' + s.id);
    ids.add(s.id);
    assert.ok(['round', 'tall', 'flat', 'square', 'puddle'].includes(s.shape), s.id);
    if (s.trait) assert.ok(keys('TRAIT_INFO').includes(s.trait), s.id);
    if (s.mv) assert.ok(keys('MV_INFO').includes(s.mv), s.id);
    if (s.sig) assert.ok(keys('SIG_INFO').includes(s.sig), s.id);
    if (s.season) assert.ok(keys('SEASONS').includes(s.season), s.id);
    assert.ok(keys('PSYCH').includes(s.ps), s.id);
    assert.deepEqual(Object.keys(s.pal), ['o', 'b', 'l', 's', 'e', 'w', 'm', 'k'], s.id);
    for (const v of Object.values(s.pal)) assert.match(v, /^#[0-9a-f]{6}$/, s.id);
    const cells = new Set();
    for (const [x, y, code] of s.top) {
      assert.ok(Number.isInteger(x) && x >= 0 && x < 36 && Number.isInteger(y) && y >= 0 && y < 26, s.id);
      assert.match(code, /^[a-z]$/, s.id);
      assert.ok(!cells.has(x + ',' + y), s.id + ' stamps a cell twice');
      cells.add(x + ',' + y);
    }
  }
  assert.deepEqual(keys('PSY_ASSIGN'), SPECIES.map((s) => s.id));
  assert.deepEqual(keys('PSY_INFO'), keys('PSYCH'));
  assert.equal(keys('TRAIT_INFO').length, 10);
  assert.equal(keys('SIG_INFO').length, 27);
  assert.equal(new Set(SPECIES.filter((s) => s.sig).map((s) => s.sig)).size, 27);
});

test('lore texts: one per species then hyb, two lines each, in the font', () => {
  const FLAVOR = json(ctx, 'FLAVOR');
  const FONT = json(ctx, 'FONT');
  assert.deepEqual(Object.keys(FLAVOR), [...SPECIES.map((s) => s.id), 'hyb']);
  for (const [id, text] of Object.entries(FLAVOR)) {
    const lines = text.split('|');
    assert.equal(lines.length, 2, id);
    for (const line of lines) {
      assert.ok(line.trim().length > 0, id);
      // the card wraps each line in quotes and centres it on a 380-px card at scale 1
      assert.ok(line.length <= 28, id + ' line too long');
      for (const ch of line) assert.ok(ch in FONT && ch === ch.toUpperCase(), id + ' uses ' + JSON.stringify(ch));
    }
  }
  for (const [id, text] of [['pebble', 'A ROCK THAT DREAMS|OF BEING A BOULDER'],
    ['stella', 'FELL OFF A CONSTELLATION|STILL GETS FAN MAIL'],
    ['pinata', 'FULL OF SURPRISES|DO NOT SHAKE (DO SHAKE)'],
    ['hyb', 'BORN RIGHT ON THIS DESKTOP|ONE OF A KIND']]) {
    assert.equal(FLAVOR[id], text);
  }
});

test('the small tables hold their values', () => {
  assert.deepEqual(json(ctx, 'RARITY_COLOR'), ['#a8845c', '#4a90c4', '#a86bd9', '#eec23f']);
  assert.deepEqual(json(ctx, 'RARITY_NAME'), ['COMMON', 'RARE', 'EPIC', 'LEGEND']);
  assert.equal(run(ctx, 'APP_VER'), '0.3.1');
  assert.deepEqual(json(ctx, 'PSYCH.shy'), { pace: 1.1, spd: 0.9, follow: 0.4, sleep: 1, startle: 0.5, flee: true });
  assert.deepEqual(json(ctx, 'PSYCH.hyper'), { pace: 0.55, spd: 1.35, follow: 1.2, sleep: 1.4, startle: 1.4 });
  assert.deepEqual(json(ctx, 'SILH'), { o: '#2a2f35', b: '#3a4048', l: '#454c55', s: '#31373f',
    e: '#22262b', w: '#22262b', m: '#22262b', k: '#22262b' });
});

test('season windows, including the one that wraps the year end', () => {
  const cases = [
    ['winter', 11, 18, true], ['winter', 11, 31, true], ['winter', 0, 1, true], ['winter', 0, 5, true],
    ['winter', 0, 6, false], ['winter', 11, 17, false],
    ['halloween', 9, 24, true], ['halloween', 10, 3, true], ['halloween', 10, 4, false], ['halloween', 9, 23, false],
    ['spring', 3, 30, true], ['spring', 4, 1, false], ['spring', 2, 31, false],
    ['rainy', 5, 15, true], ['rainy', 6, 15, true], ['rainy', 5, 14, false], ['rainy', 6, 16, false],
    [undefined, 6, 1, true], ['nosuchseason', 6, 1, false],
  ];
  for (const [season, month, day, open] of cases) {
    const at = new Date(2026, month, day, 12, 0, 0).getTime();
    run(ctx, `Date.now = () => ${at};`);
    assert.equal(run(ctx, `seasonOpen(${JSON.stringify(season === undefined ? {} : { season })})`), open,
      `${season} on ${month}/${day}`);
  }
  run(ctx, 'Date.now = () => new Date(2026, 6, 1).getTime();');
  assert.equal(run(ctx, 'seasonOpen(SPECIES[50])'), false);
  assert.equal(run(ctx, 'seasonOpen(SPECIES[53])'), true);
});
