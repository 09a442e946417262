'use strict';
// Effect layers: motion, lifetimes, caps, and the sleep bubble and letters.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// Runs frames 16 ms apart until `done` holds; answers the elapsed page time.
function runUntil(page, done, limit = 10000) {
  const t0 = page.now;
  while (!page.run(done)) {
    if (page.now - t0 > limit) throw new Error('never: ' + done);
    page.setNow(page.now + 16);
    page.frame();
  }
  return page.now - t0;
}

test('lifetimes: heart about 1.1 s, pop-up 0.71 s, letter 2 s, ripple 0.48 s', () => {
  const cases = [
    // [list, record, seconds]
    ['hearts', '{ x: 0, y: 100, life: 1 }', 1.11],
    ['bangs', "{ x: 0, y: 100, life: 1, t: 'HEY!' }", 0.71],
    ['zzzs', '{ x: 0, y: 100, life: 1 }', 2.0],
    ['ripples', '{ x: 0, y: 100, r: 0, life: 1 }', 0.48],
  ];
  for (const [list, record, seconds] of cases) {
    const page = loadPage();
    page.run(`petHome = true; ${list}.push(${record})`);
    const ms = runUntil(page, `${list}.length === 0`);
    assert.ok(Math.abs(ms / 1000 - seconds) < 0.04, `${list}: ${ms} ms`);
  }
});

test('motion per list', () => {
  const page = loadPage();
  page.run(`petHome = true;
    hearts.push({ x: 0, y: 100, life: 1 }); bangs.push({ x: 0, y: 100, life: 1, t: '!' });
    zzzs.push({ x: 0, y: 100, life: 1 }); fx.push({ x: 0, y: 100, vx: 10, vy: -20, life: 1, c: '#ffffff' });
    ripples.push({ x: 0, y: 100, r: 0, life: 1 }); gravRings.push({ x: 0, y: 100, r: 50, life: 1 })`);
  page.setNow(50);
  page.frame();
  const got = page.get('[hearts[0].y, bangs[0].y, zzzs[0].x, zzzs[0].y, fx[0].x, fx[0].y, ripples[0].r, gravRings[0].r]');
  assert.deepEqual(got.map((v) => Math.round(v * 100) / 100), [98.7, 98.5, 0.3, 99.1, 0.5, 99, 3.5, 47]);
});

test('a gravity ring below 6 px goes; a crumb stops 10 px above its floor, or the pet feet line', () => {
  const page = loadPage();
  page.run(`petHome = true; gravRings.push({ x: 0, y: 0, r: 8, life: 1 })`);
  page.setNow(50);
  page.frame();
  assert.equal(page.run('gravRings.length'), 0);

  page.run(`crumbs.push({ x: 0, y: 500, vy: 0, life: 1, floor: 560 }, { x: 0, y: 500, vy: 0, life: 1 }); petY = 540`);
  runUntil(page, 'crumbs.length < 2');
  assert.equal(page.run('crumbs.length'), 1);
  assert.equal(page.run('crumbs[0].floor'), 560, 'the one without a floor stops first, at petY - 10');
});

test('the fx cap keeps the newest records drawn: 80, or 24 with reduced motion', () => {
  for (const [reduced, cap] of [[false, 80], [true, 24]]) {
    const page = loadPage();
    page.run(`petHome = true; drawHud = () => {}; reduceMotion = ${reduced};
      for (let i = 0; i < 100; i++) fx.push({ x: i, y: 0, vx: 0, vy: 0, life: 1, c: '#ff0000' })`);
    const ops = page.drawn;
    ops.length = 0;
    page.setNow(16);
    page.frame();
    const squares = ops.filter((o) => o[0] === 'fillRect').map((o) => o[1]);
    assert.equal(squares.length, cap);
    assert.equal(Math.min(...squares), 100 - cap, 'the oldest were dropped');
  }
});

test('a sleeping pet: a letter every 1.3 s, a bubble that grows 0.5 s, pops and waits 1.6 s', () => {
  const page = loadPage();
  // introDone: the first-launch hello would make it hop.
  page.run(`state = 'sleeping'; petX = 300; petY = 500; flying = false; introDone = true; var letters = 0;
    const push = zzzs.push.bind(zzzs); zzzs.push = (z) => { letters++; return push(z); }`);
  const pops = [];
  let last = 0;
  for (let t = 16; t <= 6000; t += 16) {
    page.setNow(t);
    page.frame();
    const b = page.run('bubble');
    if (b < last) pops.push(t);
    last = b;
  }
  assert.equal(page.run('letters'), 4, 'every 1.3 s');
  // Grows 14/s to 7 (0.5 s), then waits 1.6 s before it grows again.
  assert.ok(Math.abs(pops[0] - 500) <= 32, `first pop at ${pops[0]}`);
  assert.ok(Math.abs(pops[1] - pops[0] - 2100) <= 32, `second pop ${pops[1] - pops[0]} ms later`);
});

test('a pop-up glyph of the glyph table draws as its doodad; other texts as text', () => {
  const page = loadPage();
  page.run(`var drawn = []; drawSpr = (c, id) => drawn.push(id); drawText = (c, t) => drawn.push('text:' + t);
    petHome = true; drawHud = () => {}; bangs.push({ x: 0, y: 0, life: 1, t: '♪' }, { x: 0, y: 0, life: 1, t: '♪♪' })`);
  page.setNow(16);
  page.frame();
  assert.deepEqual(page.get('drawn').sort(), ['note', 'text:♪♪']);
});

test("a sleeping pet's letters and bubble change only on their clock's steps, on whole pixels", () => {
  const page = loadPage();
  page.run(`state = 'sleeping'; petX = 300; petY = 500; flying = false; introDone = true;`);
  const stepMs = page.run('SLEEP_STEP_MS');
  let last = null;
  let changes = 0;
  for (let t = 16; t <= 6000; t += 1000 / 60) {
    page.setNow(t);
    page.frame();
    const now = page.get(`({ letters: zzzs.map((z) => [z.x, z.y, z.life, z.sx, z.sy, z.sa]), bubble: bubbleBox,
      step: Math.floor(performance.now() / SLEEP_STEP_MS) })`);
    for (const [x, y, life, sx, sy, sa] of now.letters) {
      assert.ok(Number.isInteger(sx) && Number.isInteger(sy), 'whole pixels');
      assert.ok(Math.abs(sx - x) <= 1 && Math.abs(sy - y) <= 1.5, `a step behind at most: ${[x, y, sx, sy]}`);
      assert.ok(Number.isInteger(sa * 8) && sa >= Math.min(1, life) && sa - Math.min(1, life) <= 0.3, `alpha ${sa} at life ${life}`);
    }
    const shown = JSON.stringify([now.letters.map((l) => l.slice(3)), now.bubble]);
    if (last && shown !== last.shown) {
      changes++;
      // Between steps only a letter that comes or goes, or the bubble that
      // shows, pops at its full size or is gone, changes the picture.
      const between = now.step === last.step && now.letters.length === last.letters.length &&
        !!now.bubble === !!last.bubble && !(now.bubble && now.bubble[2] === 17);
      assert.ok(!between, `changed between steps at ${Math.round(t)} ms`);
    }
    last = { ...now, shown };
  }
  assert.ok(changes > 6000 / stepMs / 2, `the letters rise: ${changes} changes`);
});
