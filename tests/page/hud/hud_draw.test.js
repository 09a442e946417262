'use strict';
// The HUD pass as drawn: the circle, chip and badge, the items and strip,
// the crosshair, the away report, and where the report and the panel go
// when there are several displays.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function hudPage(displays = [{ x: 0, top: 0, y: 600, w: 1000, h: 600 }], width = 1000, height = 600) {
  const page = loadPage({ width, height, until: 'main.js' });
  page.run(`monPlats = ${JSON.stringify(displays)}; rebuildPlatforms(); petHome = true; seen = true`);
  return page;
}

// Fill rectangles of one drawHud call with the fill and alpha in force, the
// menu circle's cached picture drawn anew (its calls come first).
function hudFills(page, now = 1000) {
  const ops = page.drawn;
  ops.length = 0;
  page.run(`fabBadge.key = ''; drawHud(${now})`);
  const badge = page.run('fabBadge.cv.getContext("2d").ops');
  const all = badge.splice(0).concat(ops);
  const out = [];
  let fill = null;
  let alpha = 1;
  for (const o of all) {
    if (o[0] === 'set' && o[1] === 'fillStyle') fill = o[2];
    if (o[0] === 'set' && o[1] === 'globalAlpha') alpha = o[2];
    if (o[0] === 'fillRect') out.push({ box: o.slice(1), fill, alpha });
  }
  return { out, ops: all };
}

test('circle and glim chip: placed by the circle, brighter when the pointer is near or the menu open', () => {
  const page = hudPage();
  page.run('glim = 1234; petHome = false');
  const { out, ops } = hudFills(page);
  // Circle at (972, 28); the chip "1234" is 23 + 30 px wide, ending 24 px left of the centre.
  const chip = out.find((f) => f.fill === '#f3e6cd' && f.box[3] === 22);
  assert.deepEqual(chip, { box: [895, 17, 53, 22], fill: '#f3e6cd', alpha: 0.6 });
  assert.ok(ops.some((o) => o[0] === 'arc' && o.slice(1, 4).join() === '972,28,17'), 'the disc');
  assert.ok(ops.some((o) => o[0] === 'arc' && o.slice(1, 4).join() === '972,28,16'), 'its outline');
  assert.ok(ops.some((o) => o[0] === 'drawImage' && o.slice(2).join() === '961,20,22,16'), 'the pet icon, 22 x 16');
  for (const setup of ['curX = 972; curY = 50', 'fabOpen = true', 'fabDrag = { moved: false }']) {
    const p = hudPage();
    p.run(`petHome = false; ${setup}`);
    assert.equal(hudFills(p).out.find((f) => f.box[3] === 22).alpha, 0.95, setup);
  }
  page.run('curX = 972; curY = 56');
  assert.equal(hudFills(page).out.find((f) => f.box[3] === 22).alpha, 0.6, '28 px away is not near');
});

test('home badge: sleep letters, and the wake line only while the menu is folded', () => {
  const page = hudPage();
  page.run(`var texts = []; const real = drawText; drawText = (c, t, ...r) => { texts.push(String(t)); return real(c, t, ...r); }`);
  page.run('drawHud(1000)');
  assert.ok(page.get('texts').includes('PET IS HOME - CLICK TO WAKE'));
  assert.equal(page.get('texts').filter((t) => t === 'Z').length, 2);
  page.run('texts.length = 0; fabOpen = true; drawHud(1000)');
  assert.ok(!page.get('texts').includes('PET IS HOME - CLICK TO WAKE'));
  page.run('texts.length = 0; fabOpen = false; petHome = false; drawHud(1000)');
  assert.ok(!page.get('texts').includes('Z'));
});

test('open items: lit ones in gold and bright; the strip marks the toys that are out', () => {
  const page = hudPage();
  page.run('fabX = 600; fabY = 100; fabOpen = true; toyboxOpen = true; jar = { x: 5, y: 5 }; curX = 600; curY = 175');
  const { out } = hudFills(page);
  const items = out.filter((f) => f.box[2] === 34 && f.box[3] === 34);
  assert.deepEqual(items.map((f) => [f.box[1], f.fill, f.alpha]), [
    [126, '#ffe9b0', 0.95], [166, '#f3e6cd', 0.95], [206, '#ffe9b0', 0.95], [246, '#f3e6cd', 0.62], [286, '#f3e6cd', 0.62],
  ], 'recall lit (parked), snack hovered, toys lit (strip open)');
  const slots = out.filter((f) => f.box[2] === 32 && f.box[3] === 32);
  assert.equal(slots.length, 9);
  assert.deepEqual(slots.map((f) => f.fill === '#ffe9b0'), [false, false, false, false, false, false, false, false, true]);
  assert.deepEqual(slots[0].box, [257, 207, 32, 32]);
});

test('crosshair at the pointer while aiming, once the pointer is known', () => {
  const page = hudPage();
  const cross = () => {
    const { ops } = hudFills(page);
    const img = page.run("sprImg('cross')");
    return ops.some((o) => o[0] === 'drawImage' && o[1] === img);
  };
  page.run('treatAim = true');
  assert.equal(cross(), false, 'pointer unknown');
  page.run('curX = 300; curY = 200');
  assert.equal(cross(), true);
  page.run('treatAim = false');
  assert.equal(cross(), false);
});

