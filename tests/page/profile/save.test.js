'use strict';
// The saved profile: the round trip, each key's sanitizer, the load's
// failures and the blocked save, and the autosave.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');
const { NOW, MAX, fixture, loaded, saved } = require('./helper');

const KEYS = ['ver', 'xp', 'x', 'glim', 'owned', 'active', 'pityRare', 'pityLeg', 'hybSeq', 'accOwned', 'accEquip',
  'breedReadyAt', 'muted', 'vol', 'sizeMul', 'seen', 'savedAt', 'reduceMotion', 'treatKind', 'stats', 'volStep', 'pomo',
  'dexMile', 'lastDaily', 'dailyStreak', 'lastWeekly', 'pomoFocusMin', 'pomoBreakMin', 'panelPos', 'petHome',
  'weatherOn', 'bootOn', 'lastSelfie', 'hints', 'props', 'bond', 'lastEgg', 'fab', 'names', 'shiny', 'moras', 'hybrids'];

const plain = (v) => JSON.parse(JSON.stringify(v));

test('a rich profile survives load and save unchanged except its save time', async () => {
  const page = await loaded(fixture());
  assert.equal(page.run('saveReady'), true);
  const out = await saved(page);
  assert.deepEqual(Object.keys(out), KEYS, 'every key, in the written order');
  assert.equal(out.savedAt, NOW);
  const want = plain(fixture());
  want.savedAt = NOW;
  assert.deepEqual(out, want);
  assert.equal(page.run('SPECIES.length'), 64, 'the two hybrids joined the catalogue');
  assert.equal(page.run('slotPh.length'), 64, 'and got a room phase each');
});

