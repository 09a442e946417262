'use strict';
// A companion's body from given starts: the window sides, the window
// column, landing (the squash cap, the highest crossed top, a narrow ledge),
// falling out of the window, keeping a platform that moved or vanished, the
// silk line, riding, pushing apart and jams, and the bit end check.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { moraPage, frames, step, stand } = require('./helper');

const near = (a, b, eps = 1e-6) => Math.abs(a - b) < eps;

// An airborne berry (edge 22 px at level 0) at (x, y) with velocity (vx, vy).
function airborne(opts, x, y, vx, vy) {
  const page = moraPage({ ids: ['berry'], ...opts });
  page.run(`Object.assign(moras[0], { x: ${x}, y: ${y}, vx: ${vx}, vy: ${vy}, fly: true, fallPk: 0, squashV: 0 })`);
  return page;
}
const fly = (page, dt = 0.05) => page.run(`moraFlight(moras[0], performance.now(), ${dt})`);
function untilDown(page) {
  for (let k = 0; k < 400 && page.run('moras[0].fly'); k++) fly(page, 0.01);
}

test('window sides: it bounces back at half speed, kept its edge (22 px) in', () => {
  for (const [x, vx, wantX, wantVX] of [[40, -600, 22, 300], [1400, 600, 1418, -300], [30, -100, 25, -100]]) {
    const page = airborne({}, x, 300, vx, 0);
    fly(page);
    assert.deepEqual(page.get('[moras[0].x, moras[0].vx]'), [wantX, wantVX], `x ${x} vx ${vx}`);
  }
});

test('a companion falling in a window column slides out through the nearer end at 150 px/s or more', () => {
  // The window's body reaches from its top at 200 down to the floor at 860.
  for (const [x, vx, out] of [[420, 0, -150], [420, -400, -240], [600, 0, 150], [500, 0, 150]]) {
    const page = airborne({ windows: [[300, 200, 400]] }, x, 220, vx, 0);
    fly(page, 0.01);
    assert.equal(page.run('moras[0].vx'), out, `from x ${x}`);
    if (x === 500) continue; // level: to the right, too far to get out before it lands
    untilDown(page);
    const [lx, ly] = page.get('[moras[0].x, moras[0].y]');
    assert.ok(ly === 860 && (out < 0 ? lx < 300 : lx > 700), `it lands on the floor beside the window: ${lx}, ${ly}`);
  }
});

test('landing: harder from higher up, capped at 7.5; the highest crossed top wins over list order', () => {
  const low = airborne({}, 500, 700, 0, 0);
  untilDown(low);
  const fall = Math.sqrt(2 * 1600 * 160);
  const impulse = low.run('moras[0].squashV');
  assert.ok(impulse > 2 + 0.007 * fall - 0.5 && impulse < 7.5, `a short fall: ${impulse}`);
  const high = airborne({}, 500, 60, 0, 0);
  untilDown(high);
  assert.deepEqual(high.get('[moras[0].squashV, moras[0].y, moras[0].fly, moras[0].fallPk, ripples.length]'),
    [7.5, 860, false, 0, 1]);

  // Both tops are crossed in one 50 ms step; the lower one comes first in the list.
  const two = airborne({ windows: [[400, 700, 200], [400, 650, 200]] }, 500, 640, 0, 1320);
  fly(two);
  assert.deepEqual(two.get('[moras[0].y, moras[0].plat === runtimePlats[1]]'), [650, true]);
  // The overhang of 14 px catches it; past it, no landing.
  const edge = airborne({ windows: [[400, 650, 200]] }, 613, 640, 0, 600);
  fly(edge, 0.02);
  assert.deepEqual(edge.get('[moras[0].fly, moras[0].x, moras[0].y]'), [false, 578, 650], 'pulled onto the top');
  const past = airborne({ windows: [[400, 650, 200]] }, 615, 640, 0, 600);
  fly(past, 0.02);
  assert.equal(past.run('moras[0].fly'), true);
});

test('a ledge narrower than the body holds it at its centre, and walks there collapse to the centre', () => {
  const page = airborne({ windows: [[500, 600, 30]] }, 522, 590, 0, 300);
  fly(page, 0.05);
  assert.deepEqual(page.get('[moras[0].fly, moras[0].x]'), [false, 515]);
  page.run('moras[0].walkT = 800; moras[0].nextT = 1e15');
  step(page);
  assert.deepEqual(page.get('[moras[0].walkT, moras[0].x, moraBounds(moras[0])]'), [null, 515, [515, 515]]);
});

test('falling out of the window puts it back on the floor at its x', () => {
  const page = airborne({ floors: [[0, 0, 700, 860], [700, 0, 740, 800]] }, 1000, 961, 0, 50);
  page.run('moras[0].walkT = 1200');
  fly(page, 0.01);
  assert.deepEqual(page.get('[moras[0].y, moras[0].fly, moras[0].vy, moras[0].plat === monPlats[1], moras[0].walkT]'),
    [800, false, 0, true, null]);
});

test('platform moves: the live record is taken within 10 px, a bigger rise or a vanished window drops it', () => {
  const cases = [
    // [the window's new top (null: gone), still standing, y after a second]
    [605, true, 605],
    [590, true, 590],
    [589, false, null],
    [null, false, null],
  ];
  for (const [top, stays, y] of cases) {
    const page = moraPage({ ids: ['berry'], windows: [[300, 600, 400]] });
    stand(page, 0, 500, 1);
    page.run(`moras[0].restUntil = performance.now() + 5000; moras[0].faceT = 0;
      applyWindowPlatforms(${JSON.stringify(top === null ? [] : [[300, top, 400]])})`);
    step(page);
    if (!stays) {
      assert.deepEqual(page.get('[moras[0].fly, moras[0].vy, moras[0].restUntil, moras[0].faceId]'), [true, 80, 0, 'shock'],
        `top ${top}`);
      continue;
    }
    assert.equal(page.run('moras[0].plat === runtimePlats[0]'), true, `top ${top}: the live record`);
    for (let k = 0; k < 60; k++) step(page);
    assert.ok(near(page.run('moras[0].y'), y), `top ${top}: feet on the new top`);
  }
});

