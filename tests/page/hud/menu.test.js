'use strict';
// The radial menu: placement, hit boxes, the circle's hold and the items.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// A 1000 x 600 window with one display whose work area is the whole window,
// stopped before start-up so no timer sends anything on its own.
function menuPage(opts = {}) {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js', ...opts });
  page.run('monPlats = [{ x: 0, top: 0, y: 600, w: 1000, h: 600 }]; rebuildPlatforms(); var pops = 0; sfx.pop = () => pops++');
  return page;
}

test('clampWorkPoint and fabPos', () => {
  const page = menuPage();
  assert.deepEqual(page.get('clampWorkPoint(-50, 900)'), [24, 576]);
  assert.deepEqual(page.get('clampWorkPoint(500, 300, 600)'), [600, 600], 'narrow area: the lower bound wins');
  assert.deepEqual(page.get('fabPos()'), [972, 28], 'default spot: top right of the work area');
  page.run('fabX = 2000; fabY = 5');
  assert.deepEqual(page.get('fabPos()'), [972, 28], 'a saved spot is clamped with inset 28');
});

test('items unfold downward while fy + 226 fits above the bottom less 8, else upward', () => {
  const page = menuPage();
  // 600 - 8 = 592: fy 366 gives 592 (fits), fy 367 gives 593 (does not).
  for (const [fy, first, last] of [[366, 392, 552], [367, 305, 145]]) {
    page.run(`fabX = 300; fabY = ${fy}`);
    assert.deepEqual(page.get('[fabItemRect(0)[1], fabItemRect(4)[1]]'), [first, last], `fy ${fy}`);
  }
});

test('fabItemHit: edges count, the 6 px gaps between items do not', () => {
  const page = menuPage();
  page.run('fabX = 300; fabY = 100');
  // Items at x 283..317, item k from y 126 + 40k to 160 + 40k.
  const cases = [
    [283, 126, 0], [317, 160, 0], [282, 140, -1], [318, 140, -1],
    [300, 161, -1], [300, 165, -1], [300, 166, 1], [300, 286, 4], [300, 320, 4], [300, 321, -1],
  ];
  for (const [x, y, k] of cases) assert.equal(page.run(`fabItemHit(${x}, ${y})`), k, `${x},${y}`);
});

// The commands the hold sent, in order.
const holdCalls = (page, from) => page.calls.slice(from).map((c) => (c.cmd === 'set_dragging' ? 'drag ' + c.args.on : c.cmd));

test('a press that stays within 6 px toggles the menu; travelling further drags it', () => {
  const page = menuPage();
  page.run('petHome = true');
  const cv = page.canvas('c');
  // Default spot (972, 28). A move of exactly 6 px is still a click.
  let from = page.calls.length;
  page.run('fabHoldStart(970, 30, { pointerId: 4 }); fabHoldMove(976, 30)');
  assert.deepEqual([cv.style.cursor, cv.captured, page.run('grabT0 === performance.now()')], ['grabbing', [4], true]);
  page.run('fabHoldRelease()');
  assert.deepEqual(page.get('[fabOpen, fabX, fabY, fabDrag, pops, dirty]'), [true, null, null, null, 1, false]);
  assert.deepEqual(holdCalls(page, from), ['drag true', 'set_clickable', 'drag false'],
    'the new rectangles go out before the window lets the mouse go');
  assert.equal(page.callsOf('set_clickable').pop().rects.length, 6, 'the circle and the five open items');
  assert.equal(cv.style.cursor, 'default');

  // Beyond 6 px it is a drag: the circle follows, keeping the grab offset.
  from = page.calls.length;
  page.run('dirty = false; fabHoldStart(970, 30); fabHoldMove(970, 37)');
  assert.deepEqual(page.get('[fabX, fabY]'), [972, 35]);
  page.run('fabHoldMove(600, 300)');
  assert.deepEqual(page.get('[fabX, fabY]'), [602, 298]);
  page.run('fabHoldMove(-50, 900)');
  assert.deepEqual(page.get('[fabX, fabY]'), [28, 572], 'kept 28 px inside the work area');
  page.run('fabHoldRelease()');
  assert.deepEqual(page.get('[fabOpen, dirty, pops]'), [true, true, 1], 'a drag does not toggle; the spot is saved');
  assert.deepEqual(holdCalls(page, from), ['drag true', 'set_clickable', 'drag false']);
});

