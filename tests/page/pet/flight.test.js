'use strict';
// The flying pet: window sides, ceiling, the landing bands and the tie rule,
// settling, the floaty cap, the flyby, falling out of the window, and the
// summon across two displays.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { bodyPage, frames, untilLanded } = require('./body');

const near = (a, b, eps = 1e-6) => Math.abs(a - b) < eps;

// One motion step of dt seconds at page time now (after the body's measures).
function fly(page, setup, dt = 0.01) {
  page.run(`held = climbing = webbing = false; flying = true; ${setup}; measureBody(); flying = true;
    petMotion(${page.now}, ${dt})`);
}

test('window sides: above 550 px/s the pet splats and kicks up; it comes back at half speed', () => {
  // The body is 46.8 px wide: the sides stop its middle 27.4 px in.
  const cases = [
    // [x, vx, splat]
    [30, -600, true],
    [30, -550, false],
    [1410, 600, true],
    [1410, 551, true],
  ];
  for (const [x, vx, splat] of cases) {
    const page = bodyPage();
    fly(page, `petX = ${x}; petY = 300; petVX = ${vx}; petVY = 0; squashV = 0; splatUntil = dizzyUntil = 0`);
    const side = vx < 0 ? 27.4 : 1440 - 27.4;
    const [px, pvx, pvy, sq, splatU, dizzyU] = page.get('[petX, petVX, petVY, squashV, splatUntil, dizzyUntil]');
    assert.ok(near(px, side) && near(pvx, -vx * 0.5) && sq === 3, `${vx}: ${px} ${pvx}`);
    assert.ok(near(pvy, splat ? -90 : 16), `${vx}: vy ${pvy}`);
    assert.deepEqual([splatU, dizzyU], splat ? [page.now + 260, page.now + 900] : [0, 0], `${vx}`);
  }
});

test('ceiling: crossing y 14 upward at 500 px/s leaves it downward at 285 px/s', () => {
  const page = bodyPage();
  fly(page, 'petX = 500; petY = 16; petVX = 0; petVY = -516; squashV = 0');
  assert.deepEqual(page.get('[petY, petVY, squashV]'), [14, 285, 4]);
});

test('landing bands: a crash above 800 px/s, a bounce above 120 px/s, settling at 120 or less', () => {
  const cases = [
    // [speed at touchdown, still flying, vy after, dizzy, grumpy, stars]
    [801, true, -801 * 0.3, true, true, 3],
    [800, true, -800 * 0.42, false, false, 0],
    [121, true, -121 * 0.42, false, false, 0],
    [120, false, 0, false, false, 0],
  ];
  for (const [v, flying, vy, dizzy, grumpy, stars] of cases) {
    const page = bodyPage({ windows: [[200, 500, 400]] });
    // Gravity adds 16 px/s in the 10 ms step.
    fly(page, `petX = 400; petY = 495; petVX = 0; petVY = ${v - 16}; squashV = 0; bangs.length = 0`);
    const got = page.get('[petY, flying, petVY, dizzyUntil > 0, annoyedUntil > 0, bangs.filter((b) => b.t === "✦").length]');
    assert.equal(got[0], 500, `${v}: on the top`);
    assert.ok(got[1] === flying && near(got[2], vy), `${v}: ${got}`);
    assert.deepEqual(got.slice(3), [dizzy, grumpy, stars], `${v}`);
    if (v > 120 && v <= 800) assert.ok(near(page.run('squashV'), Math.min(6.5, 0.42 * v * 0.009)), `${v}: squash`);
  }
});

