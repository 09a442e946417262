'use strict';
// Islands: the windows that show the world canvas are planned from what it
// holds, stay put while what they show stays inside them, and get through
// the presenter only what changed: a window placed anew whole, one that
// stays only the part its layers changed, one left empty hidden.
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

// A page with a presenter of three slots that records each call, drawing one
// 20 x 20 square at scn.x, scn.y in its effects and, with far.on, another
// one that never moves in its HUD.
function islandPage(presenter) {
  const calls = [];
  const fake = presenter || ((meta, ...pixels) => {
    const m = Array.from(meta);
    const records = [];
    for (let i = 0; i < m.length; i += 9) {
      records.push({ slot: m[i], place: m.slice(i + 1, i + 5), part: m.slice(i + 5, i + 9), bytes: pixels[i / 9] ? pixels[i / 9].length : 0 });
    }
    calls.push(records);
    return 0;
  });
  fake.slots = 3;
  const page = loadPage({ width: 1280, height: 720, presenter: fake });
  page.run(`boxHide = 1e12;
    var scn = { x: 100, y: 600, on: true };
    var far = { on: false };
    drawEffects = () => { if (scn.on) { ctx.fillStyle = '#123456'; ctx.fillRect(scn.x, scn.y, 20, 20); } };
    drawHud = () => { if (far.on) { ctx.fillStyle = '#654321'; ctx.fillRect(1100, 50, 20, 20); } };`);
  page.calls = calls;
  // With islands on, frames come from a timer a display frame apart.
  page.step = (n = 1) => {
    for (let i = 0; i < n; i++) page.advance(17);
  };
  page.records = () => calls.flat();
  return page;
}

test('a slow walk stays in its island; a jump moves it whole; what goes away is hidden', () => {
  const page = islandPage();
  page.step();
  assert.equal(page.calls.length, 1);
  const [first] = page.calls[0];
  const [x, y, w, h] = first.place;
  assert.ok(x <= 100 && y <= 600 && x + w >= 120 && y + h >= 620, JSON.stringify(first));
  assert.deepEqual(first.part, [0, 0, w, h], 'a new island is put whole');
  assert.equal(first.bytes, w * h * 4);
  // One px a frame for 30 frames: the island stays, every second frame puts
  // the part around the square, never the whole island.
  page.calls.length = 0;
  for (let i = 0; i < 30; i++) {
    page.run('scn.x += 1');
    page.step();
  }
  const slow = page.records();
  assert.ok(slow.length >= 14 && slow.length <= 16, `${slow.length} puts in 30 slow frames`);
  for (const r of slow) {
    assert.deepEqual(r.place, first.place, 'the island moved while the square stayed inside');
    assert.ok(r.part[2] < w && r.part[2] <= 40, `a part of ${r.part}`);
  }
  // Far away at once: the slot goes there, put whole, in one call.
  page.calls.length = 0;
  page.run('scn.x = 1000; scn.y = 100');
  page.step();
  const jump = page.calls[0].find((r) => r.place[2] > 0);
  assert.ok(jump.place[0] <= 1000 && jump.place[0] + jump.place[2] >= 1020 && jump.place[1] <= 100, JSON.stringify(jump));
  assert.deepEqual(jump.part, [0, 0, jump.place[2], jump.place[3]]);
  // A throw: 60 px a frame; plans made in quick succession leave more room,
  // so the island is placed anew far fewer times than there are frames,
  // and every frame is put.
  page.calls.length = 0;
  for (let i = 0; i < 16; i++) {
    page.run('scn.x -= 60; petX -= 60');
    page.step();
  }
  const thrown = page.records();
  const placings = new Set(thrown.map((r) => r.place.join())).size;
  assert.ok(placings <= 6, `placed ${placings} times in 16 frames`);
  assert.ok(thrown.length >= 16, `${thrown.length} puts in 16 fast frames`);
  // Nothing drawn any more: once the islands are far larger than what is
  // left, the empty one is hidden.
  page.calls.length = 0;
  page.run('scn.on = false');
  page.step();
  page.advance(2000);
  page.step(2);
  const hidden = page.records().filter((r) => r.place[2] === 0);
  assert.equal(hidden.length, 1, JSON.stringify(page.calls));
  assert.equal(hidden[0].bytes, 0);
});

