'use strict';
// The click-region feed.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const lastRects = (page) => page.callsOf('set_clickable').pop().rects;

test('sent at start and every 80 ms, in full each time', () => {
  const page = loadPage();
  assert.equal(page.callsOf('set_clickable').length, 1);
  page.advance(240);
  assert.equal(page.callsOf('set_clickable').length, 4);
});

test('which rectangles are sent', () => {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  const rects = () => page.get('clickableRects()');
  page.run('petHome = true');
  assert.deepEqual(rects(), [[944, 0, 56, 56]], 'pet at home, nothing out: only the menu button');

  page.run('petHome = false; petX = 500; petY = 600');
  // Start size 46.8 x 33.8, with 18 px each side and 20 px above and below.
  assert.deepEqual(rects()[0].map((v) => Math.round(v * 10) / 10), [458.6, 546.2, 82.8, 73.8], 'the pet box');

  page.run(`box = { x: 300, y: 600 }; boxHide = performance.now() + 1000`);
  assert.deepEqual(rects(), [[944, 0, 56, 56], [266, 567, 68, 49]], 'in the box: no pet, the box stays');

  page.run('settingsOpen = true');
  assert.deepEqual(rects().pop(), [0, 0, 1000, 600], 'a canvas modal takes the whole window');

  page.run(`settingsOpen = false; box = null; petHome = true; ranchOpen = true; cardTarget = { pet: true }`);
  Object.assign(page.element('ranch'), { offsetLeft: 10, offsetTop: 20, offsetWidth: 300, offsetHeight: 200 });
  Object.assign(page.element('card'), { offsetLeft: 400, offsetTop: 50, offsetWidth: 270, offsetHeight: 280 });
  assert.deepEqual(rects().slice(1), [[10, 20, 300, 200], [400, 50, 270, 280]]);
});

test('the open menu sends its items and the toy box strip', () => {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run('petHome = true; fabOpen = true; toyboxOpen = true');
  const rects = page.get('clickableRects()');
  assert.deepEqual(rects.slice(1, 6), [0, 1, 2, 3, 4].map((k) => [955, 54 + 40 * k, 34, 34]));
  assert.deepEqual(rects[6], [627, 134, 324, 34]);
});

test('a rectangle with a broken number is dropped, the rest are sent', () => {
  const page = loadPage({ width: 1000, height: 600 });
  page.run('petX = NaN; ball = { x: 100, y: 200 }');
  page.advance(80);
  assert.deepEqual(lastRects(page), [[944, 0, 56, 56], [86, 178, 28, 24]]);
});
