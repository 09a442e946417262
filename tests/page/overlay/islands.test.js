'use strict';
// Islands: the windows that show cv are planned from what cv holds, stay put
// while what they show stays inside them, and are repainted whole when their
// part of cv changed.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

test('plans: close boxes share an island, far ones do not, the cap merges what wastes least', () => {
  const page = loadPage({ width: 1920, height: 1080 });
  const plan = (boxes, cap = 6) => page.get(`islandPlan(islandNeeds(${JSON.stringify(boxes)}, 1, 1920, 1080), 40, ${cap}, 1920, 1080)`);
  const rows = [
    // the pet on the floor and the menu circle at the top right: two islands
    { boxes: [[900, 1000, 1008, 1078], [1840, 10, 1910, 80]], want: [[854, 954, 1054, 1080], [1794, 0, 1920, 126]] },
    // the pet and its shadow and heart, a few px apart: one island
    { boxes: [[900, 1000, 1008, 1070], [940, 1072, 970, 1078], [930, 960, 950, 980]], want: [[854, 914, 1054, 1080]] },
    // nothing drawn: no island
    { boxes: [], want: [] },
  ];
  for (const { boxes, want } of rows) assert.deepEqual(plan(boxes), want, JSON.stringify(boxes));
  // Three far boxes and room for two: the two closest share one.
  const capped = plan([[0, 0, 10, 10], [600, 0, 610, 10], [1900, 1070, 1910, 1080]], 2);
  assert.equal(capped.length, 2);
  assert.ok(capped.some((r) => r[0] === 0 && r[2] >= 656), JSON.stringify(capped));
});

test('slots keep the rectangles they overlap, so a plan moves few windows', () => {
  const page = loadPage();
  const got = page.get(`assignIslands([[500, 500, 700, 700], [0, 0, 100, 100]], [[0, 0, 90, 90], null, [480, 480, 690, 690]])`);
  assert.deepEqual(got, [[0, 0, 100, 100], null, [500, 500, 700, 700]]);
});

// A page drawing one 20 x 20 square at scn.x, scn.y with islands on, each
// island's canvas a stub of its own.
function islandPage() {
  const page = loadPage({ width: 1280, height: 720 });
  page.run(`boxHide = 1e12; drawHud = () => {};
    var scn = { x: 100, y: 600, on: true };
    drawEffects = () => { if (scn.on) { ctx.fillStyle = '#123456'; ctx.fillRect(scn.x, scn.y, 20, 20); } };
    islandSlots = [0, 1, 2].map(() => {
      const canvas = document.createElement('canvas');
      return { win: null, canvas, ctx: canvas.getContext('2d'), rect: null, sent: null, dirty: false, picture: null };
    });
    islandsOn = true;
    // The stub canvas keeps no pixels: an island's picture is the list of
    // squares drawn inside it.
    var squares = () => [scn];
    islandPicture = (s) => [JSON.stringify(squares().filter((q) => q.on !== false &&
      q.x < s.rect[2] && q.x + 20 > s.rect[0] && q.y < s.rect[3] && q.y + 20 > s.rect[1]))];`);
  page.step = (n = 1) => {
    for (let i = 0; i < n; i++) {
      page.setNow(page.now + 16);
      page.frame();
    }
  };
  // Placings that show something (a parked island is 1 x 1).
  page.places = () => page.callsOf('place_island').filter((a) => a.w > 1);
  page.paints = (k) => page.get(`islandSlots[${k}].ctx.ops.filter((o) => o[0] === 'drawImage').length`);
  return page;
}

