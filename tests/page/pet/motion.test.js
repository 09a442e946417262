'use strict';
// The pet held by the user, climbing a screen edge and dangling on its silk line.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { bodyPage } = require('./body');

const near = (a, b, eps = 1e-6) => Math.abs(a - b) < eps;

// Motion steps of ms each from the page's clock, while cond holds (at most n).
function steps(page, n, ms = 16, cond = () => true) {
  let i = 0;
  for (; i < n && cond(); i++) {
    page.setNow(page.now + ms);
    page.run(`petMotion(${page.now}, ${ms / 1000})`);
  }
  return i;
}

test('held: the pet trails the pointer and stretches; it struggles with a kick every 180 ms unless patted', () => {
  const page = bodyPage();
  page.run('held = true; petX = 400; petY = 400; lastMX = 520; lastMY = 410; grabDX = 20; grabDY = 10; squashV = 0; lastKick = 0');
  steps(page, 1, 10);
  assert.ok(near(page.run('petX'), 418) && page.run('petY') === 400, 'an 18 % step toward the target');
  assert.equal(page.run('stretch'), 0.45, '100 px behind: the stretch is capped');
  assert.deepEqual(page.get('[squashV, lastKick]'), [1.6, page.now], 'the first kick');
  steps(page, 17, 10);
  assert.equal(page.run('squashV'), 1.6, 'no kick within 180 ms');
  steps(page, 2, 10);
  assert.equal(page.run('squashV'), 3.2);
  assert.ok(Math.abs(page.run('angle')) <= 0.28);

  page.run(`petUntil = ${page.now + 1000}; squash = 1; squashV = 0; petX = lastMX - grabDX - 30; petY = lastMY - grabDY`);
  steps(page, 1, 10);
  assert.deepEqual(page.get('[squash, squashV]'), [0.9, 0], 'patted: it melts, no kicks');
  assert.ok(near(page.run('stretch'), 30 / 120) && Math.abs(page.run('angle')) <= 0.08);
  page.run('held = false');
  steps(page, 1, 10);
  assert.deepEqual(page.get('[stretch, angle]'), [0, 0], 'a standing pet: no stretch or tilt');
});

test('climbing: up at 85 px/s; it lets go at y 110 or after 3.2 s, pushing off toward the middle', () => {
  const cases = [
    // [edge x, start y, let go after about (ms), y at let-go, push]
    [24, 300, 2240, 300 - 85 * 2.24, 140],
    [1416, 700, 3200, 700 - 85 * 3.2, -140],
    [24, 400, 3200, 400 - 85 * 3.2, 140], // y 128 when time is up: the time wins
  ];
  for (const [edge, y, ms, yAt, vx] of cases) {
    const page = bodyPage({ random: () => 0.99 });
    page.run(`climbing = true; climbEdge = ${edge}; petX = ${edge}; petY = ${y}; climbUntil = ${page.now + 3200}`);
    const start = page.now;
    steps(page, 400, 16, () => page.run('climbing'));
    const took = page.now - start;
    assert.ok(Math.abs(took - ms) <= 16, `${edge},${y}: let go after ${took} ms`);
    assert.ok(Math.abs(page.run('petY') - yAt) < 1.5, `${edge},${y}: at ${page.run('petY')}`);
    assert.deepEqual(page.get('[climbing, flying, petVX, petVY, shockUntil]'), [false, true, vx, 80, page.now + 300]);
    assert.equal(page.run('angle'), edge < 720 ? -0.16 : 0.16, 'it leans into the wall');
  }
});

// A pet dangling under a still pointer at (500, 200), its zip-up over.
function dangling(extra = '') {
  const page = bodyPage({ random: () => 0.99 });
  page.run(`webbing = true; webUntil = ${page.now + 60000}; webT0 = ${page.now - 1000}; webLen = 92; webAng = webAngV = 0;
    webIdleT = 0; curX = 500; curY = 200; curV = 0; curVX = 0; petX = 500; petY = 292; bangs.length = 0; ${extra}`);
  return page;
}

test('silk line: a still pointer reels the pet up from 92 px to 44 px below it', () => {
  const page = dangling();
  steps(page, 70);
  assert.ok(near(page.run('webLen'), 92) && near(page.run('petY'), 292), 'still 92 px after 1.1 s');
  steps(page, 120);
  const len = page.run('webLen');
  assert.ok(len < 45 && len > 44, `${len}`);
  assert.ok(near(page.run('petY'), 200 + len) && near(page.run('petX'), 500), 'hanging straight below');
  page.run('curV = 500');
  steps(page, 1);
  assert.equal(page.run('webIdleT'), 0, 'a moving pointer lets it down again');

  const zip = dangling('webFromX = 400; webFromY = 500; petX = 400; petY = 500');
  zip.run(`webT0 = ${zip.now + 16 - 150}`);
  steps(zip, 1);
  assert.ok(near(zip.run('petX'), 475) && near(zip.run('petY'), 344) && near(zip.run('petVX'), 75 / 0.016),
    'half way through the zip-up: three quarters of the way');
});

test('silk line: a whip over 2600 px/s snips it; time-out and a lost pointer just drop the pet', () => {
  const cases = [
    // [setup, snipped, pop-ups]
    ['curV = 3000; curVX = 2000', true, ['SNIP']],
    [`webUntil = 1`, false, []],
    ['curX = -9999', false, []],
  ];
  for (const [setup, snipped, pops] of cases) {
    const page = dangling(`webAngV = 0.01; ${setup}`);
    steps(page, 1);
    const now = page.now;
    const [webbing, flying, vx, vy, cd, ang] = page.get('[webbing, flying, petVX, petVY, webCd, webAng]');
    assert.deepEqual([webbing, flying, vy, ang, page.get('bangs.map((b) => b.t)')], [false, true, 40, 0, pops], setup);
    assert.ok(cd >= now + (snipped ? 8000 : 5000) && cd < now + (snipped ? 12000 : 9000), `${setup}: cool-down`);
    assert.ok(near(vx, 0.01 * 5500 + (snipped ? 300 : 0)), `${setup}: ${vx}`);
  }
  const twirl = dangling();
  twirl.run(`webTwirl = ${twirl.now + 16 + 375}`);
  steps(twirl, 1);
  assert.ok(near(twirl.run('angle'), 0.5 * 6.28), 'half a poke twirl: half a turn');
});
