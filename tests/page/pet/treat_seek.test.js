'use strict';
// Treat seeking: which landed treats the pet walks to, where it aims, when
// it eats, and what each treat does.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { bodyPage, frames, untilLanded } = require('./body');

// The pet stands in the middle of a window top at x 400..800, y 500, over
// the floor at 860; lo and hi are 424 and 776, the widened span 380..820.
function onDeck({ windows = [], width, floors, x = 600, treat, extra = '' } = {}) {
  const page = bodyPage({ windows: [[400, 500, 400], ...windows], width, floors, random: () => 0.99 });
  page.run(`petX = ${x}; petY = 500; treat = ${JSON.stringify(treat)}; ${extra}`);
  frames(page, 1);
  return page;
}

test('a treat on the deck is walked to inside the pacing bounds, or eaten where the body reaches it', () => {
  const cases = [
    // [pet x, treat x, walk target, eaten]
    [600, 700, 700, false],
    [600, 790, 776, false], // past hi: to the end of the pacing span
    [776, 790, null, true], // at the end: the body reaches 14 px on
    [776, 806, null, true], // 30 px on: within the body half-width + 8
    [600, 612, null, true], // within 16 px
    [600, 617, 617, false],
  ];
  for (const [x, tx, target, eaten] of cases) {
    const page = onDeck({ x, treat: { x: tx, y: 500, t0: 10000, kind: 0 } });
    assert.deepEqual(page.get('[walkTarget, treat === null]'), [target, eaten], `pet ${x}, treat ${tx}`);
    if (!eaten) assert.deepEqual(page.get('[walkSpd, munchUntil]'), [170, page.now + 90]);
  }
});

test('a treat on a lower deck within 600 px: the pet aims 40 px past its deck end, outside the support', () => {
  const cases = [
    // [treat x, treat y, walk target]
    [1100, 860, 840],
    [1200, 860, 840], // exactly 600 px away
    [100, 860, 360],
    [1201, 860, null], // too far
    [620, 521, 840], // 21 px lower, under the deck: off the end on its side
    [620, 520, null], // 20 px lower is the deck's own height
    [1000, 300, null], // above
  ];
  for (const [tx, ty, target] of cases) {
    const page = onDeck({ windows: [[900, 300, 300]], treat: { x: tx, y: ty, t0: 10000, kind: 0 } });
    assert.equal(page.run('walkTarget'), target, `treat at ${tx},${ty}`);
    assert.equal(page.run('treat !== null'), true, 'not eaten');
    if (target !== null) {
      // A walk stops within 8 px and the support holds the pet up to 20 px past the end.
      const outside = target > 600 ? target - 820 : 380 - target;
      assert.ok(outside > 8, `${target} lies ${outside} px past the widened span`);
    }
  }
  // Near the window's side the aim is kept 40 px inside it.
  const edge = bodyPage({ windows: [[1100, 500, 320]], random: () => 0.99 });
  edge.run('petX = 1300; petY = 500; treat = { x: 1430, y: 860, t0: 10000, kind: 0 }');
  frames(edge, 1);
  assert.equal(edge.run('walkTarget'), 1400);
});

test('the walk past the end leads to the treat below: the platform report drops the pet, then it eats', () => {
  const page = onDeck({ treat: { x: 1000, y: 860, t0: 10000, kind: 0 } });
  assert.equal(page.run('walkTarget'), 840);
  // Where the walk stops: within 8 px of its target.
  page.run('petX = 833; walkTarget = null; applyWindowPlatforms([[400, 500, 400]])');
  assert.deepEqual(page.get('[flying, startleFall]'), [true, true], 'no support under it: it falls');
  untilLanded(page);
  frames(page, 1);
  assert.deepEqual(page.get('[petY, walkTarget]'), [860, 1000], 'on the floor it goes for the treat');
});

test('a treat at the deck height on a deck that does not meet this one is left alone', () => {
  const cases = [
    // [other deck, treat x]
    [[1000, 505, 300], 1100], // a neighbouring window at the same height
    [[1440, 860, 1440], 1700], // the other display's floor, from a pet on this one
  ];
  for (const [deck, tx] of cases) {
    const floorPet = deck[1] === 860;
    const page = floorPet
      ? bodyPage({ width: 2880, floors: [[0, 0, 1440, 860], [1500, 0, 1380, 860]], random: () => 0.99 })
      : bodyPage({ windows: [[400, 500, 400], deck], random: () => 0.99 });
    page.run(`petX = ${floorPet ? 1200 : 600}; petY = ${floorPet ? 860 : 500}; squash = squashV = 0;
      treat = { x: ${tx}, y: ${deck[1]}, t0: 10000, kind: 0 }`);
    frames(page, 30);
    assert.deepEqual(page.get('[walkTarget, treat !== null, munchUntil]'), [null, true, 0], JSON.stringify(deck));
    assert.ok(Math.abs(page.run('squashV')) < 0.5, 'no arrival squash, frame after frame');
  }
});

