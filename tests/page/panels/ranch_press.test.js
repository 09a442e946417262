'use strict';
// Presses on the ranch window in their order of precedence, the right-click,
// the rename keys, and the mended faults of breeding and renaming.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage } = require('./helper');

// The ALL filter over eight owned species: rooms 0..7 owned, 8..11 not.
function ranchPage(setup = '') {
  const page = panelPage({ n: 8, glim: 1000 });
  page.run(`toggleRanch(true); filtMode = 0; active = 0; ${setup}; sfxLog = []`);
  return page;
}
const room = (k) => ({ x: 14 + (k % 4) * 112, y: 46 + Math.floor(k / 4) * 104 });
const at = (k, dx, dy) => [room(k).x + dx, room(k).y + dy];
const FY = 386 - 28 - 2;
const stub = "moras.push({ sp: 2, x: 300, y: 700, fly: false, walkT: null })";

test('presses, first match wins', () => {
  const cases = [
    // [what, setup, point, read, expected]
    ['a press ends a rename, then closes', "nameEdit = { i: 1, buf: 'AB' }", [447, 23], '[nameEdit, ranchOpen]', [null, false]],
    ['the sheet swallows a press on SHOP', 'pullResults = { t0: 0, list: [], refunded: 0 }', [344, 23],
      '[pullResults, shopMode, sfxLog]', [null, false, ['pop']]],
    ['a reveal ignores presses', 'pullAnim = { t0: 0, idx: 0 }', [344, 23], '[shopMode, sfxLog]', [false, []]],
    ['the title strip drags', '', [120, 20], 'panelDrag && panelDrag.key', 'ranch'],
    ['an open bestiary card closes first', 'infoPick = 5', at(3, 50, 50), '[infoPick, active]', [null, 0]],
    ['the picker equips the cell pressed', 'accOwned = ["cap", "crown"]; accPick = 1',
      [Math.round((470 - 150) / 2) + 7 + 34 * 2 + 5, 386 - 10 - 56 + 22 + 5], '[accPick, accEquip[SPECIES[1].id]]', [null, 'crown']],
    ['a press beside the picker only closes it', 'accPick = 1', at(0, 50, 50), '[accPick, active, accEquip]', [null, 0, {}]],
    ['">" pages on', 'filtMode = 0', [50, FY + 9], 'ranchPage', 1],
    ['"<" on the first page does nothing', '', [24, FY + 9], '[ranchPage, sfxLog]', [0, []]],
    ['SORT cycles and goes to page 0', 'ranchPage = 2', [320, FY + 9], '[sortMode, ranchPage]', [1, 0]],
    ['FILT cycles', '', [410, FY + 9], 'filtMode', 1],
    ['the nursery button', '', [190, FY + 9], 'nurseryOpen', true],
    ['SHOP leaves breed mode', 'breedMode = true; breedSel = [1]; ranchPage = 3', [344, 23],
      '[shopMode, breedMode, breedSel, ranchPage]', [true, false, [], 0]],
    ['a shop cell buys what is affordable', 'shopMode = true', at(1, 50, 50), '[glim, accOwned.includes("specs"), sfxLog]',
      [700, true, ['reveal']]],
    ['an owned accessory only pops', 'shopMode = true', at(0, 50, 50), '[glim, sfxLog]', [1000, ['pop']]],
    ['in shop mode BREED does nothing', 'shopMode = true', [220, 23], '[breedMode, sfxLog]', [false, []]],
    ['x10 toggles', '', [400, 23], 'pull10', true],
    ['BREED enters breed mode', 'infoPick = null', [220, 23], '[breedMode, sfxLog]', [true, ['pop']]],
    ['PULL pulls', '', [280, 23], '[glim <= 965, pullAnim !== null]', [true, true]],
    ['PULL in breed mode does nothing', 'breedMode = true', [280, 23], 'pullAnim', null],
    ['the info button, even when not owned', '', at(9, 90, 9), 'infoPick', 9],
    ['a room not owned does nothing more', '', at(9, 50, 50), '[active, sfxLog]', [0, []]],
    ['the summon toggle summons', '', at(2, 12, 84), '[moras.length, moras[0].sp, dirty, sfxLog]', [1, 2, true, ['reveal']]],
    ['no place free: only a pop', 'for (let k = 0; k < MAX_MORAS; k++) moras.push({ sp: 3, x: 300, y: 700 })', at(2, 12, 84),
      '[moras.length, dirty, sfxLog]', [3, false, ['pop']]],
    ['the summon toggle sends the out companion away', stub, at(2, 12, 84), '[moras.length, dirty, sfxLog]', [0, true, ['pop']]],
    ['the parked pet comes back by its own toggle', 'petHome = true', at(0, 12, 84), 'petHome', false],
    ['the gear slot opens the picker', '', at(3, 90, 84), 'accPick', 3],
    ['breed mode picks', 'breedMode = true', at(3, 90, 84), '[breedSel, accPick, sfxLog]', [[3], null, ['munch']]],
    ['the name strip starts a rename', "customNames[SPECIES[4].id] = 'PIP'", at(4, 50, 84), 'nameEdit', { i: 4, buf: 'PIP' }],
    ['anywhere else in the room: the main pet', '', at(5, 50, 30), '[active, dirty]', [5, true]],
    ['other buttons do nothing', '', at(5, 50, 30), 'active', 0, 2],
  ];
  for (const [what, setup, [x, y], read, want, button = 0] of cases) {
    const page = ranchPage(setup);
    page.run('dirty = false');
    page.run(`ranchPress(${x}, ${y}, { button: ${button}, pointerId: 1, clientX: ${x}, clientY: ${y} })`);
    assert.deepEqual(page.get(read), want, what);
    assert.ok(page.run('lastUiTap') > 0, what + ': the tap counts as presence');
  }
});