// [what, key, saved value (or raw JSON text), patch of what the next save writes]
const BAD = [
  ['glim negative', 'glim', -5, { glim: 500 }],
  ['glim infinite', 'glim', { raw: '1e999' }, { glim: 500 }],
  ['glim huge', 'glim', 1e300, { glim: MAX }],
  ['glim as text', 'glim', '100', { glim: 500 }],
  ['xp as text', 'xp', '5', { xp: 0 }],
  ['x not finite: the start spot', 'x', 'left', { x: 640 }],
  ['x off the window', 'x', 99999, { x: 1220 }],
  ['owned: duplicates and unknown ids', 'owned', ['sprout', 'sprout', 'nosuch', 7, 'berry', 'tide', 'hyb0', 'hyb3'], {}],
  ['active unknown', 'active', 'nosuch', { active: 'sprout' }],
  ['active not owned', 'active', 'pebble', { active: 'sprout' }],
  ['pity counters above their caps', 'pityRare', 99, { pityRare: 12 }],
  ['pity negative', 'pityLeg', -1, { pityLeg: 0 }],
  ['saved hybSeq is not read', 'hybSeq', 77, { hybSeq: 4 }],
  ['accOwned not an array', 'accOwned', 'crown', { accOwned: ['cap'], accEquip: {} }],
  ['accOwned: unknown and repeated', 'accOwned', ['cap', 'crown', 'crown', 'zzz', 'wings'], {}],
  ['accEquip: not owned accessory or species', 'accEquip', { tide: 'specs', nosuch: 'cap', pebble: 'cap', berry: 'cap' }, { accEquip: { berry: 'cap' } }],
  ['breedReadyAt too far ahead', 'breedReadyAt', NOW + 36000000, { breedReadyAt: NOW + 18000000 }],
  ['breedReadyAt as text', 'breedReadyAt', 'soon', { breedReadyAt: 0 }],
  ['sizeMul off the steps', 'sizeMul', 1.1, { sizeMul: 1 }],
  ['seen as text', 'seen', 'true', { seen: false }],
  ['reduceMotion as 1', 'reduceMotion', 1, { reduceMotion: false }],
  ['treatKind too high', 'treatKind', 7, { treatKind: 3 }],
  ['treatKind fractional', 'treatKind', 1.9, { treatKind: 1 }],
  ['stats of wrong types', 'stats', { pulls: '5', breeds: -1, shiny: 2.7, treats: 1e300, plays: 4, focusSec: 1.25 },
    { stats: { pulls: 0, breeds: 0, shiny: 2, treats: MAX, plays: 4, focusSec: 1.25 } }],
  ['stats an array', 'stats', [1, 2], { stats: { pulls: 0, breeds: 0, shiny: 0, treats: 0, plays: 0, focusSec: 0 } }],
  ['dexMile too high', 'dexMile', 9, { dexMile: 7 }],
  ['pomoFocusMin off the list', 'pomoFocusMin', 26, { pomoFocusMin: 25 }],
  ['pomoBreakMin off the list', 'pomoBreakMin', 7, { pomoBreakMin: 5 }],
  ['panelPos of another resolution', 'panelPos', { _res: '1920x1080', ranch: { x: 1, y: 2 } }, { panelPos: {} }],
  ['panelPos out of the window', 'panelPos', { _res: '1280x720', ranch: { x: 5000, y: -3.4 }, card: 'x', nursery: { x: 1.6, y: 2 } },
    { panelPos: { _res: '1280x720', ranch: { x: 1280, y: 0 }, nursery: { x: 2, y: 2 } } }],
  ['petHome as text', 'petHome', 'yes', { petHome: false }],
  ['weatherOn as the text false', 'weatherOn', 'false', { weatherOn: false }],
  ['weatherOn absent', 'weatherOn', undefined, { weatherOn: true }],
  ['bootOn as 1', 'bootOn', 1, { bootOn: false }],
  ['lastSelfie unpadded', 'lastSelfie', '2026-1-5', { lastSelfie: '' }],
  ['hints with unknown ids and values', 'hints', { swish: 1, poke: '1', nope: 1, ball: true }, { hints: { swish: 1, ball: 1 } }],
  ['hints an array', 'hints', ['swish'], { hints: {} }],
  ['bond of wrong values and species', 'bond', { tide: -1, sprout: 3.7, pebble: 5, berry: 1e300 }, { bond: { sprout: 3, berry: MAX } }],
  ['lastEgg unpadded is kept', 'lastEgg', '2026-1-5', { lastEgg: '2026-1-5' }],
  ['lastEgg as a word', 'lastEgg', 'yesterday', { lastEgg: '' }],
  ['fab at its default spot', 'fab', [null, null], { fab: [null, null] }],
  ['fab far off', 'fab', [-9500, 10], { fab: [null, null] }],
  ['fab outside the work area', 'fab', [5000, -50], { fab: [1256, 24] }],
  ['fab of three numbers', 'fab', [1, 2, 3], { fab: [null, null] }],
  ['names: cleaned, bad and not owned', 'names', { berry: '  big   bob  ', tide: 'bob!', pebble: 'X', sprout: 'a name too long' },
    { names: { berry: 'BIG BOB', sprout: 'A NAME TOO' } }],
  ['shiny: true or 1 only', 'shiny', { tide: 1, berry: 'yes', pebble: true }, { shiny: { tide: true } }],
];

test('a bad saved key takes its default and the others stay', async () => {
  for (const [what, key, value, patch] of BAD) {
    const save = fixture();
    let text;
    if (value === undefined) {
      delete save[key];
      text = JSON.stringify(save);
    } else if (value && value.raw) {
      save[key] = '@RAW@';
      text = JSON.stringify(save).replace('"@RAW@"', value.raw);
    } else {
      save[key] = value;
      text = JSON.stringify(save);
    }
    const page = await loaded(text);
    assert.equal(page.run('saveReady'), true, what);
    const want = { ...plain(fixture()), savedAt: NOW, ...patch };
    assert.deepEqual(await saved(page), want, what);
  }
});