test('landing: swept over the frame, the highest top wins; equal tops go to the smaller correction', () => {
  const cases = [
    // [windows, x, y, vy, dt, landed x, landed y]
    [[[290, 500, 300], [100, 500, 200]], 292, 495, 100, 0.01, 276, 500],
    [[[290, 500, 300], [100, 500, 200]], 298, 495, 100, 0.01, 314, 500],
    [[[200, 500, 400], [250, 480, 100]], 300, 470, 2000, 0.02, 300, 480],
    [[[200, 450, 400]], 400, 400, 2000, 0.05, 400, 450], // 100 px in one step: no tunnelling
    [[[200, 500, 400]], 590, 495, 100, 0.01, 576, 500], // the overhang is caught, then pulled in
    [[[200, 500, 400]], 621, 495, 100, 0.01, 621, 496.16], // 21 px past the end: no landing
  ];
  for (const [windows, x, y, vy, dt, lx, ly] of cases) {
    const page = bodyPage({ windows });
    fly(page, `petX = ${x}; petY = ${y}; petVX = 0; petVY = ${vy}`, dt);
    if (ly === 496.16) {
      assert.ok(near(page.run('petY'), y + (vy + 1600 * dt) * dt) && page.run('flying'), `${x}: still falling`);
      continue;
    }
    // A fast touchdown bounces first; let it come to rest.
    untilLanded(page);
    assert.deepEqual(page.get('[petX, petY]'), [lx, ly], `${JSON.stringify(windows)} at ${x}`);
  }
});

test('settling: squash, the hard-landing ring, the startled and hunting landings, heavy dust', () => {
  const settleFrom = (setup) => {
    const page = bodyPage({ windows: [[200, 500, 400]] });
    fly(page, `petX = 400; petY = 499; petVX = 0; petVY = 50; squashV = 0; bangs.length = 0; hearts.length = 0;
      fx.length = 0; ripples.length = 0; dirty = false; ${setup}`);
    assert.equal(page.run('flying'), false, setup);
    return page;
  };
  const plain = settleFrom('landPeak = 300');
  assert.deepEqual(plain.get('[petVX, petVY, landPeak, dirty, squashV]'), [0, 0, 0, true, 2 + 300 * 0.008]);
  assert.deepEqual(plain.get('ripples.map((r) => [r.x, r.y, r.r, r.life])'), [[400, 502, 6, 1]]);
  assert.deepEqual(plain.get('fx.map((p) => [p.y, p.c])'), Array(5).fill([498, '#c8b8a0']));

  const hard = settleFrom('landPeak = 1000');
  assert.deepEqual(hard.get('ripples.map((r) => r.r)'), [9, 6], 'past 520 px/s an extra ring');
  assert.equal(hard.run('squashV'), 8, 'the landing squash is capped at 2 + 6');

  const heavy = settleFrom('LEG[activeSpecies().id] = { heavy: true }; landPeak = 100');
  assert.deepEqual(heavy.get('[ripples.map((r) => [r.r, r.life]), fx.length, fx[0].c, squashV]'),
    [[[10, 1.3]], 12, '#a89880', 2 + 0.8 + 3]);

  const startled = settleFrom('startleFall = true');
  assert.deepEqual(startled.get('[startleFall, dizzyUntil, poutUntil, bangs.map((b) => [b.t, b.life])]'),
    [false, startled.now + 1300, startled.now + 1800, [['!?', 1.1]]]);

  // The pounce is resolved against the pointer near the body's middle (17 px up).
  const caught = settleFrom('huntPounce = true; curX = 480; curY = 483 - 20; ignoreT = 9');
  assert.deepEqual(caught.get('[huntPounce, bangs.map((b) => b.t), hearts.length, smugUntil, contentUntil, ignoreT]'),
    [false, ['GOTCHA'], 1, caught.now + 1800, caught.now + 1500, 0]);
  const missed = settleFrom('huntPounce = true; curX = 400; curY = 483 - 120');
  assert.deepEqual(missed.get('[huntPounce, bangs.length, poutUntil, smugUntil]'), [false, 0, missed.now + 900, 0]);
});

