'use strict';
// The status card: its mood and status texts, placement on the screen, its
// presses with the gear picker's pages, and the marker under its subject.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts } = require('./helper');

const T = 100000;
const cardPage = (setup = '') => {
  const page = panelPage({ n: 4, pageNow: T });
  page.run(`petHome = false; petX = 640; petY = 720; moras.push({ sp: 2, x: 300, y: 720, fly: false, walkT: null, ph: 0 });
    ${setup}; sfxLog = []`);
  return page;
};

test('the pet mood and status, first that holds', () => {
  const moods = [
    ['annoyedUntil = T + 1; dizzyUntil = T + 1', 'ANNOYED'], ['dizzyUntil = T + 1', 'DIZZY'],
    ["state = 'sleeping'; munchUntil = T + 1", 'SLEEPY'], ['munchUntil = T + 1', 'EATING'], ['shockUntil = T + 1', 'STARTLED'],
    ['petUntil = T + 1', 'PAMPERED'], ['contentUntil = T + 1', 'HAPPY'], ['begUntil = T + 1', 'NEEDY'],
    ['energy = 0.8', 'PLAYFUL'], ['energy = 0.2', 'LAZY'], ['energy = 0.5; contentUntil = T', 'CONTENT'],
  ];
  const statuses = [
    ['held = true; boxHide = T + 1', 'BEING HELD'], ['boxHide = T + 1', 'HIDING'], ['webbing = true', 'SWINGING'],
    ['climbing = true', 'CLIMBING'], ["state = 'sleeping'", 'NAPPING'], ['cushionNap = T + 1; flying = true', 'NAPPING'],
    ['flying = true', 'AIRBORNE'], ['danceT0 = T - 1000; sigT0 = T', 'DANCING'], ['danceT0 = T - 1800', 'IDLE'],
    ['sigT0 = T', 'SHOWING OFF'], ['spinT0 = T', 'SHOWING OFF'], ['huntT0 = T; huntPounce = true', 'POUNCING!'],
    ['huntT0 = T', 'STALKING'], ['begUntil = T + 1', 'BEGGING'], ['treatAim = true; curX = 5', 'EYEBALLING'],
    ['treatAim = true; curX = -9999', 'IDLE'], ['walkTarget = 10', 'WANDERING'], ['hopTarget = 10', 'WANDERING'], ['', 'IDLE'],
  ];
  for (const [table, read] of [[moods, 'cardMood'], [statuses, 'cardStatus']]) {
    for (const [setup, want] of table) {
      const page = cardPage(`T = ${T}; ${setup}`);
      assert.equal(page.run(`${read}('pet', performance.now())`), want, setup);
    }
  }
});

test('the companion mood and status, first that holds', () => {
  const moods = [
    ["faceId = 'love'", 'IN LOVE'], ["faceId = 'laugh'", 'LAUGHING'], ["faceId = 'happy'", 'HAPPY'], ["faceId = 'shock'", 'STARTLED'],
    ["faceId = 'grumpy'", 'GRUMPY'], ["faceId = 'dizzy'", 'DIZZY'], ["faceId = 'wink'", 'HAPPY'],
    ["faceId = 'love'; p.faceT = T", 'CONTENT'],
  ];
  const statuses = [
    ['hideUntil = T + 1; moraHeld = p', 'BEING HELD'], ['hideUntil = T + 1', 'HIDING'], ['restUntil = T + 1', 'NAPPING'],
    ['web = T + 1', 'SWINGING'], ['stackOn = { sp: 3 }', 'RIDING DROPLET'], ['tag = { it: true }', 'PLAYING TAG'],
    ['tag = { it: false }', 'FLEEING!'], ['sigT = T + 1', 'SHOWING OFF'], ["propGoal = { kind: 'find' }", 'FORAGING'],
    ["propGoal = { kind: 'deliver' }", 'DELIVERING'], ['settleUntil = T + 1; p.sitMate = {}', 'MORA TIME'],
    ['settleUntil = T + 1', 'CHILLING'], ['fly = true', 'AIRBORNE'], ['walkT = 40', 'WANDERING'], ['ph = 1', 'IDLE'],
  ];
  for (const [table, read] of [[moods, 'cardMood'], [statuses, 'cardStatus']]) {
    for (const [setup, want] of table) {
      const page = cardPage(`T = ${T}; p = moras[0]; p.faceT = T + 1; p.${setup}`);
      assert.equal(page.run(`${read}(p, performance.now())`), want, setup);
    }
  }
});

test('the card opens on the screen with its real height; a saved spot wins, clamped', () => {
  // Clamped as 264 x 224, the pet card (274 high) of a pet on the floor ran
  // 26 px past the work area, SEND HOME with it. Its frame adds 3 px a side.
  const page = cardPage();
  page.run("openCard('pet')");
  assert.deepEqual(page.get('[panelSpot.card, kc.height, sfxLog]'), [[704, 720 - 280 - 4], 274, ['pop']]);
  assert.ok(page.run('panelSpot.card[1] + 3 + cardHomeR()[1] + cardHomeR()[3]') <= 716);
  page.run('openCard(moras[0])');
  assert.deepEqual(page.get('[panelSpot.card, kc.height]'), [[364, 720 - 260 - 4], 254]);
  page.run("panelPos = { _res: '1280x720', card: { x: 1280, y: 10 } }; openCard('pet')");
  assert.deepEqual(page.get('panelSpot.card'), [1280 - 270 - 4, 10]);
  page.run('openCard({ sp: 1, x: 0, y: 0 })');
  assert.equal(page.run('cardTarget'), 'pet', 'a companion that is not out opens nothing');
});