test('collections: the first 4096 elements are examined', async () => {
  const save = fixture();
  save.owned = ['sprout', ...Array(4095).fill('nosuch'), 'berry', 'tide'];
  save.bond = Object.fromEntries([...Array(4096).keys()].map((i) => ['k' + i, 1]).concat([['sprout', 9]]));
  const page = await loaded(save);
  assert.deepEqual(page.get('[owned, active, bond, accEquip, customNames, shinyOwned]'),
    [['sprout'], 0, {}, {}, {}, {}], 'ids past the scan drop out, with everything that named them');
});

test('hybrids: ids, palettes, names, pixels and the cap on restored hybrids', async () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW });
  const base = { id: 'hyb1', name: 'Sprrry', r: 1, shape: 'round', pal: {}, top: [] };
  const cases = [
    // [what, record, expected fields or null]
    ['leading zeros', { ...base, id: 'hyb007' }, null],
    ['a sign', { ...base, id: 'hyb-1' }, null],
    ['a base id', { ...base, id: 'sprout' }, null],
    ['past the exact integers', { ...base, id: 'hyb9007199254740991' }, null],
    ['hyb0 is valid', { ...base, id: 'hyb0' }, { id: 'hyb0' }],
    ['an array', [base], null],
    ['a palette that is not an object', { ...base, pal: 'red' }, { pal: { o: '#5c4632', b: '#a8845c', l: '#f7ecd7', s: '#8a6b4a', e: '#23332c', w: '#ffffff', m: '#23332c', k: '#8a6b4a' } }],
    ['bad colours', { ...base, pal: { o: '#12345', b: '#ABCDEF', l: 7 } }, { pal: { o: '#5c4632', b: '#ABCDEF', l: '#f7ecd7', s: '#8a6b4a', e: '#23332c', w: '#ffffff', m: '#23332c', k: '#8a6b4a' } }],
    ['name with spaces', { ...base, name: '  Big    Blob  ' }, { name: 'Big Blob' }],
    ['name with punctuation', { ...base, name: 'Blob!' }, { name: 'Hybrid' }],
    ['name cut at 16', { ...base, name: 'Abcdefghijklmnopqrst' }, { name: 'Abcdefghijklmnop' }],
    ['rarity', { ...base, r: 3.9 }, { r: 2 }],
    ['rarity not finite', { ...base, r: 'x' }, { r: 0 }],
    ['unknown shape', { ...base, shape: 'star' }, { shape: 'round' }],
    ['unknown optional fields', { ...base, trait: 'fly', mv: 'walk', sig: 'nope', ps: 'toString', kr: 'EATS' }, { mv: 'walk', trait: undefined, sig: undefined, ps: undefined, kr: undefined }],
    ['pixels', { ...base, top: [[0, 0, 'o', 'extra'], [36, 0, 'o'], [1.5, 0, 'o'], [1, 25, 'z'], [35, 25, 'd'], 'x'] }, { top: [[0, 0, 'o'], [35, 25, 'd']] }],
    ['bornAt in the future', { ...base, bornAt: NOW + 5000 }, { bornAt: NOW }],
  ];
  for (const [what, rec, want] of cases) {
    const got = page.get(`sanitizeSavedHybrid(${JSON.stringify(rec)}, new Set(SPECIES.map((s) => s.id)))`);
    if (want === null) assert.equal(got, null, what);
    else for (const [k, v] of Object.entries(want)) assert.deepEqual(got[k], v, `${what}: ${k}`);
  }
  assert.equal(page.run('(() => { const s = new Set(); sanitizeSavedHybrid({ id: "hyb3" }, s); return sanitizeSavedHybrid({ id: "hyb3" }, s); })()'), null, 'a repeated id');

  const many = await loaded({ hybrids: [...Array(1001).keys()].map((i) => ({ id: 'hyb' + i })), savedAt: NOW - 60000 });
  assert.deepEqual(many.get('[SPECIES.length, hybSeq, canMintHybrid()]'), [62 + 1000, 1000, false],
    'a thousand restored: breeding refuses, so no hybrid is bred that the next load would drop');
  const two = await loaded({ hybrids: [{ id: 'hyb12' }, { id: 'hyb0' }], hybSeq: 3 });
  assert.deepEqual(two.get('[hybSeq, canMintHybrid()]'), [13, true], 'the next number follows the highest restored id');
});

