'use strict';
// The pet's body transform and the drawing of its shadow and body.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const near = (a, b) => Math.abs(a - b) < 1e-9;

test('petTransform: a saturating squash, shock and yawn stretches, the spin and its settling pop', () => {
  const page = loadPage({ until: 'main.js', pageNow: 10000 });
  // Each case is compared with the same frame without it (breathing held
  // still by a flat sine).
  const cases = [
    // [setup, now, sx factor, sy factor] relative to the plain frame at that time
    ['squash = 2', 0, 1 + 1 * 0.25, 1 - 1 * 0.18],
    ['squash = -2', 0, 1 - 1 * 0.25, 1 + 1 * 0.18],
    ['squash = 8', 0, 1 + 1.6 * 0.25, 1 - 1.6 * 0.18],
    ['squash = 2; reduceMotion = true', 0, 1 + 0.4 * 0.25, 1 - 0.4 * 0.18],
    ['shockUntil = 1', 0, 1 - 0.12 * 0.7, 1 + 0.12],
    ['stretchUntil = 1', 0, 1 - 0.16 * 0.6, 1 + 0.16],
  ];
  for (const [setup, now, fx, fy] of cases) {
    page.run(`state = 'idle'; squash = 0; shockUntil = stretchUntil = spinT0 = 0; reduceMotion = false;
      level = 0; sizeMul = 1; SPECIES[active].mv = 'walk'; Math.sin = (x) => 0`);
    page.run(`petTransform(${now}, 0)`);
    const [sx0, sy0] = page.get('[petSX, petSY]');
    page.run(`${setup}; petTransform(${now}, 0)`);
    const [sx, sy] = page.get('[petSX, petSY]');
    assert.ok(near(sx / sx0, fx) && near(sy / sy0, fy), `${setup}: ${sx / sx0} ${sy / sy0}`);
  }
  page.run('spinT0 = 1000; squashV = 0; petTransform(1000 + 310, 0)');
  assert.ok(near(page.run('spinA'), (1 - 0.125) * 2 * Math.PI), 'half way: seven eighths of the turn');
  page.run('petTransform(1000 + 620, 0)');
  assert.deepEqual(page.get('[spinT0, spinA, squashV]'), [0, 0, 3], 'the end of the spin lands a pop');
});

test('the standing pet: shadow on the support, body with its feet on it; nothing while parked or hidden', () => {
  const page = loadPage({ until: 'main.js', pageNow: 10000 });
  const ops = page.run('drawCtx').ops;
  const images = () => ops.filter((o) => o[0] === 'drawImage');
  page.run("level = 0; sizeMul = 1; petX = 400; petY = 650; squash = 0; Math.sin = () => 0; SPECIES[active].mv = 'walk'");
  page.run('petTransform(10000, 0)');
  ops.length = 0;
  page.run('drawPetShadow(10000, 650); drawPet(10000)');
  const [shadow, body] = images();
  assert.equal(shadow[1], page.run('shadowImg()'));
  const s = 1.3;
  const w = 36 * s * 1.1;
  assert.deepEqual(shadow.slice(2).map((v) => +v.toFixed(6)), [400 - w / 2, 646, w, w * 0.27].map((v) => +v.toFixed(6)));
  assert.equal(body[1], page.run('sprite(lastFace, active, false)'));
  assert.deepEqual(body.slice(2).map((v) => +v.toFixed(6)), [-18 * s, -26 * s, 36 * s, 26 * s].map((v) => +v.toFixed(6)));
  assert.ok(ops.some((o) => o[0] === 'translate' && o[1] === 400 && o[2] === 650), 'the feet are the origin');
  for (const hide of ['petHome = true', 'petHome = false; boxHide = 1e12']) {
    ops.length = 0;
    page.run(`${hide}; drawPetShadow(10000, 650); drawPet(10000)`);
    assert.deepEqual(images(), [], hide);
  }
});
