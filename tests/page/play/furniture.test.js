'use strict';
// Furniture helpers the platform model relies on.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

test('clampPlatformX and clampPropX', () => {
  const page = loadPage({ until: 'main.js' });
  const cases = [
    // [expression, expected, why]
    ['clampPlatformX(5, { x: 100, y: 0, w: 300 }, 30)', 130, 'left margin'],
    ['clampPlatformX(999, { x: 100, y: 0, w: 300 }, 30)', 370, 'right margin'],
    ['clampPlatformX(250, { x: 100, y: 0, w: 300 }, 30)', 250, 'inside: unchanged'],
    ['clampPlatformX(0, { x: 100, y: 0, w: 59 }, 30)', 129.5, 'narrower than two margins: the centre'],
    ["clampPropX('box', 0, { x: 0, y: 0, w: 500 })", 36, 'the kind\'s half-width'],
    ["clampPropX('lamp', 0, { x: 0, y: 0, w: 500 })", 30, 'unknown kind: 30'],
  ];
  for (const [expr, expected, why] of cases) assert.equal(page.run(expr), expected, why);
});

test('restoreHeldPropOrigin puts the piece back and re-seats it when its platform is gone', () => {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run(`runtimePlats = [{ x: 100, y: 400, w: 300 }]; rebuildPlatforms();
    mat = { x: 700, y: 200, plat: { x: 0, y: 200, w: 10 } }; propHeld = 'mat'; propOriginX = 110; propOriginY = 395`);
  page.run('restoreHeldPropOrigin()');
  assert.deepEqual(page.get('[mat.x, mat.y, mat.plat === runtimePlats[0], dirty]'), [132, 400, true, true]);
  page.run('propHeld = null; mat.x = 1; restoreHeldPropOrigin()');
  assert.equal(page.run('mat.x'), 1, 'nothing held: nothing moves');
});
