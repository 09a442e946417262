'use strict';
// Opening and placing the panels, dragging them by their title strips, and
// the saved spots.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, pointer, drawnTexts } = require('./helper');

test('opening the ranch: centred over the pet, breed mode left, onboarding done; closing drops the sheet', () => {
  const page = panelPage({ n: 3 });
  page.run("petX = 300; petY = 600; breedMode = true; breedSel = [1]; infoPick = 2; toggleRanch(); toggleNursery(true)");
  assert.deepEqual(page.get('[ranchOpen, breedMode, breedSel, seen, dirty, panelSpot.ranch, rc.height]'),
    [true, false, [], true, true, [65, 600 - 386 - 40], 386]);
  assert.deepEqual(page.get('panelSpot.nursery'), [65, 600 - 40 + 6 + 12], 'stacked below the ranch, frames apart');
  page.run('pullResults = { t0: 0, list: [], refunded: 0 }; accPick = 1; toggleRanch()');
  assert.deepEqual(page.get('[ranchOpen, pullResults, accPick, infoPick, nurseryOpen]'), [false, null, null, 2, true],
    'the bestiary card and the nursery stay');
  page.run('petX = 5; petY = 100; toggleRanch(true)');
  assert.deepEqual(page.get('panelSpot.ranch'), [4, 4], 'kept on the screen');
});

test('dragging the ranch title carries the open nursery; the release saves both with the window size', () => {
  const page = panelPage({ n: 3 });
  page.run('installInput(); petX = 640; petY = 500; toggleRanch(true); toggleNursery(true); dirty = false');
  const [rx, ry] = page.get('panelSpot.ranch');
  const [nx, ny] = page.get('panelSpot.nursery');
  // A press on the title strip, 100, 20 into the ranch's canvas: the window
  // takes the pointer for the drag.
  const [px, py] = [rx + 3 + 100, ry + 3 + 20];
  const down = { clientX: px, clientY: py, button: 0, pointerId: 7, preventDefault() {} };
  for (const fn of page.canvas('c').listeners.pointerdown) fn(down);
  assert.deepEqual(page.canvas('c').captured, [7]);
  page.window.dispatch('pointermove', { clientX: px - 40, clientY: py - 20, pointerId: 7 });
  page.window.dispatch('pointermove', { clientX: px - 50, clientY: py - 10, pointerId: 8 });
  assert.deepEqual(page.get('[panelSpot.ranch, panelSpot.nursery]'), [[rx - 40, ry - 20], [nx - 40, ny - 20]]);
  assert.equal(page.run('dirty'), false, 'nothing is saved before the release');
  page.window.dispatch('pointerup', { clientX: px - 40, clientY: py - 20, pointerId: 7 });
  assert.deepEqual(page.get('panelPos'), { ranch: { x: rx - 40, y: ry - 20 }, nursery: { x: nx - 40, y: ny - 20 }, _res: '1280x720' });
  assert.equal(page.run('dirty'), true);
  page.window.dispatch('pointermove', { clientX: 0, clientY: 0, pointerId: 7 });
  assert.deepEqual(page.get('panelSpot.ranch'), [rx - 40, ry - 20], 'the listeners are gone');
  // Far off the screen each panel is kept on it by itself.
  const down2 = { ...down, clientX: px - 40, clientY: py - 20 };
  for (const fn of page.canvas('c').listeners.pointerdown) fn(down2);
  page.window.dispatch('pointermove', { clientX: px - 40, clientY: -5000, pointerId: 7 });
  page.window.dispatch('pointercancel', { pointerId: 7 });
  assert.deepEqual(page.get('[panelSpot.ranch[1], panelSpot.nursery[1]]'), [4, ny - 20 - (ry - 20 - 4)]);
  assert.deepEqual(page.get('panelPos.ranch'), { x: rx - 40, y: 4 }, 'a cancel ends the drag as a release does');
  // The saved spots are where the panels open next.
  page.run('toggleRanch(false); toggleNursery(false); petX = 100; toggleRanch(true)');
  assert.deepEqual(page.get('panelSpot.ranch'), [rx - 40, 4]);
});