test('the silk line: a pendulum under the pointer, dropped with its swing when time is up or the pointer whips', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  page.run(`curX = 600; curY = 300; curV = 0; curVX = 0;
    Object.assign(moras[1], { web: performance.now() + 2400, webA: 0.35, webAV: 0, fly: false })`);
  step(page, 1, 0.016);
  const [x, y, fly0, plat] = page.get('[moras[1].x, moras[1].y, moras[1].fly, moras[1].plat]');
  const av = (-0.008 * Math.sin(0.35)) * 0.96;
  const a = 0.35 + av * 0.96;
  assert.ok(near(x, 600 + Math.sin(a) * 72) && near(y, 300 + Math.cos(a) * 72) && !fly0 && plat === null, `${x} ${y}`);
  page.run('curV = 2601');
  step(page, 1, 0.016);
  const [web, fly1, vy, vx] = page.get('[moras[1].web, moras[1].fly, moras[1].vy, moras[1].vx]');
  assert.ok(web === 0 && fly1 && vy === 50 && near(vx, Math.max(-300, av * 4000 * Math.cos(a))), `${vx}`);
});

test('riding: a mount picked up drops its rider; a ride that ran out ends with a hop off', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  stand(page, 0, 500);
  stand(page, 1, 500);
  page.run(`const now = performance.now(); Object.assign(moras[1], { stackOn: moras[0], stackT: now + 4000, stackRise: 0 })`);
  step(page, 1, 0.1);
  const rise = 1 - (1 - 0.4) ** 3;
  assert.ok(near(page.run('moras[1].y'), 860 - 48 * rise), 'it climbs over a quarter second');
  page.run('moraHeld = moras[0]');
  step(page, 1);
  assert.deepEqual(page.get('[moras[1].stackOn, moras[1].fly, moras[1].vy, moras[1].stackCd]'),
    [null, true, 60, page.now + 8000]);
  page.run(`moraHeld = null; Object.assign(moras[1], { stackOn: moras[0], fly: false,
    stackT: performance.now() - 1 })`);
  step(page, 1);
  assert.deepEqual(page.get('[moras[1].fly, moras[1].vy, Math.abs(moras[1].vx)]'), [true, -160, 70]);
});

test('two companions at the same x are pushed apart by list order; a napper is not pushed', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  for (const i of [0, 1]) stand(page, i, 500);
  page.run('petHome = true; for (const p of moras) { p.playCd = p.stackCd = p.chatCd = p.socCd = p.nextT = 1e15; }');
  frames(page, 10);
  const [a, b] = page.get('[moras[0].x, moras[1].x]');
  assert.ok(a < 500 && b > 500 && near(a + b, 1000, 1e-3), `${a} ${b}`);
  page.run(`moras[0].x = moras[1].x = 500; moras[0].restUntil = performance.now() + 60000`);
  frames(page, 10);
  const [c, d] = page.get('[moras[0].x, moras[1].x]');
  assert.ok(c === 500 && d > 500, `the napper stays: ${c} ${d}`);
});

test('a jam: with the editor in front a polite detour; else a leap over or onto the blocker', () => {
  const run = (editor, seed) => {
    const page = moraPage({ ids: ['berry', 'tide'], seed });
    stand(page, 0, 500);
    stand(page, 1, 520);
    page.run(`petHome = true; focusExe = ${editor ? "'code'" : "''"};
      for (const p of moras) { p.playCd = p.stackCd = p.chatCd = p.socCd = p.followT = 1e15; }
      moras[0].walkT = 800`);
    for (let k = 0; k < 60; k++) {
      frames(page, 1);
      if (page.run('moras[0].fly || moras[0].walkT < moras[0].x')) break;
    }
    return page;
  };
  const quiet = run(true, 3);
  const [x, t, flying] = quiet.get('[moras[0].x, moras[0].walkT, moras[0].fly]');
  assert.ok(!flying && x - t >= 80 && x - t < 120, `a detour left: ${x} -> ${t}`);
  assert.equal(quiet.run('moras[0].blockCd'), quiet.run('performance.now()') + 1800);
  const loud = run(false, 3);
  assert.deepEqual(loud.get('[moras[0].fly, moras[0].vx > 0, moras[0].walkT, fx.filter((f) => f.c === "#cfc4ae").length]'),
    [true, true, null, 3]);
});

test('a running accessory bit is checked every frame, whatever the companion does; the step only while standing', () => {
  const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
  stand(page, 0, 400);
  stand(page, 1, 800);
  page.run(`globalThis.bitCalls = []; moraBitEndCheck = (p) => bitCalls.push(['end', SPECIES[p.sp].id]);
    moraBitStep = (p) => bitCalls.push(['step', SPECIES[p.sp].id]);
    for (const p of moras) { p.accAct = { id: 'monocle', t0: 0, step: 0 }; p.playCd = p.stackCd = 1e15; }
    Object.assign(moras[2], { fly: true, y: 300, vy: 0 }); moraHeld = moras[1]`);
  frames(page, 1);
  assert.deepEqual(page.get('bitCalls').sort(), [['end', 'berry'], ['end', 'ember'], ['end', 'tide'], ['step', 'berry']]);
});