test('a floaty legendary falls at a steady 210 px/s; it is not held back going up', () => {
  const page = bodyPage();
  page.run('LEG[activeSpecies().id] = { floaty: true }; petX = 500; petY = 100; petVY = 0; flying = true');
  const speeds = [];
  for (let i = 0; i < 60; i++) {
    frames(page, 1);
    speeds.push(page.run('petVY'));
  }
  assert.ok(speeds.slice(10).every((v) => v === 210), `${speeds}`);
  assert.ok(near(page.run('petY'), 100 + speeds.reduce((a, v) => a + v * 0.016, 0)), 'at 210 px/s');
  fly(page, 'petY = 400; petVY = -600', 0.01);
  assert.equal(page.run('petVY'), -584);
});

test('flyby: take-off without gravity, steering to the target, arrival and deadline', () => {
  const page = bodyPage();
  const at = page.now;
  fly(page, `petX = 500; petY = 600; petVX = 100; petVY = 0; propSpin = 0;
    accAct = { id: 'flyby', t0: ${at - 100}, step: 0, tx: 900, ty: 300, until: ${at + 5000} }`);
  assert.deepEqual(page.get('[petVY, petVX, propSpin]'), [-270, 86, 24], 'take-off');
  fly(page, `accAct.t0 = ${at - 1000}; petVX = 320; petVY = -240`);
  assert.ok(near(page.run('petVX'), 325.2) && near(page.run('petVY'), -244.6), 'steering, clamped');
  fly(page, 'petX = 880; petY = 310; petVY = 20');
  assert.deepEqual(page.get('[accAct, propSpin]'), [null, 0], 'arrived');
  assert.ok(near(page.run('petVY'), 80 + 16), 'it sinks at least at 80 px/s, and gravity applies in the same step');
  fly(page, `petX = 500; petY = 600; petVY = -200;
    accAct = { id: 'flyby', t0: ${at - 1000}, step: 0, tx: 900, ty: 300, until: ${at - 1} }`);
  assert.deepEqual(page.get('[accAct, propSpin]'), [null, 0], 'past its deadline');
  assert.ok(near(page.run('petVY'), -200 + 460 * 0.01 * -1 + 16), 'without the arrival speed');
});

test('falling out of the window: back on the floor of the nearest display, a startle cleared quietly', () => {
  const page = bodyPage({ floors: [[0, 0, 700, 860]] });
  page.run('petX = 1000; petY = 900; petVX = 0; petVY = 500; flying = true; startleFall = true; bangs.length = 0');
  untilLanded(page);
  assert.deepEqual(page.get('[petX, petY, flying, petVX, petVY, startleFall, bangs.length]'), [1000, 860, false, 0, 0, false, 0]);
  assert.ok(page.run('dizzyUntil') > page.now + 1200 && page.run('poutUntil') > page.now + 1700);
});

test('the summon over two displays of different heights lands on the display under the pointer', () => {
  // A 1440 x 900 display and a taller one to its right whose work area ends at 1160.
  const floors = [[0, 0, 1440, 860], [1440, 300, 1920, 860]];
  const cases = [
    // [pointer x, landed x, landed y]
    [2500, 2500, 1160],
    [1420, 1416, 860],
    [1450, 1416, 860], // over both floors' overhang: the higher one, standing fully on it
    [3350, 3290, 1160], // recall keeps 70 px from the window side
  ];
  for (const [cx, x, y] of cases) {
    const page = bodyPage({ width: 3360, height: 1200, floors });
    page.run(`curX = ${cx}; curY = 300; recall()`);
    untilLanded(page);
    assert.deepEqual(page.get('[petX, petY, flying]'), [x, y, false], `pointer at ${cx}`);
  }
  const page = bodyPage({ width: 3360, height: 1200, floors });
  page.run('petX = 3000; petY = 500; petVX = 3000; petVY = -200; flying = true');
  untilLanded(page);
  const [px, py] = page.get('[petX, petY]');
  assert.ok(px >= 24 && px <= 3360 - 24 && py === (px < 1440 ? 860 : 1160), `a hard throw stays on screen: ${px}, ${py}`);
});