test('card presses', () => {
  const H = { pet: 274, mora: 254 };
  const cases = [
    // [what, target, setup, point, read, expected]
    ['close', 'pet', '', [248, 15], '[cardTarget, sfxLog]', [null, ['pop']]],
    ['SEND HOME parks the pet', 'pet', '', [200, H.pet - 20], '[petHome, cardTarget]', [true, null]],
    ['SEND HOME on a parked pet only closes the card', 'pet', 'petHome = true', [200, H.pet - 20],
      '[petHome, cardTarget, sfxLog, bangs.length]', [true, null, [], 0]],
    ['gear cell opens the picker', 'pet', '', [69, 220], '[cardAccModal, cardAccPg]', [true, 0]],
    ['a picker cell equips on the active species', 'pet', "accOwned = ['cap', 'crown']; cardAccModal = true",
      [14 + 38 * 2 + 5, 60], '[accEquip[SPECIES[0].id], cardAccModal]', ['crown', false]],
    ['"none" takes it off', 'pet', "accEquip[SPECIES[0].id] = 'cap'; cardAccModal = true", [20, 60],
      '[hasOwn(accEquip, SPECIES[0].id), dirty]', [false, true]],
    ['above the pager elsewhere closes the picker', 'pet', 'cardAccModal = true', [200, 200], 'cardAccModal', false],
    ['SEND HOME under the picker is swallowed', 'pet', 'cardAccModal = true', [200, H.pet - 20], '[petHome, cardAccModal]', [false, true]],
    ['companion gear goes on its species', 'mora', "accOwned = ['cap']; cardAccModal = true", [14 + 38 + 5, 60],
      'accEquip[SPECIES[2].id]', 'cap'],
    ['companion SEND HOME', 'mora', '', [200, H.mora - 20], '[moras.length, cardTarget]', [0, null]],
    ['title strip drags', 'mora', '', [100, 10], 'panelDrag.key', 'card'],
  ];
  for (const [what, target, setup, [x, y], read, want] of cases) {
    const page = cardPage();
    page.run(`openCard(${target === 'pet' ? "'pet'" : 'moras[0]'}); ${setup}; sfxLog = []; dirty = false`);
    page.run(`cardPress(${x}, ${y}, { button: 0, pointerId: 1, clientX: 0, clientY: 0 })`);
    assert.deepEqual(page.get(read), want, what);
  }
});

test('gear picker pages: 42 cells on the pet card, 36 on a companion card', () => {
  const page = cardPage('accOwned = Array.from({ length: 79 }, (_, k) => "x" + k)');
  for (const [target, per, pages] of [["'pet'", 42, 2], ['moras[0]', 36, 3]]) {
    page.run(`openCard(${target}); cardAccModal = true; drawCard(performance.now())`);
    assert.deepEqual(page.get('[cardAccCells.length, cardPickPages()]'), [per, pages], target);
    const H = page.run('cardKH()');
    page.run(`cardPress(${264 - 15}, ${H - 20}, { button: 0 })`);
    page.run(`cardPress(${264 - 15}, ${H - 20}, { button: 0 })`);
    page.run(`cardPress(${264 - 15}, ${H - 20}, { button: 0 })`);
    assert.equal(page.run('cardAccPg'), pages - 1, 'the arrow stops on the last page');
    const texts = drawnTexts(page, 'drawCard(performance.now())', 'kc').map((t) => t.text);
    assert.ok(texts.includes(pages + '/' + pages), texts.join('|'));
    assert.equal(page.get('cardAccCells.length'), 80 - per * (pages - 1));
    page.run(`cardPress(${264 - 57}, ${H - 20}, { button: 0 })`);
    assert.equal(page.run('cardAccPg'), pages - 2);
  }
});

test('a companion card closes when its companion leaves; the marker follows the subject', () => {
  const page = cardPage();
  page.run('openCard(moras[0]); drawList.length = 0; drawCardMarker(performance.now())');
  const drew = () => page.drawn.filter((o) => o[0] === 'drawImage').length;
  assert.equal(drew(), 2, 'ring and chevron');
  page.run('moras[0].hideUntil = performance.now() + 1000; drawList.length = 0; drawCardMarker(performance.now())');
  assert.equal(drew(), 0, 'hidden in the box: no marker');
  page.run('moras.length = 0; drawCard(performance.now())');
  assert.equal(page.get('cardTarget'), null);
  page.run("openCard('pet'); petHome = true; drawList.length = 0; drawCardMarker(performance.now())");
  assert.equal(drew(), 0, 'a parked pet has no marker');
});