test('the card and the nursery drag alone; the pointer shape shows the title strips', () => {
  const page = panelPage({ n: 3 });
  page.run("installInput(); petHome = false; petX = 640; petY = 700; openCard('pet'); toggleNursery(true)");
  const [cx, cy] = page.get('panelSpot.card');
  page.run('cardPress(100, 10, { button: 0, pointerId: 2, clientX: 100, clientY: 10 })');
  page.window.dispatch('pointermove', { clientX: 90, clientY: 5, pointerId: 2 });
  page.window.dispatch('pointerup', { clientX: 90, clientY: 5, pointerId: 2 });
  assert.deepEqual(page.get('Object.keys(panelPos).sort()'), ['_res', 'card']);
  assert.deepEqual(page.get('panelPos.card'), { x: cx - 10, y: cy - 5 });
  // The pointer's shape over a point of a panel's canvas.
  const shape = (id, x, y) => {
    pointer(page, id, 'pointermove', x, y);
    return page.canvas('c').style.cursor;
  };
  page.run('toggleRanch(true)');
  // Spread out, so that none covers another's title.
  page.run('setPanelSpot("ranch", 0, 0); setPanelSpot("nursery", 0, 420); setPanelSpot("card", 700, 0)');
  assert.deepEqual([shape('rc', 100, 20), shape('rc', 220, 20), shape('rc', 100, 100), shape('nc', 100, 20), shape('nc', 444, 20),
    shape('kc', 100, 10), shape('kc', 248, 10)], ['move', 'default', 'default', 'move', 'default', 'move', 'default']);
});

test('the open settings lie over every panel: drawn after them, and the presses, the wheel and the shape over them are theirs', () => {
  const page = panelPage({ n: 25 });
  page.run(`installInput(); fit(); petHome = false; petX = 640; petY = 700; toggleRanch(true); openCard('pet');
    toggleNursery(true); setPanelSpot('ranch', 400, 150); setPanelSpot('nursery', 0, 0); setPanelSpot('card', 700, 0);
    settingsOpen = true`);
  const texts = drawnTexts(page, 'frameBody(16)');
  const last = (on) => texts.findLastIndex((t) => t.on === on);
  const settings = texts.findIndex((t) => t.on === 'c' && t.text === 'SETTINGS');
  assert.ok(settings > Math.max(last('rc'), last('nc'), last('kc')), 'the settings drawn after every panel');

  // Settings 545..735 x 123..597 in the 1280 x 720 window; the ranch's canvas
  // from (403, 153): its title strip lies under the SIZE row at (563, 183).
  const wheel = (x, y) => page.fire('c', 'wheel', { clientX: x, clientY: y, deltaY: 3 }).defaultPrevented;
  assert.equal(wheel(563, 183), true);
  assert.equal(page.run('ranchPage'), 0, 'the wheel over the settings turns no ranch page');
  assert.equal(wheel(817, 518), true);
  assert.equal(page.run('ranchPage'), 1, 'over the ranch beside them it does');
  const on = (types, x, y) => {
    for (const type of types) {
      for (const fn of page.canvas('c').listeners[type]) fn({ clientX: x, clientY: y, button: 0, pointerId: 1, preventDefault() {} });
    }
  };
  on(['pointermove'], 563, 183);
  assert.equal(page.canvas('c').style.cursor, 'default', 'not the title strip\'s "move"');
  const press = (x, y) => on(['pointerdown', 'pointerup'], x, y);
  press(563, 183);
  assert.deepEqual(page.get('[sizeMul, settingsOpen, panelDrag]'), [1.2, true, null], 'the SIZE row, no ranch drag');
  // Modal: a press on the ranch beside them closes them and does nothing there.
  press(817, 518);
  assert.deepEqual(page.get('[settingsOpen, filtMode]'), [false, 1]);
  press(817, 518);
  assert.equal(page.run('filtMode'), 2, 'with the settings closed the ranch takes it');
});
