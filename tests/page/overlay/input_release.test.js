'use strict';
// Releases: a tap against a drag, what a tap on each part of the pet does
// (double tap, a start from sleep, boop, head tap, the poke streak), the
// silk-line twirl, the throw and the drop with their release speeds (stale
// ones count as 0), the HOME slot by kind, companions and the ball.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { inputPage, addMora, press, move, release, tap, dragLine } = require('./input_helper');

const pops = (page) => page.get('bangs.map((b) => b.t)');
const recordSounds = (page) => page.run('globalThis.sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k)');

test('tap or drag: under 6 px and 300 ms is a tap, anything else drops or throws the pet', () => {
  const cases = [
    // [ms, dx, dy, tap]
    [250, 5, 0, true],
    [250, 3, 4, true], // 5 px on a slant
    [299, 0, 0, true],
    [350, 5, 0, false],
    [250, 7, 0, false],
  ];
  for (const [ms, dx, dy, isTap] of cases) {
    const page = inputPage();
    tap(page, 400, 850, { ms, dx, dy });
    const what = `${ms} ms, ${dx},${dy} px`;
    assert.equal(page.run('held'), false, what);
    // A belly poke pouts; a drop leaves the pet airborne.
    assert.deepEqual(page.get('[poutUntil > 0, flying]'), [isTap, !isTap], what);
  }
});

test('tap timing comes from the event stamps, mapped onto the page clock', () => {
  const cases = [
    // [what, press stamp - page clock, release handled after ms, release stamp after press stamp, tap]
    ['stamps 1.5 s ahead of the page clock', 1500, 100, 100, true],
    ['the release handled 2 s late', 0, 2000, 100, true],
    ['a long press handled at once', 0, 400, 400, false],
  ];
  for (const [what, ahead, handled, stamped, isTap] of cases) {
    const page = inputPage();
    const t0 = page.now;
    press(page, 400, 850, { timeStamp: t0 + ahead });
    assert.equal(page.run('downT'), t0, `${what}: the press on the page clock`);
    page.advance(handled);
    release(page, 400, 850, { timeStamp: t0 + ahead + stamped });
    assert.equal(page.run('poutUntil > 0'), isTap, what);
  }
});

test('where a tap lands: boop on the face, head tap, belly poke', () => {
  // The body is 33.8 px high with its feet at 860: the face band is
  // 832.3..843.8 (exclusive), the head is above 841.4.
  const cases = [
    // [x, y, pops, face timer that runs]
    [405, 838, ['BOOP'], 'contentUntil'],
    [385, 838, [], 'contentUntil'], // beside the face, above the head line: head tap
    [414, 832.4, ['BOOP'], 'contentUntil'],
    [400, 832.2, [], 'contentUntil'], // just above the face band: a head tap
    [400, 850, ['!'], 'poutUntil'],
  ];
  for (const [x, y, want, timer] of cases) {
    const page = inputPage({ random: () => 0.9 });
    page.run('SPECIES[active].r = 3; fx.length = 0');
    tap(page, x, y);
    assert.deepEqual(pops(page), want, `${x},${y}`);
    assert.ok(page.run(timer) > page.now, `${x},${y}: ${timer}`);
    if (want.length === 0) assert.equal(page.run('fx.filter((f) => f.c === "#ffd75e").length'), 6, 'gold sparkles');
  }
});

test('three belly pokes within 1.4 s of each other: "!", "!", then "HEY!"; a slower one starts a new streak', () => {
  const page = inputPage();
  recordSounds(page);
  for (const gap of [0, 600, 600]) {
    page.advance(gap);
    tap(page, 400, 850);
  }
  assert.deepEqual(pops(page), ['!', '!', 'HEY!']);
  assert.deepEqual(page.get('[pokeStreak, annoyedUntil > 0, sounds.filter((s) => s === "angry").length]'), [0, true, 3]);
  page.advance(1500);
  page.run('bangs.length = 0');
  tap(page, 400, 850);
  assert.deepEqual([pops(page), page.run('pokeStreak')], [['!'], 1]);
});