test('the away report: drawn until its time is up, dismissed by a press on it', () => {
  const page = hudPage();
  page.run('awayReport = { mins: 95, gems: 9, until: 9000 }');
  const panel = (now) => hudFills(page, now).out.find((f) => f.fill === '#f7ecd7');
  assert.deepEqual(panel(8000).box, [405, 54, 190, 78]);
  assert.deepEqual(page.get('awayReportRect()'), [405, 54, 190, 78], 'the click region is the drawn box');
  assert.equal(panel(9001), undefined);
  assert.equal(page.run('awayReport'), null, 'gone once its time is up');
  page.run('awayReport = { mins: 95, gems: 9, until: 99000 }');
  const presses = [[500, 53, false], [405, 100, false], [406, 54, true]];
  for (const [x, y, takes] of presses) {
    assert.equal(page.run(`awayReportPress(${x}, ${y})`), takes, `${x},${y}`);
  }
  assert.equal(page.run('awayReport'), null);
  assert.equal(page.run('awayReportPress(500, 100)'), false, 'no report, no press taken');
});

test('several displays: the report and the panel go into the menu circle’s display', () => {
  // Two side by side, the right one lower and shorter (its work area from y 200).
  const displays = [{ x: 0, top: 0, y: 1080, w: 1920, h: 1080 }, { x: 1920, top: 200, y: 968, w: 1280, h: 768 }];
  const page = hudPage(displays, 3200, 1080);
  page.run('awayReport = { mins: 30, gems: 3, until: 1e9 }');
  // Default spot: the right display's top right corner.
  assert.deepEqual(page.get('fabPos()'), [3172, 228]);
  assert.deepEqual(page.get('awayReportRect()'), [2465, 254, 190, 78]);
  assert.deepEqual(page.get('settingsRect()'), [2465, 347, 190, 474]);
  assert.equal(page.run('awayReportPress(2560, 300)'), true);
  // The circle moved onto the left display takes them along.
  page.run('fabX = 300; fabY = 500; awayReport = { mins: 30, gems: 3, until: 1e9 }');
  assert.deepEqual(page.get('[awayReportRect(), settingsRect()]'), [[865, 54, 190, 78], [865, 303, 190, 474]]);
  // Anywhere on that display the same; a short display shrinks the panel to its height.
  page.run('fabX = 3000; fabY = 900');
  assert.deepEqual(page.get('[settingsRect(), setMaxScroll()]'), [[2465, 347, 190, 474], 0]);
  const short = hudPage([{ x: 0, top: 0, y: 1080, w: 1920, h: 1080 }, { x: 1920, top: 0, y: 400, w: 800, h: 400 }], 2720, 1080);
  short.run('fabX = 2500; fabY = 100');
  assert.deepEqual(short.get('[settingsRect(), setMaxScroll()]'), [[2225, 35, 190, 330], 66]);
});

test('the circle, chip and badge are drawn anew only when what they show changed', () => {
  const page = hudPage();
  page.run(`var redraws = 0; drawHud(0); const bc = fabBadge.cv.getContext('2d'); const clear = bc.clearRect;
    bc.clearRect = (...a) => { redraws++; return clear(...a); }`);
  const redrawsAfter = (code, now) => {
    page.run(`redraws = 0; ${code}; drawHud(${now})`);
    return page.run('redraws');
  };
  // Parked: over 4 s of frames at 60 Hz the sleep letters step on whole
  // pixels, four times a second at most; the main canvas gets one image a
  // frame.
  const ops = page.drawn;
  ops.length = 0;
  let steps = 0;
  for (let f = 1; f <= 240; f++) steps += redrawsAfter('', 1000 + f * 1000 / 60);
  assert.ok(steps > 4 && steps <= 4 * 4 + 1, `${steps} redraws in 4 s`);
  const images = ops.filter((o) => o[0] === 'drawImage');
  assert.equal(images.length, 240);
  assert.ok(images.every((o) => o[1] === page.run('fabBadge.cv') && Number.isInteger(o[2]) && Number.isInteger(o[3])));
  assert.ok(!ops.some((o) => o[0] === 'fillRect' || o[0] === 'fillRects' || o[0] === 'arc'), 'nothing else drawn for them');
  // The letters sit on whole pixels where they were drawn before, at the
  // last quarter second (the upper one kept inside the display's top edge).
  const zs = page.get('fabBadgeLayout(1234, 972, 28, 0.6).letters');
  assert.deepEqual(zs, [[980, Math.round(4 + 2 * Math.sin(3))], [986, Math.max(0, Math.round(2 * Math.sin(3 + 1)))]]);

  const cases = [
    ['nothing', '', 0],
    ['the balance', 'glim += 1', 1],
    ['the menu opened', 'fabOpen = true', 1],
    ['the pointer near', 'curX = 972; curY = 40', 1],
    ['the pointer moving far from it', 'curX = 100; curY = 300', 0],
    ['the pet out', 'petHome = false', 1],
    ['the active species', 'active = 1', 1],
    ['the circle moved', 'fabX = 500; fabY = 300', 1],
  ];
  for (const [what, code, n] of cases) {
    redrawsAfter('fabOpen = false; curX = -9999; glim = 10; petHome = true; active = 0; fabX = fabY = null', 5000);
    assert.equal(redrawsAfter(code, 5000), n, what);
  }
});