test('right-click on a room: the companion card, else the pet card, else the bestiary card', () => {
  const cases = [
    ['a companion of the species is out', stub, 2, 'cardTarget === moras[0]', true],
    ['the active species, parked', 'petHome = true', 0, 'cardTarget', 'pet'],
    ['another species', '', 4, '[cardTarget, infoPick]', [null, 4]],
    ['on the title strip', '', -1, '[cardTarget, infoPick]', [null, null]],
    ['under the bestiary card', 'infoPick = 7', 4, '[cardTarget, infoPick]', [null, 7]],
    ['under the picker', 'accPick = 1', 0, 'cardTarget', null],
    ['in shop mode', 'shopMode = true', 0, 'cardTarget', null],
    ['under a reveal', 'pullAnim = { t0: 0, idx: 0 }', 0, 'cardTarget', null],
    // A right-click through the sheet used to open the card of a room under it.
    ['under the ten-pull sheet', 'pullResults = { t0: 0, list: [], refunded: 0 }', 0, 'cardTarget', null],
  ];
  for (const [what, setup, k, read, want] of cases) {
    const page = ranchPage(setup);
    const [x, y] = k < 0 ? [100, 20] : at(k, 50, 50);
    page.run(`ranchContext(${x}, ${y})`);
    assert.deepEqual(page.get(read), want, what);
  }
});

const keys = (page, list) => { for (const key of list) page.run(`renameKey({ key: ${JSON.stringify(key)} })`); };

test('rename keys: a, b, blank, 1, 2 and Enter store AB 12', () => {
  const page = ranchPage("nameEdit = { i: 3, buf: '' }");
  keys(page, ['a', 'b', ' ', '1', '2', 'Enter']);
  assert.deepEqual(page.get('[customNames[SPECIES[3].id], nameEdit, dirty, sfxLog]'), ['AB 12', null, true, ['pop']]);
  assert.equal(page.run('spName(SPECIES[3])'), 'AB 12');

  page.run("nameEdit = { i: 3, buf: 'AB 12' }");
  keys(page, ['%', 'é', 'Shift', 'F1', 'x', 'y', 'z', 'q', 'w', 'e', 'r']);
  assert.equal(page.run('nameEdit.buf'), 'AB 12XYZQW', 'ten at most; other keys ignored');
  keys(page, ['Backspace', 'Escape']);
  assert.deepEqual(page.get('[nameEdit, customNames[SPECIES[3].id]]'), [null, 'AB 12'], 'Escape keeps the old name');

  page.run("nameEdit = { i: 3, buf: '   ' }");
  keys(page, ['Enter']);
  assert.equal(page.run('hasOwn(customNames, SPECIES[3].id)'), false, 'a blank name removes the custom name');
});

test('closing the ranch ends a rename without storing it', () => {
  const page = ranchPage("nameEdit = { i: 3, buf: '' }");
  keys(page, ['z', 'o']);
  page.run('dirty = false; toggleRanch(false)');
  keys(page, ['q', 'Enter']);
  assert.deepEqual(page.get('[nameEdit, customNames, dirty]'), [null, {}, false]);
});

test('BREED enters breed mode only when a hybrid can be made; two picks at most', () => {
  // With the hybrid store full the grey button used to enter a breed mode
  // that could never breed, and every pick after two was appended.
  const page = ranchPage();
  page.run(`for (let n = 0; n < MAX_SAVED_HYBRIDS; n++) SPECIES.push({ id: 'hyb' + n, name: 'H', r: 0, shape: 'round',
    pal: SPECIES[0].pal, top: [], bornAt: 1 })`);
  assert.equal(page.run('canMintHybrid()'), false);
  page.run('ranchPress(220, 23, { button: 0 })');
  assert.deepEqual(page.get('[breedMode, sfxLog]'), [false, []]);

  const two = ranchPage('doBreed = () => false');
  two.run('ranchPress(220, 23, { button: 0 })');
  assert.equal(two.run('breedMode'), true);
  for (const k of [1, 2, 3, 4]) two.run(`ranchPress(${at(k, 50, 50)}, { button: 0 })`);
  assert.deepEqual(two.get('[breedMode, breedSel]'), [true, [1, 2]], 'a refused breeding keeps both picks, no third');
  two.run('ranchPress(220, 23, { button: 0 })');
  assert.deepEqual(two.get('[breedMode, breedSel]'), [false, []], 'BREED always leaves breed mode');

  const real = ranchPage();
  real.run('ranchPress(220, 23, { button: 0 })');
  for (const k of [1, 1, 2]) real.run(`ranchPress(${at(k, 50, 50)}, { button: 0 })`);
  assert.deepEqual(real.get('[breedMode, breedSel, nurseryOpen, pullAnim.egg, glim]'), [false, [], true, true, 980]);
});