test('two taps 300 ms apart hop; a third 200 ms later is a fresh single tap', () => {
  const page = inputPage({ random: () => 0.7 });
  tap(page, 400, 850, { ms: 100 });
  page.advance(200);
  tap(page, 400, 850, { ms: 100 });
  assert.deepEqual(page.get('[flying, petVY, petVX, lastClickT]'), [true, -280, 40, 0], 'the hop');
  page.advance(100);
  page.run('bangs.length = 0');
  tap(page, 400, 850, { ms: 100 });
  assert.deepEqual(page.get('[lastClickT, petVY]'), [page.wall, 0]);
  assert.ok(pops(page).includes('!'), 'poked, not hopping');
});

test('a tap on a sleeping pet wakes it with a start (the press has already woken it)', () => {
  const page = inputPage();
  recordSounds(page);
  page.run("state = 'sleeping'");
  tap(page, 400, 850);
  assert.deepEqual(page.get('[state, shockUntil > 0, poutUntil, pokeStreak, sounds]'), ['idle', true, 0, 0, ['shock']]);
  assert.deepEqual(page.get('bangs.map((b) => [b.t, b.x, b.y])'), [['!', 426, 770]]);
  // The next tap of an awake pet is a poke again.
  page.advance(500);
  tap(page, 400, 850);
  assert.equal(page.run('pokeStreak'), 1);
});

test('a pet tapped in the air falls from rest; one tapped on a platform stays standing', () => {
  const cases = [
    // [feet y, flying before, falls]
    [700, true, true], // hopping over the floor
    [860, false, false],
    [849, true, false], // 11 px above a floor: on it, as a platform report judges
    [500, false, false], // on a window top
  ];
  for (const [y, fly, falls] of cases) {
    const page = inputPage({ windows: [[300, 500, 300]] });
    page.run(`petY = ${y}; flying = ${fly}; petVX = 120; petVY = -200`);
    tap(page, 400, y - 10);
    assert.deepEqual(page.get('[flying, petVX, petVY]'), [falls, 0, 0], `feet at ${y}`);
    if (!falls) assert.equal(page.run('petY'), y === 849 ? 860 : y, `feet at ${y}: on the top`);
  }
});

test('a tap on the pet on its silk line twirls it; a drag tears it off the line', () => {
  const page = inputPage();
  page.run('webbing = true; curX = 380; webUntil = 0');
  tap(page, 400, 850);
  assert.deepEqual(page.get('[webbing, webHeld, webTwirl, webAng, webAngV, webUntil, webT0, webFromX, webFromY]'),
    [true, false, page.now + 750, 0.3, 0.05, page.now + 3200, page.now, 400, 860]);
  press(page, 400, 850);
  dragLine(page, [400, 850], [400, 700], 300, 0);
  release(page, 400, 700);
  assert.deepEqual(page.get('[webbing, webHeld, flying]'), [false, false, true]);
});

test('release speed: a throw above 400 px/s never points down; below it the pet drops from rest', () => {
  const cases = [
    // [direction, speed, vx, vy (null: close to 0.6 of the drag, minus 120)]
    ['down', 450, 0, -120],
    ['down', 390, 0, 0],
    ['right', 600, 360, -120],
    ['up', 600, 0, -480],
  ];
  for (const [dir, speed, vx, vy] of cases) {
    const page = inputPage();
    press(page, 400, 850);
    const [dx, dy] = { down: [0, 1], right: [1, 0], up: [0, -1] }[dir];
    move(page, 400, 400);
    const [x, y] = dragLine(page, [400, 400], [400 + 200 * dx, 400 + 200 * dy], speed);
    release(page, x, y);
    const [fly, pvx, pvy] = page.get('[flying, petVX, petVY]');
    assert.ok(fly && Math.abs(pvx - vx) < 0.1 && Math.abs(pvy - vy) < 0.1, `${dir} ${speed}: ${pvx}, ${pvy}`);
  }
});

