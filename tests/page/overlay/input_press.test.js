'use strict';
// Presses on the main canvas: which thing takes a press where several
// overlap, the aimed treat's flight, the multi-click, and what a grab of a
// companion or the pet ends.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { inputPage, addMora, press, release, tap } = require('./input_helper');

// What a press took: 'pet', 'mora', 'ball', the furniture kind, or null.
const taken = (page) => page.run(`held ? 'pet' : moraHeld ? 'mora' : ballHeld ? 'ball' : propHeld`);

test('overlaps: the pet before a companion, the ball before both, furniture only where no creature is', () => {
  const cases = [
    // [what lies at the press point (415, 840), taken]
    ['the pet in front of a companion', { mora: { x: 420 } }, 'pet'],
    ['a companion alone', { pet: 'petX = 900', mora: { x: 420 } }, 'mora'],
    ['the ball lying on the pet', { ball: true }, 'ball'],
    ['the ball on a companion', { pet: 'petX = 900', ball: true, mora: { x: 420 } }, 'ball'],
    ['a bowl under a napping companion', { pet: 'petX = 900', bowl: true, mora: { x: 420, restUntil: 1e12 } }, 'mora'],
    ['a bowl under the pet', { bowl: true }, 'pet'],
    ['a bowl alone', { pet: 'petX = 900', bowl: true }, 'bowl'],
    ['a companion hidden in the box', { pet: 'petX = 900', mora: { x: 420, hideUntil: 1e12 } }, null],
    ['the pet parked at home', { pet: 'petHome = true' }, null],
  ];
  for (const [what, scene, want] of cases) {
    const page = inputPage();
    if (scene.pet) page.run(scene.pet);
    if (scene.mora) addMora(page, scene.mora);
    if (scene.ball) page.run('ball = { x: 412, y: 852, vx: 30, vy: -50, r: 9, rot: 0 }');
    if (scene.bowl) page.run('bowl = { x: 415, y: 860, plat: plats[0], fill: 3 }');
    press(page, 415, 840);
    assert.equal(taken(page), want, what);
    if (want === 'ball') assert.deepEqual(page.get('[ball.vx, ball.vy, ballDX, ballDY]'), [0, 0, 3, -12], what);
  }
});

test('a press that is not on anything, or a right press, holds nothing and sends nothing', () => {
  const page = inputPage();
  press(page, 1000, 300);
  press(page, 415, 840, { button: 2 });
  press(page, 415, 840, { button: 1 });
  assert.equal(taken(page), null);
  assert.deepEqual(page.callsOf('set_dragging'), []);
});

test('right presses: on the snack item of the open menu the next treat kind, anywhere else aiming stops', () => {
  const page = inputPage();
  page.run('fabOpen = true; treatKind = 3; treatAim = true; dirty = false');
  const [x, y] = page.get('fabItemRect(1)');
  press(page, x + 5, y + 5, { button: 2 });
  assert.deepEqual(page.get('[treatKind, dirty, treatAim]'), [0, true, true], 'cycles round to the first kind');
  press(page, 200, 200, { button: 2 });
  assert.equal(page.run('treatAim'), false);
});

test('modal layers take the press first: bestiary card, album, away report, settings, menu circle, open menu', () => {
  const cases = [
    // [set up, press at, check]
    ['infoPick = 2; albumOpen = true', [415, 840], 'infoPick === null && albumOpen && !held'],
    ['albumOpen = true; albumClick = (x, y) => { globalThis.got = [x, y]; }', [415, 840], 'got[0] === 415 && !held'],
    ['awayReport = { n: 5 }', [720 + 94, 54], 'awayReport === null'],
    ['awayReport = { n: 5 }; petX = 720; petY = 140', [720, 133], 'awayReport !== null && held'],
    ['settingsOpen = true', [415, 840], '!settingsOpen && !held'],
    ['fabOpen = true; petX = 1392; petY = 100', [1392, 90], 'fabOpen === false && !held'],
    // The open toy strip is a palette: a press beside it folds the menu and goes on to what is there.
    ['fabOpen = true; toyboxOpen = true; petX = 1392; petY = 100', [1392, 90], '!fabOpen && !toyboxOpen && held'],
  ];
  for (const [setup, [x, y], check] of cases) {
    const page = inputPage();
    page.run(setup);
    press(page, x, y);
    assert.ok(page.run(check), `${setup}: ${check}`);
  }
});

