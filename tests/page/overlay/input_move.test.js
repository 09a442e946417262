'use strict';
// Pointer moves: the pointer style, tickles of the pet and of a companion,
// pats and ruffles of the held pet, head pats of a held companion, the
// stretch, and the smoothed drag velocity.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { inputPage, addMora, press, move, release, dragLine } = require('./input_helper');

const cursor = (page) => page.canvas('c').style.cursor;

test('pointer style: "grab" over the pet, a companion or the ball, "grabbing" while holding, else "default"', () => {
  const page = inputPage();
  addMora(page, { x: 800 });
  page.run('ball = { x: 1100, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }');
  for (const [x, y, want] of [[400, 848, 'grab'], [800, 848, 'grab'], [1100, 851, 'grab'], [1100, 820, 'default'],
    [600, 300, 'default']]) {
    move(page, x, y);
    assert.equal(cursor(page), want, `${x},${y}`);
  }
  press(page, 400, 848);
  move(page, 600, 300);
  assert.equal(cursor(page), 'grabbing');
});

// Wiggles over (x, y): sideways steps of `step` px, turning every `every`
// steps, 16 ms apart.
function wiggle(page, x, y, { step = 6, every = 2, n = 12 } = {}) {
  let px = x;
  let dir = 1;
  for (let i = 0; i < n; i++) {
    if (i > 0 && i % every === 0) dir = -dir;
    px += dir * step;
    page.advance(16);
    move(page, px, y);
  }
}

test('a wiggle over the pet tickles it at the third reversal; steps of 2 px or less do not count', () => {
  const cases = [
    // [step px, turns every, moves, tickled]
    [6, 2, 7, true], // reversals after moves 3, 5, 7
    [6, 2, 6, false],
    [2, 1, 20, false],
  ];
  for (const [step, every, n, tickled] of cases) {
    const page = inputPage({ random: () => 0.2 });
    wiggle(page, 400, 845, { step, every, n });
    const what = `${step} px every ${every}, ${n} moves`;
    assert.equal(page.run('tickleUntil > 0'), tickled, what);
    if (tickled) {
      assert.deepEqual(page.get('[wiggleBuf.length, tickleCd - performance.now(), squashV, hearts.map((h) => [h.x, h.y])]'),
        [0, 1600, 3, [[370, 790]]], what);
    }
  }
});

test('a wiggle over a companion beside the pet makes it laugh; one over both tickles only the pet', () => {
  const page = inputPage({ random: () => 0.7 });
  const i = addMora(page, { x: 700 });
  wiggle(page, 700, 845, { n: 7 });
  assert.deepEqual(page.get(`[moras[${i}].faceId, moras[${i}].faceT - performance.now(), moras[${i}].tickleCd - performance.now(),
    moras[${i}].squashV, tickleUntil]`), ['laugh', 1100, 1600, 3, 0]);
  const both = inputPage();
  const j = addMora(both, { x: 420 });
  wiggle(both, 410, 845, { n: 7 });
  assert.deepEqual(both.get(`[moras[${j}].faceId, tickleUntil > 0]`), [null, true]);
});

test('strokes of the held pet after 700 ms: below 320 px/s pats, above 700 px/s ruffles, between neither', () => {
  const cases = [
    // [speed, patted, ruffled]
    [200, true, false],
    [500, false, false],
    [1000, false, true],
  ];
  for (const [speed, patted, ruffled] of cases) {
    const page = inputPage();
    press(page, 400, 848);
    // Steps 20 ms apart, all one way, the velocity settled before the first
    // 700 ms are over; then each 18 (pat) or 26 (ruffle) px of travel counts.
    dragLine(page, [400, 848], [400 + speed * 0.7, 848], speed, 60);
    const what = `${speed} px/s`;
    assert.equal(page.run('petUntil > 0'), patted, what);
    assert.equal(page.run('tickleUntil > 0'), ruffled, what);
    if (patted) assert.equal(page.run('hearts.length'), 8, `${what}: at most 8 hearts`);
    release(page, 1000, 848);
    if (patted) assert.ok(page.run('contentUntil') >= page.now + 2000 - 1e-9, `${what}: content after the pats`);
  }
});

test('the stretch grows with the drag speed up to 0.45 and keeps the angle of its peak', () => {
  const page = inputPage();
  press(page, 400, 848);
  const end = dragLine(page, [400, 848], [400, 748], 350);
  assert.ok(Math.abs(page.run('heldStretch') - 0.25) < 1e-3);
  assert.ok(Math.abs(page.run('heldStretchAng') + Math.PI / 2) < 1e-6, 'upward');
  // The first sample past the cap still carries most of the upward speed.
  dragLine(page, end, [end[0] + 600, end[1]], 2000);
  assert.equal(page.run('heldStretch'), 0.45);
  assert.ok(Math.abs(page.run('heldStretchAng') - Math.atan2(-0.7 * 350, 0.3 * 2000)) < 1e-3);
});

test('a held companion follows the pointer and looks where it goes; slow strokes after 700 ms are head pats', () => {
  const page = inputPage({ random: () => 0.1 });
  page.run('petX = 1200');
  const p = addMora(page, { x: 400 });
  const other = addMora(page, { x: 800 });
  const flyer = addMora(page, { x: 1000, fly: true });
  press(page, 405, 848);
  dragLine(page, [405, 848], [300, 848], 200, 0);
  assert.deepEqual(page.get(`[moras[${p}].lookDir, moras[${p}].faceId]`), [-1, null], 'no pat in the first 700 ms');
  page.advance(200);
  move(page, 330, 848);
  assert.deepEqual(page.get(`[moras[${p}].x, moras[${p}].y, moras[${p}].lookDir, moras[${p}].faceId, hearts.length]`),
    [325, 860, 1, 'love', 1]);
  assert.deepEqual(page.get(`[moras[${other}].faceId, moras[${other}].walkT]`), ['pout', 375], 'the other walks over, jealous');
  assert.deepEqual(page.get(`[moras[${flyer}].faceId, moras[${flyer}].walkT]`), [null, null], 'one in the air does not');
});
