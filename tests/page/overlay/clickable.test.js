'use strict';
// The click-region feed.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const lastRects = (page) => page.callsOf('set_clickable').pop().rects;

// The page started with the pet parked, so nothing moves on its own.
function parkedPage() {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run('petHome = true');
  page.loadRest();
  return page;
}

test('sent at start; the 80 ms check sends only a list that changed', async () => {
  const page = parkedPage();
  const sent = () => page.callsOf('set_clickable').map((a) => a.rects);
  assert.equal(sent().length, 1, 'at start, whatever the host held before');
  page.advance(400);
  assert.equal(sent().length, 1, 'an unchanged list is not sent again');

  // Changes within one check interval: the next check sends the new list.
  // A held ball stays where it is put.
  page.run('ball = { x: 100, y: 200, vx: 0, vy: 0, r: 9, rot: 0 }; ballHeld = true');
  page.advance(80);
  assert.deepEqual(sent().slice(1), [[[944, 0, 56, 56], [86, 178, 28, 24]]], 'a new rectangle');
  page.run('ball.x = 101');
  page.advance(80);
  assert.deepEqual(sent().pop()[1], [87, 178, 28, 24], 'a moved one');
  page.run('ball = null; fabOpen = true');
  page.advance(80);
  page.run('fabOpen = false');
  page.advance(80);
  assert.equal(sent().length, 5, 'a removed one, and back');
  page.advance(800);
  assert.equal(sent().length, 5);

  // The same rectangles in another order are another list.
  page.run(`const real = clickableRects; clickableRects = () => real().reverse(); ball = { x: 100, y: 200 }`);
  page.advance(80);
  page.run('clickableRects = real');
  page.advance(80);
  assert.deepEqual(sent().slice(-2).map((l) => l.map((r) => r[0])), [[86, 944], [944, 86]]);

  // A list the host did not take is sent again by the next check.
  page.answer('set_clickable', () => { throw new Error('not delivered'); });
  page.run('ball.x = 300');
  page.advance(80);
  await page.flush();
  page.answer('set_clickable', null);
  page.advance(80);
  assert.equal(sent().length, 9);
  assert.deepEqual(sent()[7], sent()[8]);
  page.advance(400);
  assert.equal(sent().length, 9);
});

test('sendClickable sends at once, also an unchanged list', () => {
  const page = parkedPage();
  page.advance(160);
  page.run('sendClickable()');
  assert.equal(page.callsOf('set_clickable').length, 2, 'the end of a hold never relies on an earlier send');
  page.run('fabX = 300; fabY = 200; sendClickable()');
  assert.deepEqual(page.callsOf('set_clickable').pop().rects, [[272, 172, 56, 56]]);
  page.advance(400);
  assert.equal(page.callsOf('set_clickable').length, 3, 'and the check knows what the host holds');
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
  // Each panel's box, its 3-px border included.
  page.run('rc.width = 294; rc.height = 194; kc.width = 264; kc.height = 274; setPanelSpot("ranch", 10, 20); setPanelSpot("card", 400, 50)');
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

test('a moving pet or companion is sent a rectangle that reaches where it will be', () => {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run(`petHome = false; petX = 500; petY = 600`);
  const petBox = () => page.get('clickableRects()')[0];
  const still = petBox();
  // Falling 1200 px/s: 96 px a check, so the box reaches 144 px below.
  page.setNow(page.now + 80);
  page.run('petY = 696');
  const falling = petBox();
  assert.equal(falling[1], still[1] + 96, 'its top follows the body');
  assert.equal(falling[3], still[3] + 144, 'and its bottom leads it');
  // The box stays in force until the next list reaches the host: where the
  // body is drawn one and a half checks later still lies inside it.
  const [x, y, w, h] = falling;
  const later = page.get('(petY = 696 + 1.5 * 96, petRect())');
  assert.ok(later[1] + later[3] <= y + h + 1e-9 && later[0] >= x && later[0] + later[2] <= x + w);

  // Walking left, a companion's box reaches ahead of it on the left only.
  page.run(`moras.push({ sp: 0, x: 300, y: 600, vx: 0, vy: 0 })`);
  const standing = page.get('clickableRects()')[2];
  page.setNow(page.now + 80);
  page.run('moras[0].x = 296');
  const walking = page.get('clickableRects()')[2];
  assert.deepEqual([walking[0], walking[2]], [standing[0] - 10, standing[2] + 6]);

  // A jump across the display (a recall) leads at most 240 px.
  page.setNow(page.now + 80);
  page.run('petX = 100; petY = 696');
  assert.ok(petBox()[2] <= still[2] + 240);
  // And a body that stopped is sent its plain box again.
  page.setNow(page.now + 80);
  page.run('petY = 600; clickableRects()');
  page.setNow(page.now + 80);
  assert.deepEqual(petBox().map(Math.round), page.get('petRect()').map(Math.round));
});