test('the first press on a toy put out from the open strip takes it', () => {
  const page = inputPage();
  page.run('fabOpen = true; toyboxOpen = true; petX = 900');
  const [sx, sy] = page.get('toyboxStripRect()');
  // The bowl's slot (the second): out it comes, beside the pet.
  press(page, sx + 36 + 18, sy + 17);
  release(page, sx + 36 + 18, sy + 17);
  const [bx, by] = page.get('[bowl.x, bowl.y]');
  assert.ok(page.run('fabOpen && toyboxOpen'), 'the strip stays open');
  press(page, bx, by - 13);
  assert.deepEqual(page.get('[propHeld, fabOpen, toyboxOpen]'), ['bowl', false, false]);
  assert.equal(page.callsOf('set_dragging').at(-1)?.on, true);
});

test('the away report takes a press where it is drawn, on the menu circle’s display', () => {
  // A 1440 px display and a lower 1280 px one to its right: the circle and the report are on the right one.
  const page = inputPage({ width: 2720, floors: [[0, 0, 1440, 860], [1440, 200, 1280, 700]] });
  page.run('awayReport = { mins: 30, gems: 3, until: 1e9 }');
  const [x, y, w, h] = page.get('awayReportRect()');
  assert.ok(x > 1440, `drawn on the right display: ${x}`);
  press(page, 1360, 90);
  assert.ok(page.run('awayReport !== null'), 'a press at the middle of the whole window leaves it');
  release(page, 1360, 90);
  press(page, x + w / 2, y + h / 2);
  assert.ok(page.run('awayReport === null && !held'), 'a press on the drawn box dismisses it');
});

test('the aimed treat: flat throws take max(0.25 s, |dx| / 480); a steep one is falling when it reaches the point', () => {
  // Launch at (400, 820). Under 1400 px/s^2 the treat is at x + vx T,
  // y + vy T + 700 T^2 after T s, with a vertical speed of vy + 1400 T.
  const cases = [
    // [press point, flight time T]
    [[1000, 700], 1.25],
    [[430, 860], 0.25],
    [[430, 670], 1.3 * Math.sqrt(150 / 700)], // 150 px above, 30 px sideways
    [[420, 810], 0.25], // 10 px above: the arc's top lies higher already
  ];
  for (const [[mx, my], T] of cases) {
    const page = inputPage();
    page.run('treatAim = true; treatKind = 2');
    press(page, mx, my);
    const f = page.get('treatFly');
    assert.equal(page.run('treatAim'), false);
    assert.deepEqual([f.x, f.y, f.kind], [400, 820, 2]);
    assert.ok(Math.abs(f.vx * T - (mx - 400)) < 1e-9, `${mx},${my}: x after ${T} s`);
    assert.ok(Math.abs(820 + f.vy * T + 700 * T * T - my) < 1e-9, `${mx},${my}: y after ${T} s`);
    if (my < 820) assert.ok(f.vy + 1400 * T > 0, `${mx},${my}: falling at the point (${f.vy + 1400 * T})`);
  }
});