test('a dropped pet squashes by its stretch: a hard pull bounces it with a boing', () => {
  const cases = [
    // [held stretch, squash added, boing]
    [0.4, 7.2, true],
    [0.2, 4, false],
  ];
  for (const [stretch, sq, boing] of cases) {
    const page = inputPage();
    recordSounds(page);
    press(page, 400, 850);
    page.advance(400);
    page.run(`heldStretch = ${stretch}; squashV = 0`);
    release(page, 400, 850);
    assert.ok(Math.abs(page.run('squashV') - sq) < 1e-9, `${stretch}`);
    assert.deepEqual(page.get('[heldStretch, sounds.includes("boing")]'), [0, boing], `${stretch}`);
  }
});

test('a fast drag held still for 0.5 s drops straight down, and a fast one into the HOME slot then goes home', () => {
  const page = inputPage();
  press(page, 400, 850);
  dragLine(page, [400, 850], [400, 500], 1500);
  page.advance(500);
  release(page, 400, 500);
  assert.deepEqual(page.get('[flying, petVX, petVY]'), [true, 0, 0]);

  const home = inputPage();
  press(home, 400, 850);
  dragLine(home, [400, 850], [720, 30], 1500, 0);
  home.advance(300);
  release(home, 720, 30);
  assert.equal(home.run('petHome'), true);
});

// Drags the thing pressed at (x, y) into the HOME slot, ending with
// sideways moves at `speed` px/s, and releases it there.
function dropInSlot(page, [x, y], speed) {
  press(page, x, y);
  page.advance(20);
  move(page, 600, 30);
  const [ex, ey] = dragLine(page, [600, 30], [742, 30], speed, 0);
  release(page, ex, ey);
}

test('the HOME slot: the pet, a companion and the ball go below 250 px/s, furniture at any speed', () => {
  const cases = [
    // [kind, speed, put away]
    ['pet', 240, true], ['pet', 260, false],
    ['mora', 240, true], ['mora', 260, false],
    ['ball', 240, true], ['ball', 260, false],
    ['bowl', 900, true],
  ];
  for (const [kind, speed, gone] of cases) {
    const page = inputPage();
    if (kind !== 'pet') page.run('petX = 1200');
    if (kind === 'mora') addMora(page, { x: 400 });
    if (kind === 'ball') page.run('ball = { x: 400, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }');
    if (kind === 'bowl') page.run('bowl = { x: 400, y: 860, plat: plats[0], fill: 3 }');
    dropInSlot(page, [400, 848], speed);
    const away = { pet: 'petHome', mora: 'moras.length === 0', ball: 'ball === null', bowl: 'bowl === null' }[kind];
    assert.equal(page.run(away), gone, `${kind} at ${speed} px/s`);
  }
});

test('a companion over the HOME slot at 260 px/s stays out and drops from rest', () => {
  const page = inputPage();
  page.run('petX = 1200');
  const i = addMora(page, { x: 400 });
  dropInSlot(page, [400, 848], 260);
  assert.deepEqual(page.get(`[moraHeld, moras[${i}].fly, moras[${i}].vx, moras[${i}].vy, moras[${i}].squashV]`),
    [null, true, 0, 0, 4]);
});

test('every HOME-slot release asks the one slot test', () => {
  // The slot moved to the bottom left: a slow release there sends the pet home.
  const page = inputPage();
  page.run('inHomeSlot = (x, y) => x < 100 && y > 800');
  press(page, 400, 850);
  dragLine(page, [400, 850], [50, 850], 200);
  release(page, 40, 850);
  assert.equal(page.run('petHome'), true);
});

