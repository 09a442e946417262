'use strict';
// The first half of the pet's body update: springs, support and pacing
// bounds, riding a window that slides, and the fall when it goes away.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { bodyPage, frames, untilLanded } = require('./body');

const near = (a, b, eps = 1e-9) => Math.abs(a - b) < eps;

test('springs: the velocity is stepped before the position; the shear follows real motion and saturates', () => {
  const page = bodyPage();
  const cases = [
    // [setup, dt, [squash, squashV, jigX, jigV]]
    ['squash = 0; squashV = 10', 0.01, [0.0935, 9.35, 0, 0]],
    ['squash = 1; squashV = 0', 0.01, [1 - 0.0095, -0.95, 0, 0]],
    ['jigPX = 100; petX = 110', 0.01, [0, 0, 0.00011, 0.011]],
    ['jigPX = 110; petX = 110; jigX = 0.39; jigV = 10', 0.01, [0, 0, 0.4, 10 + (-0.39 * 70 - 65) * 0.01]],
    ['jigPX = 110; petX = 110; jigX = -0.39; jigV = -10', 0.01, [0, 0, -0.4, -10 + (0.39 * 70 + 65) * 0.01]],
  ];
  for (const [setup, dt, want] of cases) {
    page.run(`squash = squashV = jigX = jigV = 0; jigPX = petX = 0; ${setup}; stepSprings(${dt})`);
    const got = page.get('[squash, squashV, jigX, jigV]');
    assert.ok(got.every((v, i) => near(v, want[i])), `${setup}: ${got} vs ${want}`);
    assert.equal(page.run('jigPX'), page.run('petX'));
  }
});

test('support: the first platform holding the feet, else the one below; bounds and the narrow sill', () => {
  // The floor at 860 and two window tops; the list order puts the floor first.
  const page = bodyPage({ windows: [[100, 500, 300], [380, 505, 200], [900, 400, 30]] });
  const cases = [
    // [petX, petY, level, support x, lo, hi, petEdge]
    [250, 500, 0, 100, 124, 376, 24],
    [81, 500, 0, 100, 124, 376, 24], // 19 px past the left end
    [80, 500, 0, 0, 24, 1416, 24], // 20 px past: the floor below
    [390, 505, 0, 100, 124, 376, 24], // both hold it: the first in the list
    [450, 491, 0, 380, 404, 556, 24], // 14 px above 505 counts for neither: the one below the point
    [915, 400, 0, 900, 915, 915, 24], // 30 px sill: both bounds in its middle
    [250, 500, 3, 100, 142, 358, 42], // level 3: scale 2.5, ceil(15 * 2.5) + 4
    [250, 100, 0, 100, 124, 376, 24], // high above: the highest platform below
  ];
  for (const [x, y, lv, sx, lo, hi, edge] of cases) {
    page.run(`petX = ${x}; petY = ${y}; level = ${lv}; measureBody()`);
    assert.deepEqual(page.get('[sup.x, lo, hi, petEdge]'), [sx, lo, hi, edge], `${x},${y} level ${lv}`);
  }
  page.run('level = 0; petX = 250; petY = 500');
  const flags = [['', true], ['held = true', false], ['flying = true', false], ['webbing = true', false],
    ['petHome = true', false], ['climbing = true', true]];
  for (const [setup, ground] of flags) {
    page.run(`held = flying = webbing = petHome = climbing = false; ${setup}; measureBody()`);
    assert.equal(page.run('onGround'), ground, setup || 'standing');
  }
});

// A pet standing on a window top at x 400..800; each move is one platform
// report followed by a frame.
function riding(opts, x = 600) {
  const page = bodyPage({ windows: [[400, 500, 400]], ...opts });
  page.run(`petX = ${x}; petY = 500`);
  frames(page, 1);
  return page;
}
const moveWindow = (page, x, y = 500) => {
  page.run(`applyWindowPlatforms([[${x}, ${y}, 400]])`);
  frames(page, 1);
};

test('window surf: a window dragged sideways carries the pet; a jump of 400 px does not', () => {
  const page = riding();
  for (let i = 1; i <= 5; i++) moveWindow(page, 400 + 20 * i);
  assert.deepEqual(page.get('[petX, petY, flying]'), [700, 500, false], '20 px per report, five times');

  const cases = [
    // [window x after the move, pet x before, pet x after, why]
    [399, 600, 599, 'a 1 px slide'],
    [800, 790, 790, 'a 400 px jump: another platform'],
    [799, 790, 1189, '399 px still rides'],
  ];
  for (const [x, px0, px, why] of cases) {
    const p = riding({}, px0);
    moveWindow(p, x);
    assert.equal(p.run('petX'), px, why);
  }

  const drop = riding();
  moveWindow(drop, 420, 509);
  assert.deepEqual(drop.get('[petX, petY]'), [620, 509], '20 px right and 9 px down: both ridden');
  moveWindow(drop, 440, 521);
  assert.deepEqual(drop.get('[petX, petY]'), [620, 521], 'and 12 px down: re-seated on it, but no slide');
});

test('window surf: a slide over 10 px wakes a sleeper, over 12 px squashes', () => {
  const cases = [
    // [slide, woken, squash impulse]
    [10, false, false],
    [11, true, false],
    [13, true, true],
  ];
  for (const [d, woken, squashed] of cases) {
    const page = riding({ random: () => 0.99 });
    page.run("state = 'sleeping'; bangs.length = 0; squashV = 0; squash = 0; awakeAt = 5");
    page.run(`applyWindowPlatforms([[${400 + d}, 500, 400]])`);
    page.run(`petUpdate(${page.now + 16}, 0)`);
    assert.equal(page.run('state'), woken ? 'idle' : 'sleeping', `${d} px`);
    assert.deepEqual(page.get('bangs.map((b) => [b.t, b.life])'), woken ? [['!', 0.9]] : [], `${d} px`);
    if (woken) assert.equal(page.run('shockUntil'), page.now + 16 + 600);
    assert.equal(page.run('squashV'), squashed ? 0.45 : 0, `${d} px`);
  }
});

test('a window that closes under the pet starts a startled fall; it lands dizzy and pouting', () => {
  const page = riding();
  // The pop-ups are kept for the look back at the end.
  page.run('stepEffects = () => {}; bangs.length = 0; applyWindowPlatforms([])');
  assert.deepEqual(page.get('[flying, startleFall, bangs.map((b) => b.t)]'), [true, true, ['!']]);
  untilLanded(page);
  // 360 px down it crashes first (three stars), bounces, then settles.
  assert.deepEqual(page.get('[petY, flying, startleFall, bangs.map((b) => b.t)]'),
    [860, false, false, ['!', '✦', '✦', '✦', '!?']]);
  const now = page.now;
  assert.ok(page.run('dizzyUntil') > now + 1000 && page.run('poutUntil') > now + 1500, 'dizzy and pouting');
});