test('older save forms: volume steps, the mute flag, unpadded day keys, legacy week keys', async () => {
  const cases = [
    // [save, expression, expected]
    [{ volStep: 2 }, '[vol, volStep, muted]', [0.3, 2, false]],
    [{ muted: true }, '[vol, volStep, muted]', [0, 3, true]],
    [{ muted: true, vol: 0.5 }, '[vol, volStep, muted]', [0.5, 2, false]],
    [{ vol: 7, volStep: 0 }, '[vol, volStep, muted]', [1, 0, false]],
    [{ vol: 0.0005 }, '[vol, volStep, muted]', [0.0005, 3, true]],
    [{ savedAt: NOW - 60000, lastDaily: '2026-12-14', dailyStreak: 3, lastWeekly: '2026-W51' }, '[glim, lastDaily, dailyStreak]', [500, '2026-12-14', 3]],
    [{ savedAt: NOW - 60000, lastDaily: '2026-12-7', dailyStreak: 3, lastWeekly: '2026-W51' }, '[glim, lastDaily, dailyStreak]', [510, '2026-12-14', 1]],
    [{ savedAt: NOW - 60000, lastDaily: '2026-12-13', dailyStreak: 3, lastWeekly: '2026W51' }, '[glim, lastWeekly, dailyStreak]', [519, '2026-W51', 4]],
  ];
  for (const [save, expr, want] of cases) {
    const page = await loaded(save);
    assert.deepEqual(page.get(expr), want, JSON.stringify(save));
  }
  const page = await loaded({ volStep: 2 });
  const out = await saved(page);
  assert.deepEqual([out.vol, out.volStep, out.muted], [0.3, 2, false], 'written back coherent');
});

test('a failed load blocks every save and shows LOAD FAILED', async () => {
  const cases = [['[]'], ['5'], [42], ['{"glim": 5'], [null], [() => { throw 'store unreachable'; }]];
  for (const [reply] of cases) {
    const page = await loaded(reply);
    assert.equal(page.run('saveReady'), false, String(reply));
    assert.deepEqual(page.get('bangs.map((b) => b.t)'), ['LOAD FAILED'], String(reply));
    const err = await page.run('persist().then(() => "saved", (e) => String(e))');
    assert.equal(err, 'save blocked until state load succeeds');
    assert.equal(page.run('dirty'), true);
    assert.equal(page.callsOf('save_state').length, 0, 'the stored profile is never touched');
  }
  assert.throws(() => loadPage({ until: 'main.js' }).run('parseLoadedState("[1]")'), /state response root is not an object/);
  assert.throws(() => loadPage({ until: 'main.js' }).run('parseLoadedState(7)'), /state response is not text/);
});

test('a failing restore step fails the load; a failing start step is reported and the load goes on', async () => {
  const restore = loadPage({ until: 'main.js', wallNow: NOW, answers: { load_state: JSON.stringify(fixture()) } });
  restore.run('sanitizeBond = () => { throw new Error("bad bond"); }; loadProfile()');
  await restore.flush();
  assert.equal(restore.run('saveReady'), false);
  assert.equal(restore.run('glim'), 777, 'values applied before the failure stay in memory');

  const start = loadPage({ until: 'main.js', wallNow: NOW, answers: { load_state: JSON.stringify(fixture()) } });
  start.run(`weatherBootProbeWaiting = false; pollWeather = () => { throw new Error('no network'); };
    requestAutostart = () => { throw new Error('no login item'); }; loadProfile()`);
  await start.flush();
  assert.equal(start.run('saveReady'), true);
  assert.deepEqual(start.callsOf('log_crash').map((a) => a.msg), ['LOAD-STEP weather no network', 'LOAD-STEP boot no login item']);
  assert.deepEqual(start.get('[bond, fabX, fabY]'), [{ tide: 50, sprout: 3 }, 500, 300], 'the steps after them ran');
});

