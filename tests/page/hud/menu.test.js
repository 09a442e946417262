'use strict';
// Menu placement helpers the click-region feed relies on.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

test('clampWorkPoint and fabPos', () => {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run('monPlats = [{ x: 0, top: 0, y: 560, w: 1000, h: 560 }]');
  assert.deepEqual(page.get('clampWorkPoint(-50, 900)'), [24, 536]);
  assert.deepEqual(page.get('clampWorkPoint(500, 300, 600)'), [600, 600], 'narrow area: the lower bound wins');
  assert.deepEqual(page.get('fabPos()'), [972, 28], 'default spot: top right of the work area');
  page.run('fabX = 2000; fabY = 5');
  assert.deepEqual(page.get('fabPos()'), [972, 28], 'a saved spot is clamped with inset 28');
  page.run('fabX = 300; fabY = 540');
  assert.deepEqual(page.get('[fabItemRect(0), fabItemRect(4)]'), [[283, 470, 34, 34], [283, 310, 34, 34]],
    'no room below: the items stack upward');
});