test('a treat at the deck height on a deck that meets this one is reached by walking off the end', () => {
  const cases = [
    // [windows, treat, walk target]
    [[[830, 505, 300]], { x: 1000, y: 505 }, 840], // widened spans overlap (810 < 820)
    [[[100, 495, 290]], { x: 150, y: 495 }, 360],
  ];
  for (const [windows, tr, target] of cases) {
    const page = onDeck({ windows, treat: { ...tr, t0: 10000, kind: 0 } });
    assert.equal(page.run('walkTarget'), target, JSON.stringify(windows));
    // Standing where that walk ends, the other deck holds the pet.
    page.run(`petX = ${target + (target > 600 ? -7 : 7)}; walkTarget = null`);
    frames(page, 1);
    assert.equal(page.run('sup.x'), windows[0][0], 'the meeting deck is now the support');
    assert.equal(page.run('walkTarget'), tr.x, 'and the treat is walked to on it');
  }
  // Two displays side by side with the same floor height meet.
  const two = bodyPage({ width: 2880, floors: [[0, 0, 1440, 860], [1440, 0, 1440, 860]], random: () => 0.99 });
  two.run('petX = 1200; petY = 860; treat = { x: 1700, y: 860, t0: 10000, kind: 0 }');
  frames(two, 1);
  assert.equal(two.run('walkTarget'), 1480);
});

test('seeking waits for an idle standing pet; a lunging species charges', () => {
  const cases = [
    // [setup, sought]
    ['held = true', false],
    ['flying = true; petVY = -400', false],
    ['climbing = true; climbEdge = 600', false],
    ['webbing = true; webUntil = 1e12; curX = 600; curY = 400', false],
    ["state = 'sleeping'", false],
    ['cushionNap = 1e12', false],
    ['petHome = true', false],
    ['', true],
  ];
  for (const [setup, sought] of cases) {
    const page = onDeck({ treat: { x: 700, y: 500, t0: 10000, kind: 0 }, extra: setup });
    assert.equal(page.run('walkTarget !== null'), sought, setup || 'idle');
  }
  const lunge = onDeck({ treat: { x: 700, y: 500, t0: 10000, kind: 0 },
    extra: "LEG[activeSpecies().id] = { lunge: true }; SPECIES[active].ps = 'hyper'" });
  assert.equal(lunge.run('walkSpd'), 300 * 1.35);
  const calm = onDeck({ treat: { x: 700, y: 500, t0: 10000, kind: 0 }, extra: "SPECIES[active].ps = 'calm'" });
  assert.equal(calm.run('walkSpd'), 170 * 0.7);
});

test('eating: experience, the counter, bond, and the kind of treat', () => {
  const cases = [
    // [kind, xp, check]
    [0, 60, 'hyperUntil === 0 && noSleepUntil === 0'],
    [1, 200, 'squashV >= 8'],
    [2, 60, 'hyperUntil === performance.now() + 60000 && bangs.some((b) => b.t === "HOT!" && b.life === 1.6)'],
    [3, 40, 'noSleepUntil === Date.now() + 300000 && bangs.some((b) => b.t === "WIRED")'],
    [undefined, 60, 'hyperUntil === 0'],
    [7, 60, 'hyperUntil === 0'],
  ];
  for (const [kind, gained, check] of cases) {
    const page = bodyPage({ windows: [[400, 500, 400]], random: () => 0.5 });
    page.run(`petX = 600; petY = 500; xp = 0; stats.treats = 4; bond = {}; bondLast = 0; squashV = 0; dirty = false;
      bangs.length = fx.length = crumbs.length = 0; treat = { x: 605, y: 500, t0: 10000, kind: ${kind} }`);
    page.run(`measureBody(); treatSeek(${page.now}, 0.016)`);
    assert.deepEqual(page.get('[treat, xp, stats.treats, bond[activeSpecies().id], dirty]'), [null, gained, 5, 3, true], `${kind}`);
    assert.ok(page.run(check), `${kind}: ${check}`);
    assert.deepEqual(page.get('[munchUntil, contentUntil]'), [page.now + 500, page.now + 2500]);
    assert.deepEqual(page.get('bangs.filter((b) => b.t === "YUM").map((b) => [b.x, b.y, b.life])'), [[600, 416, 1.4]]);
    assert.deepEqual(page.get('[crumbs.length, crumbs[0].floor, fx.filter((p) => p.c === "#c4905a").length]'), [1, 500, 6]);
  }
});

test('companions standing close by share the meal', () => {
  const page = bodyPage({ windows: [[400, 500, 400]], random: () => 0.1 });
  page.run(`petX = 600; petY = 500; hearts.length = 0;
    moras.push({ x: 700, y: 520, fly: false, squashV: 0 }, { x: 711, y: 500, fly: false, squashV: 0 },
      { x: 560, y: 476, fly: false, squashV: 0 }, { x: 620, y: 500, fly: true, squashV: 0 },
      { x: 630, y: 500, fly: false, squashV: 0 });
    moraHeld = moras[4]; treat = { x: 600, y: 500, t0: 10000, kind: 0 }`);
  page.run(`measureBody(); treatSeek(${page.now}, 0.016)`);
  assert.deepEqual(page.get('moras.map((p) => [p.faceId || null, p.faceT || 0, p.squashV])'), [
    ['love', page.now + 1200, 4], [null, 0, 0], ['love', page.now + 1200, 4], [null, 0, 0], [null, 0, 0],
  ]);
  assert.deepEqual(page.get('hearts.map((h) => [h.x, h.y, h.life])'), [[708, 462, 0.9], [568, 418, 0.9]]);
});