test('a fresh profile: defaults, no payouts, and a save within 5 s', async () => {
  for (const reply of ['{}', 'null']) {
    // Fixed draws: the pet lives through the watchdog's frames, and a landing
    // of a random hop would mark the save dirty in some runs.
    const page = loadPage({ wallNow: NOW, answers: { load_state: reply }, random: () => 0.5 });
    await page.flush();
    assert.deepEqual(page.get('[saveReady, glim, owned, accOwned, lastDaily, lastWeekly, dailyStreak, dirty]'),
      [true, 500, ['sprout'], ['cap'], '2026-12-14', '2026-W51', 0, true], reply);
    page.advance(5000);
    await page.flush();
    assert.equal(page.callsOf('save_state').length, 1, reply);
    assert.equal(page.run('dirty'), false);
    page.advance(5000);
    await page.flush();
    assert.equal(page.callsOf('save_state').length, 1, 'nothing changed: no second save');
  }
  const kept = await loaded({ dailyStreak: 5, lastDaily: '2026-12-13' });
  assert.deepEqual(kept.get('[glim, dailyStreak]'), [500, 5], 'no save time: no stipend, the streak is kept');
});

test('a refused save stays dirty and is retried at the next tick', async () => {
  const page = loadPage({ wallNow: NOW, answers: { load_state: '{}', save_state: () => { throw 'disk full'; } } });
  await page.flush();
  page.advance(5000);
  await page.flush();
  assert.equal(page.run('dirty'), true);
  page.answer('save_state', 'ok');
  page.advance(5000);
  await page.flush();
  assert.deepEqual([page.callsOf('save_state').length, page.run('dirty')], [2, false]);
  page.run('glim = 1; dirty = true');
  const reply = await page.run('persist()');
  assert.equal(reply, 'ok', 'persist settles with the native reply');
});

test('offline credit: one glim per 10 minutes away, at most 20, with the away report', async () => {
  const cases = [[95, 9], [600, 20], [9, 0]];
  for (const [mins, credit] of cases) {
    const page = await loaded({ savedAt: NOW - mins * 60000, lastDaily: '2026-12-14', lastWeekly: '2026-W51' });
    assert.equal(page.run('glim'), 500 + credit, `${mins} min`);
    const report = page.get('awayReport');
    if (credit) assert.deepEqual(report, { mins, gems: credit, until: 9000 });
    else assert.equal(report, null);
  }
});

test('props go onto the nearest platform, clamped onto it; moras keep at most three', async () => {
  const page = loadPage({ until: 'main.js', wallNow: NOW, width: 1280, height: 720 });
  page.run(`runtimePlats = [{ x: 100, y: 400, w: 200 }]; rebuildPlatforms(); windowPlatsSeen = true;
    applySaveState({ props: { bowl: { x: 280, y: 410, fill: 9 }, mat: { x: 1270, y: 700 }, box: { x: '1', y: 2 } } })`);
  assert.deepEqual(page.get('[bowl.x, bowl.y, bowl.fill, bowl.plat === runtimePlats[0], mat.x, mat.y, box]'),
    [270, 400, 3, true, 1248, 720, null]);
  page.run(`owned = ['sprout', 'berry', 'tide', 'pebble', 'ember']`);
  assert.deepEqual(page.get(`sanitizeSavedMoras(['nosuch', 'berry', 'berry', 'sprout', 'tide', 'pebble', 'ember'])`),
    ['berry', 'sprout', 'tide']);
});

test('an active species that is not owned falls back to the first owned one', async () => {
  const page = await loaded({ owned: ['berry', 'tide'], active: 'pebble' });
  assert.equal(page.run('SPECIES[active].id'), 'berry');
});