test('an island whose layers did not change gets nothing', () => {
  const page = islandPage();
  page.run('far.on = true');
  page.step();
  const slots = page.calls[0].map((r) => r.slot);
  assert.equal(slots.length, 2, 'two islands, the square and the HUD');
  const hudSlot = page.calls[0].find((r) => r.place[0] > 800).slot;
  page.calls.length = 0;
  for (let i = 0; i < 6; i++) {
    page.run('scn.x += 5');
    page.step();
  }
  assert.ok(page.records().length >= 3);
  assert.ok(page.records().every((r) => r.slot !== hudSlot), 'the still HUD was put again');
});

test('the pixels put are given back once the presenter has copied them', () => {
  // A stand-in for the engine's detaching transfer (not in every Node): it
  // empties the buffer, as detaching does.
  const had = Object.getOwnPropertyDescriptor(ArrayBuffer.prototype, 'transfer');
  const released = [];
  ArrayBuffer.prototype.transfer = function () {
    released.push(this.byteLength);
    return new ArrayBuffer(0);
  };
  try {
    const seen = [];
    const presenter = (meta, ...pixels) => {
      seen.push(...pixels.map((p) => (p ? p.length : 0)));
      assert.equal(released.length, 0, 'given back before the presenter copied them');
      return 0;
    };
    const page = islandPage(presenter);
    page.step();
    assert.ok(seen.length > 0 && seen.every((n) => n > 0), JSON.stringify(seen));
    assert.deepEqual(released, seen);
  } finally {
    if (had) Object.defineProperty(ArrayBuffer.prototype, 'transfer', had);
    else delete ArrayBuffer.prototype.transfer;
  }
});

test('a presenter that refuses draws nothing and is told once in the crash log; without one cv stays', () => {
  const refusing = () => { throw new Error('present: no such island slot'); };
  const page = islandPage(refusing);
  page.step(3);
  const lines = page.callsOf('log_crash').map((a) => a.msg).filter((m) => m.startsWith('PRESENT '));
  assert.deepEqual(lines, ['PRESENT present: no such island slot']);
  const plain = loadPage();
  assert.equal(plain.run('islandsOn'), false);
  assert.equal(plain.run('inputEl === cv'), true);
});

test('a held frame repaints and puts nothing; the next draws, an unchanged still picture too, and puts both', () => {
  const page = islandPage();
  page.step(3);
  // A still picture that changes with the square only.
  page.run(`var repaints = 0; const realRepaint = repaintWorld; repaintWorld = (c) => { repaints++; realRepaint(c); };
    var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); };
    stillPictureKey = () => 'square at ' + scn.x`);
  const frames = [];
  for (let i = 0; i < 8; i++) {
    page.calls.length = 0;
    page.run('repaints = draws = 0; if (scn.x < 104) scn.x += 1');
    page.step();
    frames.push(page.get('[draws, repaints]').concat(page.calls.length));
  }
  // Moved a pixel in each of the first four: every second one is held (no
  // repaint, no put). The frame after the last held one draws and puts,
  // though the square stayed and its still picture is the one drawn.
  const held = frames.map(([, repaints]) => repaints).lastIndexOf(0, 3);
  assert.ok(held >= 1, JSON.stringify(frames));
  assert.deepEqual(frames[held], [1, 0, 0]);
  assert.deepEqual(frames[held + 1], [1, 1, 1], 'the next frame brings the held one');
  assert.deepEqual(frames.slice(-2), [[0, 0, 0], [0, 0, 0]], 'a still picture shown draws nothing');

  // No frame is held while a photo reads cv or the pointer holds something.
  for (const setup of ['photoHide = true', 'held = true']) {
    const p = islandPage();
    p.step(3);
    p.run(`${setup}; var repaints = 0; const realRepaint = repaintWorld;
      repaintWorld = (c) => { repaints++; realRepaint(c); }`);
    for (let i = 0; i < 6; i++) {
      p.run('scn.x += 1');
      p.step();
    }
    assert.equal(p.run('repaints'), 6, setup);
  }
});
