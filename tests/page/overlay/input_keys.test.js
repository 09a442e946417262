'use strict';
// Keys (renaming, Escape), the context menu of the main and ranch canvases,
// and the settings wheel.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { inputPage, addMora } = require('./input_helper');

const MODALS = `treatAim = settingsOpen = shopMode = breedMode = albumOpenWanted = albumOpen = true; breedSel = [1, 2];
  accPick = 3; infoPick = 4; cardTarget = 'pet'; toggleNursery(true)`;
const OPEN = `[treatAim, settingsOpen, shopMode, breedMode, breedSel.length, accPick, infoPick, albumOpenWanted, albumOpen,
  cardTarget, nurseryOpen]`;

test('Escape closes everything modal at once', () => {
  const page = inputPage();
  page.run(MODALS);
  page.window.dispatch('keydown', { key: 'Escape' });
  assert.deepEqual(page.get(OPEN), [false, false, false, false, 0, null, null, false, false, null, false]);
});

test('while a name is typed every key goes to the rename, Escape included, and nothing else closes', () => {
  const page = inputPage();
  page.run(`${MODALS}; nameEdit = { i: 0, buf: 'AB' }; globalThis.keys = []; renameKey = (e) => keys.push(e.key)`);
  for (const key of ['Escape', 'x', 'Enter']) page.window.dispatch('keydown', { key });
  assert.deepEqual(page.get('keys'), ['Escape', 'x', 'Enter']);
  assert.deepEqual(page.get(OPEN), [true, true, true, true, 2, 3, 4, true, true, 'pet', true]);
});

test('context menu: a companion wins over the pet, then the pet, else an open card closes; never the platform menu', () => {
  const cases = [
    // [x, y, card opened ('pet', 'mora' or null), card still open]
    [415, 848, 'mora', true],
    [380, 848, 'pet', true],
    [900, 300, null, false],
  ];
  for (const [x, y, opened, stillOpen] of cases) {
    const page = inputPage();
    addMora(page, { x: 440 });
    page.run(`cardTarget = 'pet'; globalThis.opened = []; openCard = (t) => opened.push(t === 'pet' ? 'pet' : t.x)`);
    const ev = page.fire('c', 'contextmenu', { clientX: x, clientY: y, button: 2 });
    assert.equal(ev.defaultPrevented, true);
    assert.deepEqual(page.get('opened'), opened === null ? [] : [opened === 'mora' ? 440 : 'pet'], `${x},${y}`);
    assert.equal(page.run('cardTarget !== null'), stillOpen, `${x},${y}`);
  }
  const page = inputPage();
  page.run('toggleRanch(true)');
  const [rx, ry] = page.get('panelSpot.ranch');
  assert.equal(page.fire('c', 'contextmenu', { clientX: rx + 60, clientY: ry + 100, button: 2 }).defaultPrevented, true,
    'the ranch has no menu');
});

test('the wheel scrolls the settings rows by 26 px within their range, only over the open panel', () => {
  // A short work area, so the rows overflow the panel.
  const page = inputPage({ height: 360 });
  page.run('monPlats = plats = [{ x: 0, top: 0, y: 300, w: 1440, h: 300 }]; settingsOpen = true; setScroll = 0');
  const [x, y, w, h] = page.get('settingsRect()');
  const max = page.run('setMaxScroll()');
  const wheel = (px, py, deltaY) => page.fire('c', 'wheel', { clientX: px, clientY: py, deltaY });
  assert.equal(wheel(x + 5, y + 5, 3).defaultPrevented, true);
  assert.equal(page.run('setScroll'), 26);
  wheel(x + w, y + h, -100);
  wheel(x + w, y + h, -100);
  assert.equal(page.run('setScroll'), 0, 'not above the top');
  for (let i = 0; i < 20; i++) wheel(x + 5, y + 5, 1);
  assert.equal(page.run('setScroll'), max, 'not past the last row');
  assert.equal(wheel(x - 1, y + 5, 1).defaultPrevented, undefined, 'outside the panel the page scrolls');
  page.run('settingsOpen = false');
  assert.equal(wheel(x + 5, y + 5, -1).defaultPrevented, undefined);
  assert.equal(page.run('setScroll'), max);
});

test('the window asks for the keyboard only while something reads keys, and gives it back after', async () => {
  const { loadPage } = require('../lib/loader');
  const page = loadPage({ width: 1000, height: 600 });
  const sent = () => page.callsOf('set_keyboard').map((a) => a.on);
  page.advance(80);
  assert.deepEqual(sent(), [false], 'the first check says where it stands');
  page.run('fabOpen = true; ranchOpen = true; ball = { x: 100, y: 200 }');
  page.advance(400);
  assert.deepEqual(sent(), [false], 'the menu, the ranch and toys read no keys');
  for (const open of ['settingsOpen = true', 'cardTarget = "pet"', 'toggleNursery(true)', 'treatAim = true',
    'infoPick = 2', 'albumOpen = true', 'nameEdit = { i: 0, buf: "" }', 'breedMode = true', 'shopMode = true']) {
    page.run(open);
    page.advance(80);
    assert.equal(sent().at(-1), true, open);
    page.window.dispatch('keydown', { key: 'Escape' });
    page.run('nameEdit = null');
    page.advance(80);
    assert.equal(sent().at(-1), false, open + ', then closed');
  }
  assert.equal(sent().length, 19, 'sent on change only');
  // The ranch's modes read Escape only while the ranch shows them.
  page.run('ranchOpen = false; shopMode = true');
  page.advance(80);
  assert.equal(sent().at(-1), false, 'shop mode behind a closed ranch');
  page.run('ranchOpen = true');
  page.advance(80);
  assert.equal(sent().at(-1), true, 'shop mode shown again');
  page.window.dispatch('keydown', { key: 'Escape' });
  assert.deepEqual([page.get('shopMode'), sent().at(-1)], [false, false], 'Escape ends it and gives the keyboard back');
  // A send the host did not take is made again.
  page.answer('set_keyboard', () => { throw new Error('not delivered'); });
  page.run('settingsOpen = true');
  page.advance(80);
  await page.flush();
  page.answer('set_keyboard', null);
  page.advance(80);
  assert.deepEqual(sent().slice(-2), [true, true]);
});

test('the key that ends what reads keys gives the keyboard back with it, before any check', () => {
  const { loadPage } = require('../lib/loader');
  const cases = [
    // [opened, the input that closes it]
    ['nameEdit = { i: 0, buf: "ZED" }', () => ['keydown', { key: 'Enter' }]],
    ['nameEdit = { i: 0, buf: "ZED" }', () => ['keydown', { key: 'Escape' }]],
    ['settingsOpen = true', () => ['keydown', { key: 'Escape' }]],
  ];
  for (const [open, input] of cases) {
    const page = loadPage({ width: 1000, height: 600 });
    const sent = () => page.callsOf('set_keyboard').map((a) => a.on);
    page.run(open);
    page.advance(80);
    assert.equal(sent().at(-1), true, open);
    const [type, fields] = input();
    page.window.dispatch(type, fields);
    assert.equal(sent().at(-1), false, `${open}, then ${fields.key}: given back at once`);
  }
});