test('a cancelled hold puts a dragged circle back and ends like a release', () => {
  const page = menuPage();
  page.run('petHome = true; fabX = 500; fabY = 300; fabHoldStart(500, 300); fabHoldMove(700, 400)');
  const from = page.calls.length;
  page.run('fabHoldCancel()');
  assert.deepEqual(page.get('[fabX, fabY, fabDrag, fabOpen, pops]'), [500, 300, null, false, 0]);
  assert.deepEqual(holdCalls(page, from), ['set_clickable', 'drag false']);
  assert.deepEqual(page.callsOf('set_clickable').pop().rects[0], [472, 272, 56, 56]);
  // An unmoved cancel leaves the default spot as it was; no hold, nothing sent.
  page.run('fabX = null; fabY = null; fabHoldStart(972, 28); fabHoldCancel()');
  assert.deepEqual(page.get('[fabX, fabY, fabOpen]'), [null, null, false]);
  const n = page.calls.length;
  page.run('fabHoldRelease(); fabHoldCancel()');
  assert.equal(page.calls.length, n);
});

test('item presses: what each does, and which fold the menu', () => {
  const cases = [
    // [item, setup, expression, expected, folds]
    ['recall', 'petHome = true; var recalled = 0; recall = () => recalled++', 'recalled', 1, true],
    ['snack', '', 'treatAim', true, true],
    ['toys', '', 'toyboxOpen', true, false],
    ['toys', 'toyboxOpen = true', 'toyboxOpen', false, false],
    ['barn', '', 'ranchOpen', true, true],
    ['gear', 'setScroll = 50', '[settingsOpen, setScroll]', [true, 0], true],
    ['gear', 'settingsOpen = true', 'settingsOpen', false, true],
  ];
  for (const [item, setup, expr, want, folds] of cases) {
    const page = menuPage();
    page.run(`fabX = 300; fabY = 100; fabOpen = true; ${setup}`);
    const [x, y] = page.get(`fabItemRect(FAB_ITEMS.indexOf('${item}'))`);
    page.run(`fabMenuPress(${x + 5}, ${y + 5})`);
    assert.deepEqual(page.get(expr), want, `${item} ${setup}`);
    assert.deepEqual(page.get('[fabOpen, pops]'), [!folds, 1], `${item}: folds ${folds}, one pop`);
  }
});

test('a press off the items folds the menu, and the strip too when it misses the strip', () => {
  const page = menuPage();
  page.run('fabX = 600; fabY = 100; fabOpen = true');
  page.run('fabMenuPress(10, 500)');
  assert.deepEqual(page.get('[fabOpen, toyboxOpen, pops]'), [false, false, 0]);
  page.run('fabOpen = true; toyboxOpen = true; fabMenuPress(10, 500)');
  assert.deepEqual(page.get('[fabOpen, toyboxOpen, pops]'), [false, false, 0]);
});

test('which items light up', () => {
  const page = menuPage();
  const lit = () => page.get('FAB_ITEMS.map(fabItemLit)');
  assert.deepEqual(lit(), [false, false, false, false, false]);
  page.run('petHome = true; treatAim = true; ranchOpen = true; settingsOpen = true; mat = { x: 1, y: 2 }');
  assert.deepEqual(lit(), [true, true, true, true, true]);
  page.run('mat = null; ball = { x: 1, y: 1 }');
  assert.equal(page.run('fabItemLit("toys")'), true, 'the ball out lights the toys');
});
