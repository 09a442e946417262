'use strict';
// The ball's physics and play, thrown treats in flight and on the ground.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const NOW = 100000;

// A 1280 x 720 page with monitor floors [x, top, w, h] and window tops [x, y, w].
function field({ floors = [[0, 0, 1280, 720]], windows = [], random = () => 0.5 } = {}) {
  const page = loadPage({ until: 'main.js', width: 1280, height: 720, pageNow: NOW, random });
  page.run(`monPlats = ${JSON.stringify(floors)}.map(([x, top, w, h]) => ({ x, top, y: top + h, w, h }));
    runtimePlats = ${JSON.stringify(windows)}.map(([x, y, w]) => ({ x, y, w })); rebuildPlatforms();
    petHome = true; petX = 100; petY = 720`);
  return page;
}

// Runs the play pass for n steps of 1/60 s, collecting fn's value after each.
function steps(page, n, fn = 'null') {
  const out = [];
  for (let i = 0; i < n; i++) {
    page.setNow(page.now + 1000 / 60);
    page.run(`toyStep(${page.now}, 1 / 60)`);
    out.push(page.get(fn));
  }
  return out;
}

test('a ball dropped from y 60 bounces at 0.55 while fast, raises dust above 420 px/s and comes to rest', () => {
  const page = field();
  page.run('petX = 600; ball = newBall(); fx.length = 0');
  assert.deepEqual(page.get('[ball.x, ball.y, ball.r]'), [670, 60, 9], '70 px toward the middle of the window');
  // Each landing: the speed it arrived with (the landing frame adds one more
  // step of gravity), the speed it left with, and the dust it raised.
  const landings = [];
  let last = [0, 60, 0];
  for (const now of steps(page, 600, '[ball.vy, ball.y, fx.length]')) {
    if (now[0] <= 0 && last[0] > 0 && now[1] === 720) landings.push([last[0] + 1400 / 60, now[0], now[2] - last[2]]);
    last = now;
  }
  assert.ok(landings.length >= 4, `several bounces: ${JSON.stringify(landings)}`);
  for (const [down, up, dust] of landings) {
    if (down > 170) assert.ok(Math.abs(-up - 0.55 * down) < 1e-6, `0.55 of ${down}: ${up}`);
    else assert.equal(up, 0, `a slow landing stops: ${down}`);
    assert.equal(dust, down > 420 ? 3 : 0, `dust at ${down}`);
  }
  assert.ok(landings.filter(([down]) => down > 420).length >= 1);
  assert.deepEqual(page.get('[ball.y, ball.vy, ball.sq]'), [720, 0, 0]);
  page.run('ball.vx = 200');
  steps(page, 300);
  assert.ok(page.run('Math.abs(ball.vx) < 1'), 'rolls to a stop on its deck');
});

test('a falling ball lands on the highest platform it crosses; a rising one passes through', () => {
  const page = field({ windows: [[500, 400, 300], [500, 300, 300]] });
  page.run('ball = { x: 600, y: 350, vx: 0, vy: -500, r: 9, rot: 0 }');
  const ys = steps(page, 120, 'ball.y');
  assert.ok(Math.min(...ys) < 300, 'rose past both tops');
  assert.equal(ys.at(-1), 300, 'came down on the higher one');
});

test('a ball that falls out of the window is put on the floor of the display under it', () => {
  // A shorter display on the right: no floor lies below y 720 there.
  const page = field({ floors: [[0, 0, 640, 720], [640, 0, 640, 600]] });
  const cases = [
    // [x, where it rests, why]
    [900, [900, 600], 'over the shorter display: onto its floor'],
    [640.5, [629, 720], 'just past the left floor\'s end: r + 2 inside that floor'],
  ];
  for (const [x, rest, why] of cases) {
    page.run(`ball = { x: ${x}, y: 790, vx: 0, vy: 900, r: 9, rot: 0 }`);
    steps(page, 1);
    assert.deepEqual(page.get('[ball.x, ball.y, ball.vy]'), [...rest, 0], why);
    steps(page, 60);
    assert.deepEqual(page.get('[ball.x, ball.y]'), rest, `${why}, and it stays there`);
  }
});

test('the pet dribbles a slow ball and hops over a fast one; companions kick a slow one and dodge a fast one', () => {
  const page = field();
  page.run(`petHome = false; measureBody(); ball = { x: 520, y: 720, vx: 0, vy: 0, r: 9, rot: 0 }; petX = 500;
    walkSpd = 55`);
  page.run(`petBallPlay(ball, ${NOW}, 1 / 60)`);
  assert.ok(Math.abs(page.run('ball.vx') - (90 + 55 * 1.1) * 0.5) < 1e-9, 'pushed by the walk speed');
  page.run(`ball.vx = 200; petBallPlay(ball, ${NOW}, 1 / 60)`);
  assert.deepEqual(page.get('[flying, petVY, petVX]'), [true, -190, -40], 'hops over, away from it');

  page.run(`moras.push({ x: 540, y: 720, plat: monPlats[0], squashV: 0 }, { x: 500, y: 720, stackOn: {} });
    ball.vx = 0; ball.vy = 0`);
  page.run(`moraBallPlay(ball, ${NOW})`);
  assert.deepEqual(page.get('[ball.vx, ball.vy, moras[0].ballCd, moras[0].squashV, moras[0].lookDir]'), [-110, -70, NOW + 900, 3, -1]);
  page.run(`ball.vx = 0; moraBallPlay(ball, ${NOW + 500})`);
  assert.equal(page.run('ball.vx'), 0, 'its kick cool-down holds');
  page.run(`ball.vx = 300; moraBallPlay(ball, ${NOW + 1000})`);
  assert.deepEqual(page.get('[moras[0].fly, moras[0].vx, moras[0].vy, moras[0].hopT, !!moras[1].fly]'), [true, 50, -160, NOW + 1000, false]);
});