test('a slow walk stays in its island; a jump, a throw and an empty picture move or park it', () => {
  const page = islandPage();
  page.step();
  const first = page.places();
  assert.equal(first.length, 1, 'one island for one square');
  const r = first[0];
  assert.ok(r.x <= 100 && r.y <= 600 && r.x + r.w >= 120 && r.y + r.h >= 620, JSON.stringify(r));
  // One px a frame for 30 frames: the island holds it and is not moved.
  for (let i = 0; i < 30; i++) {
    page.run('scn.x += 1');
    page.step();
  }
  assert.equal(page.places().length, 1, 'moved while the square stayed inside');
  // Nothing moves fast: every second frame is shown.
  const slowPaints = page.paints(0) - 1;
  assert.ok(slowPaints >= 14 && slowPaints <= 16, `${slowPaints} paints in 30 slow frames`);
  // Far away at once: placed anew around the new place, in another window;
  // the old one is parked only a frame later, once the new one has drawn.
  page.run('scn.x = 1000; scn.y = 100');
  page.step();
  const jump = page.places().at(-1);
  assert.ok(jump.x <= 1000 && jump.x + jump.w >= 1020 && jump.y <= 100, JSON.stringify(jump));
  assert.notEqual(jump.slot, r.slot, 'the new place went to another window');
  assert.ok(page.get(`islandSlots[${r.slot}].rect !== null`), 'the old window parked before the new one drew');
  page.step(2);
  assert.equal(page.get(`islandSlots[${r.slot}].rect`), null, 'the old window parked');
  // A throw: 60 px a frame; plans made in quick succession leave more room,
  // so the island is placed far fewer times than there are frames.
  // The pet flies with it, so every frame is shown.
  const before = page.places().length;
  const paintsBefore = page.get('islandSlots.reduce((n, s) => n + s.ctx.ops.filter((o) => o[0] === "drawImage").length, 0)');
  for (let i = 0; i < 16; i++) {
    page.run('scn.x -= 60; petX -= 60');
    page.step();
  }
  const thrown = page.places().length - before;
  assert.ok(thrown <= 6, `placed ${thrown} times in 16 frames`);
  const thrownPaints = page.get('islandSlots.reduce((n, s) => n + s.ctx.ops.filter((o) => o[0] === "drawImage").length, 0)') - paintsBefore;
  assert.ok(thrownPaints >= 16, `${thrownPaints} paints in 16 fast frames`);
  // What was drawn goes away: its island is cleared at once, and once the
  // islands are far larger than what is left, the empty ones are parked.
  page.run('scn.on = false');
  page.step();
  const cleared = page.get('islandSlots.filter((s) => s.rect).map((s) => s.ctx.ops.at(-1)[0])');
  assert.ok(cleared.length > 0 && cleared.every((op) => op === 'drawImage'), 'the emptied islands were repainted');
  page.setNow(page.now + 2000);
  page.run('scn.on = true; scn.x = 0; scn.y = 0');
  page.step(3);
  const shown = new Map();
  for (const a of page.callsOf('place_island')) shown.set(a.slot, a);
  const open = [...shown.values()].filter((a) => a.w > 1);
  assert.equal(open.length, 1, JSON.stringify(open));
  assert.ok(open[0].x === 0 && open[0].y === 0 && open[0].w <= 80, JSON.stringify(open[0]));
});

test('an island is repainted only when its part of cv changed, and whole', () => {
  const page = islandPage();
  // A second square far away that never changes.
  page.run(`const draw1 = drawEffects; var far = { x: 1100, y: 50 };
    drawEffects = () => { draw1(); ctx.fillStyle = '#654321'; ctx.fillRect(far.x, far.y, 20, 20); };
    squares = () => [scn, far];`);
  page.step();
  const rects = page.get('islandSlots.map((s) => s.rect)').filter(Boolean);
  assert.equal(rects.length, 2);
  const still = page.get('islandSlots.findIndex((s) => s.rect && s.rect[0] > 800)');
  const moving = page.get('islandSlots.findIndex((s) => s.rect && s.rect[0] < 800)');
  const stillPaints = page.paints(still);
  // Reads of cv, by slot: each is garbage the size of what it reads.
  page.run(`var reads = islandSlots.map(() => 0); const read1 = islandPicture;
    islandPicture = (s, region) => { reads[islandSlots.indexOf(s)]++; return read1(s, region); };`);
  for (let i = 0; i < 5; i++) {
    page.run('scn.x += 1');
    page.step();
  }
  assert.equal(page.paints(still), stillPaints, 'the unchanged island was painted again');
  assert.ok(page.paints(moving) > 0, 'the moving square was shown');
  assert.equal(page.get(`reads[${moving}]`), 0, 'the moving square\'s island was read though it changes every frame');
  const lastClear = page.get(`islandSlots[${moving}].ctx.ops.filter((o) => o[0] === 'clearRect').at(-1)`);
  const c = page.get(`[islandSlots[${moving}].canvas.width, islandSlots[${moving}].canvas.height]`);
  assert.deepEqual(lastClear.slice(1), [0, 0, c[0], c[1]], 'the island is cleared whole before its copy');
});