test('companion release: a poke cheers it up, a fast drag throws it upward, a still one drops from rest', () => {
  const cases = [
    // [what, gesture, fly, vx, vy]
    ['poke', (page) => { press(page, 400, 848); page.advance(100); release(page, 403, 848); }, false, 0, 0],
    ['throw', (page) => {
      press(page, 400, 848);
      const [x, y] = dragLine(page, [400, 848], [800, 848], 1000);
      release(page, x, y);
    }, true, 600, -120],
    ['held still', (page) => {
      press(page, 400, 848);
      dragLine(page, [400, 848], [800, 848], 1000);
      page.advance(300);
      release(page, 1200, 848);
    }, true, 0, 0],
  ];
  for (const [what, gesture, fly, vx, vy] of cases) {
    const page = inputPage({ random: () => 0.4 });
    page.run('petX = 1200');
    recordSounds(page);
    const i = addMora(page, { x: 400 });
    gesture(page);
    const [pf, pvx, pvy, face] = page.get(`[moras[${i}].fly, moras[${i}].vx, moras[${i}].vy, moras[${i}].faceId]`);
    assert.ok(pf === fly && Math.abs(pvx - vx) < 0.5 && Math.abs(pvy - vy) < 0.5, `${what}: ${pf} ${pvx} ${pvy}`);
    if (what === 'poke') {
      assert.deepEqual([face, ...page.get(`[moras[${i}].squashV, sounds]`)], ['wink', 7, ['heart']]);
      assert.equal(page.run('hearts.length'), 1);
    }
  }
});

test('ball release: flung above 350 px/s with 0.75 of its speed and a lift, else let go with 0.4 of it', () => {
  const cases = [
    // [speed, held still for ms before the release, ball vx, ball vy]
    [500, 0, 375, -80],
    [300, 0, 120, 0],
    [500, 250, 0, 0],
  ];
  for (const [speed, still, vx, vy] of cases) {
    const page = inputPage();
    page.run('petX = 1200; ball = { x: 400, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }');
    press(page, 400, 848);
    const [x, y] = dragLine(page, [400, 848], [700, 848], speed);
    page.advance(still);
    release(page, x, y);
    const [bx, bvx, bvy, bHeld] = page.get('[ball.x, ball.vx, ball.vy, ballHeld]');
    assert.ok(Math.abs(bvx - vx) < 0.5 && Math.abs(bvy - vy) < 0.5 && !bHeld, `${speed}: ${bvx} ${bvy}`);
    assert.ok(Math.abs(bx - x) < 1e-9, 'the ball followed the pointer');
  }
});

test('furniture: a tap restores the piece and taps it; a drop settles on the platform below the pointer', () => {
  const page = inputPage({ windows: [[900, 500, 300]] });
  page.run(`petX = 200; bowl = { x: 400, y: 860, plat: plats[0], fill: 3 };
    globalThis.tapped = []; propTap = (kind, q) => tapped.push([kind, q.x, q.y])`);
  press(page, 400, 847);
  move(page, 405, 850);
  release(page, 408, 853);
  assert.deepEqual(page.get('[tapped, bowl.x, bowl.y, propHeld]'), [[['bowl', 400, 860]], 400, 860, null]);
  press(page, 400, 847);
  dragLine(page, [400, 847], [1000, 480], 900);
  release(page, 1000, 470);
  assert.deepEqual(page.get('[bowl.x, bowl.y, bowl.plat === plats[1], dirty]'), [1000, 500, true, true]);
  assert.equal(page.run('fx.filter((f) => f.c === "#c8b8a0").length'), 5);
  // 45 px above the pointer is too high: it goes to the floor under the pointer's x.
  press(page, 1000, 487);
  dragLine(page, [1000, 487], [1000, 545], 200);
  release(page, 1000, 545);
  assert.deepEqual(page.get('[bowl.y, bowl.plat === plats[0]]'), [860, true]);
});