test('the second press of a double click spins a rare pet or bounces another; a late or distant one does not', () => {
  const cases = [
    // [rarity, reduced motion, second press after ms, moved px, spins, bounces]
    [2, false, 300, 0, true, false],
    [1, false, 300, 4, false, true],
    [3, true, 300, 0, false, true],
    [2, false, 450, 0, false, false],
    [2, false, 300, 8, false, false],
  ];
  for (const [r, reduced, ms, d, spins, bounces] of cases) {
    const page = inputPage();
    page.run(`SPECIES[active].r = ${r}; reduceMotion = ${reduced}`);
    tap(page, 410, 840, { ms: 100 });
    page.advance(ms - 100);
    page.run('squashV = 0; spinT0 = 0; bangs.length = 0');
    // The event's own click count is not used: WebKitGTK counts on
    // pointerdown, Chromium gives 0 there.
    press(page, 410 + d, 840, { detail: 2 });
    const [spin, sq, notes] = page.get('[spinT0, squashV, bangs.filter((b) => b.t === "♪").length]');
    const what = `r ${r} after ${ms} ms, ${d} px`;
    assert.equal(spin > 0, spins, what);
    assert.equal(sq, bounces ? 6 : 0, what);
    assert.equal(notes, spins || bounces ? 1 : 0, what);
  }
});

test('a grabbed pet stops what it was doing and wakes', () => {
  const page = inputPage();
  page.run(`state = 'sleeping'; climbing = true; climbPhase = 2; snack = { t0: 1 }; sigT0 = 5; sigId = 'x';
    danceT0 = 3; cushionNap = cushionNapW = 9e12; huntT0 = 4; huntPounce = true; walkTarget = 900; petVX = 50; petVY = 20;
    webbing = true; flying = true; awakeAt = 0`);
  press(page, 415, 840);
  assert.deepEqual(page.get(`[held, webHeld, flying, climbing, climbPhase, snack, sigT0, sigId, danceT0, cushionNap,
    cushionNapW, state, awakeAt, huntT0, huntPounce, walkTarget, petVX, petVY, grabDX, grabDY, downX, downY]`),
  [true, true, false, false, 0, null, 0, null, 0, 0, 0, 'idle', page.wall, 0, false, null, 0, 0, 15, -20, 415, 840]);
});

test('a grabbed companion drops its activities; riders, followers and tag players let go of it', () => {
  const page = inputPage();
  page.run('petX = 1200');
  const mate = addMora(page, { x: 900, chatUntil: 1e12 });
  const p = addMora(page, { x: 600, walkT: 700, fly: true, vx: 40, vy: 10, accAct: { id: 'a' }, restUntil: 1e12,
    settleUntil: 1e12, propGoal: { kind: 'bowl' }, follow: null });
  page.run(`moras[${p}].chatMate = moras[${mate}]; moras[${mate}].chatMate = moras[${p}];
    moras[${p}].sitMate = moras[${mate}]; moras[${p}].tag = { on: moras[${mate}], it: true, until: 1e12 }`);
  const rider = addMora(page, { x: 600, y: 812 });
  page.run(`moras[${rider}].stackOn = moras[${p}]; moras[${mate}].follow = moras[${p}];
    moras[${mate}].tag = { on: moras[${p}], it: false, until: 1e12 }`);
  press(page, 605, 840);
  assert.equal(page.run(`moraHeld === moras[${p}]`), true);
  assert.deepEqual(page.get(`(() => { const q = moras[${p}];
    return [q.walkT, q.fly, q.vx, q.vy, q.stackOn, q.tag, q.accAct, q.restUntil, q.hideUntil, q.chatMate, q.chatUntil,
      q.follow, q.propGoal, q.settleUntil, q.sitMate]; })()`),
  [null, false, 0, 0, null, null, null, 0, 0, null, 0, null, null, 0, null]);
  assert.deepEqual(page.get(`[moras[${mate}].chatMate, moras[${mate}].chatUntil, moras[${mate}].follow, moras[${mate}].tag]`),
    [null, 0, null, null], 'the partner lets go');
  assert.deepEqual(page.get(`[moras[${rider}].stackOn, moras[${rider}].fly, moras[${rider}].vy]`), [null, true, 60],
    'the rider drops');
  assert.deepEqual(page.get('[moraDX, moraDY, moraDownX, moraDownY, moraRevX]'), [5, -20, 605, 840, 605]);
  release(page, 605, 840);
});