test('a thrown treat rings the dinner bell, lands while falling on the highest top it crosses, and calls everyone', () => {
  const page = field({ windows: [[500, 500, 200], [700, 420, 200]], random: () => 0.1 });
  page.run(`petHome = false; state = 'sleeping';
    moras.push({ x: 100, y: 720, nextT: 9e9, chatMate: null }, { x: 200, y: 720, nextT: 9e9, restUntil: 9e9 },
      { x: 300, y: 600, nextT: 9e9, fly: true });
    moras[0].chatMate = moras[2]; moras[2].chatMate = moras[0]; moras[0].chatUntil = moras[2].chatUntil = 9e9;
    treatFly = { x: 450, y: 600, vx: 300, vy: -700, kind: 2 }`);
  steps(page, 1);
  assert.deepEqual(page.get('[treatFlySeen, moras[0].nextT, moras[0].lookDir, moras[0].faceId, moras[1].nextT, moras[2].nextT]'),
    [true, 0, 1, 'happy', 9e9, 0], 'the bell: all but the resting one turn');
  page.run('moras[0].nextT = moras[2].nextT = 9e9');
  let landedAt = null;
  let top = 600;
  for (let i = 0; i < 200 && !landedAt; i++) {
    [landedAt, top] = [steps(page, 1, 'treat')[0], Math.min(top, page.run('treatFly ? treatFly.y : 999'))];
  }
  // It rose through the window top at 500 (x 502 there) and came down on it.
  assert.ok(top < 450, `rose past it: ${top}`);
  assert.deepEqual([landedAt.y, landedAt.kind, landedAt.t0 === page.now], [500, 2, true]);
  assert.ok(landedAt.x > 600 && landedAt.x < 700, `on the window at 500..700: ${landedAt.x}`);
  assert.deepEqual(page.get('[treatFly, state, moras[0].nextT, moras[0].chatMate, moras[2].chatMate, moras[2].nextT]'),
    [null, 'idle', 0, null, null, 9e9], 'landing: gossip ended on both sides; the airborne one decides later');
  steps(page, 1);
  assert.equal(page.run('treatFlySeen'), false, 'reset once nothing flies');
});

test('a landed treat crumbles after 10 s; one flying off the bottom is lost', () => {
  const page = field();
  page.run(`treat = { x: 300, y: 720, t0: ${NOW}, kind: 0 }; fx.length = 0`);
  page.setNow(NOW + 10000);
  page.run(`toyStep(${NOW + 10000}, 0.016)`);
  assert.ok(page.run('treat !== null'), 'not yet at 10 s');
  page.run(`toyStep(${NOW + 10001}, 0.016)`);
  assert.deepEqual(page.get('[treat, fx.length, fx[0].c]'), [null, 4, '#8a6b4a']);
  page.run(`treatFly = { x: 1270, y: 760, vx: 0, vy: 10, kind: 0 }; toyStep(${NOW + 10010}, 0.016)`);
  assert.equal(page.run('treatFly'), null);
});

test('a fall that crosses two window tops in one step lands on the higher one', () => {
  const page = field({ windows: [[500, 420, 300], [600, 410, 100]] });
  page.run('treatFly = { x: 650, y: 400, vx: 0, vy: 1500, kind: 0 }; ball = { x: 650, y: 400, vx: 0, vy: 1500, r: 9, rot: 0 }');
  steps(page, 1);
  assert.deepEqual(page.get('[treat.y, ball.y]'), [410, 410]);
});

test('a gravity pet draws a landed treat in and bends a flying one toward it', () => {
  const page = field();
  page.run(`SPECIES[active].trait = 'gravity'; petHome = false; petX = 600; petY = 720;
    treat = { x: 400, y: 720, t0: ${NOW}, kind: 0 }; treatFly = { x: 700, y: 600, vx: 0, vy: 0, kind: 0 }`);
  page.run('gravityPull(0.1)');
  assert.ok(Math.abs(page.run('treat.x') - 432) < 1e-9, 'slides 16% of the way');
  assert.ok(Math.abs(page.run('treatFly.vx') + 32) < 1e-9 && Math.abs(page.run('treatFly.vy') - 16.2) < 1e-9);
  page.run(`SPECIES[active].trait = 'drip'; treat.x = 400; gravityPull(0.1)`);
  assert.equal(page.run('treat.x'), 400, 'any other trait: nothing');
});
