'use strict';
// What a frame changed: cv is drawn on only when a frame's drawing differs
// from the one it shows, and then only inside the boxes that changed.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const PIXEL_CALLS = new Set(['clearRect', 'fillRect', 'strokeRect', 'drawImage', 'fill', 'stroke', 'fillText',
  'strokeText', 'putImageData']);

// A page whose frames draw only a small scene steered by `scn`: a cached
// bitmap, a rectangle in a colour and a gradient bar (the pet hides).
function scenePage(dpr = 1) {
  const page = loadPage({ width: 800, height: 600, dpr });
  // The pet hides in the box and the HUD is left out: only the scene draws.
  page.run(`boxHide = 1e12; drawHud = () => {};
    var scn = { x: 10, alpha: 1, rot: 0, colour: '#123456', stop: 'red', put: false, rects: [200, 200, 2, 2, 204, 200, 2, 4] };
    var bmp = document.createElement('canvas');
    bmp.width = 4;
    bmp.height = 4;
    bmp.getContext('2d').fillRect(0, 0, 4, 4);
    drawEffects = () => {
      ctx.globalAlpha = scn.alpha;
      ctx.rotate(scn.rot);
      ctx.drawImage(bmp, scn.x, 20, 8, 8);
      ctx.fillStyle = scn.colour;
      ctx.fillRect(100, 100, 5, 5);
      const g = ctx.createLinearGradient(0, 0, 10, 0);
      g.addColorStop(0, scn.stop);
      ctx.fillStyle = g;
      ctx.fillRect(300, 300, 10, 4);
      if (scn.put) ctx.putImageData(ctx.createImageData(2, 2), 400, 400);
      ctx.fillRects(scn.rects, scn.rects.length);
      ctx.fillStyle = '#000000';
    };`);
  const ops = page.canvas('c').getContext('2d').ops;
  let t = 0;
  // Runs one frame; answers whether cv's pixels were touched, what cv
  // cleared and the calls that drew on it.
  page.step = () => {
    ops.length = 0;
    page.setNow((t += 16));
    page.frame();
    return {
      shown: ops.some((o) => PIXEL_CALLS.has(o[0])),
      cleared: ops.filter((o) => o[0] === 'clearRect').map((o) => o.slice(1)),
      drew: ops.filter((o) => PIXEL_CALLS.has(o[0]) && o[0] !== 'clearRect'),
    };
  };
  // Runs frames until one leaves cv alone.
  page.settle = () => {
    for (let i = 0; i < 4; i++) if (!page.step().shown) return;
    assert.fail('the picture never settled');
  };
  return page;
}

test('an unchanged frame leaves cv alone; any change to what is drawn reaches it', () => {
  const cases = [
    ['nothing changes', '', false],
    ['the same colour set again', "scn.colour = '#123456'", false],
    ['an equal gradient, made anew each frame', "scn.stop = 'red'", false],
    ['the alpha', 'scn.alpha = 0.5', true],
    ['the transform', 'scn.rot = 0.1', true],
    ['the position', 'scn.x = 11', true],
    ['a move by less than half a pixel: the image lands on the same pixels', 'scn.x = 10.3', false],
    ['a move past the middle of a pixel', 'scn.x = 10.6', true],
    ['the same text rectangles, listed anew', 'scn.rects = [200, 200, 2, 2, 204, 200, 2, 4]', false],
    ['a text rectangle taller', 'scn.rects = [200, 200, 2, 2, 204, 200, 2, 6]', true],
    ['one text rectangle fewer', 'scn.rects = [200, 200, 2, 2]', true],
    ['the colour', "scn.colour = '#123457'", true],
    ['a gradient stop', "scn.stop = 'blue'", true],
    ['the bitmap drawn into in place', "bmp.getContext('2d').clearRect(0, 0, 1, 1)", true],
    ['the bitmap resized', 'bmp.width = 5', true],
    ['state left for the next frame', 'const d = drawEffects; drawEffects = () => { d(); ctx.lineWidth = 3 }', true],
  ];
  for (const [what, change, shown] of cases) {
    const page = scenePage();
    page.settle();
    page.run(change);
    assert.equal(page.step().shown, shown, what);
    page.settle();
  }
  // Image data can change behind the same object: such a frame is always shown.
  const page = scenePage();
  page.settle();
  page.run('scn.put = true');
  for (let i = 0; i < 3; i++) assert.equal(page.step().shown, true, `image data, frame ${i}`);
});

test('cv is cleared and drawn again only inside the boxes that changed, where the square was and is', () => {
  const page = scenePage(2);
  // A square that moves in the effects, one that stays in the HUD.
  page.run(`drawEffects = () => { ctx.fillStyle = '#fff'; ctx.fillRect(scn.x, 20, 10, 10) };
    drawHud = () => { ctx.fillStyle = '#0f0'; ctx.fillRect(500, 300, 10, 10) }`);
  page.settle();
  page.run('scn.x = 200');
  // Device pixels at ratio 2, each box with its 2 px margin, copied from
  // the canvas the frame is replayed on; the square that stayed is not
  // drawn again, the one that moved is filled on whole device pixels.
  const replayed = page.run('replayCanvas()').getContext('2d').ops;
  replayed.length = 0;
  const step = page.step();
  assert.deepEqual(step.cleared.sort((a, b) => a[0] - b[0]), [[18, 38, 24, 24], [398, 38, 24, 24]]);
  assert.deepEqual(step.drew.map((o) => o.slice(2)).sort((a, b) => a[0] - b[0]),
    [[18, 38, 24, 24, 18, 38, 24, 24], [398, 38, 24, 24, 398, 38, 24, 24]]);
  assert.deepEqual(replayed.filter((o) => o[0] === 'fillRect'), [['fillRect', 400, 40, 20, 20]]);
  page.settle();
});

test('a changed frame tells where: the boxes of the layers that changed, came or went', () => {
  const page = scenePage();
  // Two layers: a square that moves in the effects, one that stays in the HUD.
  page.run(`drawEffects = () => { ctx.fillStyle = '#fff'; ctx.fillRect(scn.x, 20, 10, 10) };
    drawHud = () => { ctx.fillStyle = '#0f0'; ctx.fillRect(500, 300, 10, 10); if (scn.extra) ctx.fillRect(700, 500, 4, 4) };
    var told = [];
    const realChanges = frameChanges;
    frameChanges = () => { const c = realChanges(); if (c) told.push(c.changed); return c; };`);
  page.settle();
  page.run('told.length = 0; scn.x = 40');
  page.step();
  // The moving square, where it was and where it is; not the HUD's.
  assert.deepEqual(page.get('told[0]'), [[38, 18, 52, 32], [8, 18, 22, 32]]);
  page.run('told.length = 0; scn.extra = true');
  page.step();
  const hud = page.get('told[0]');
  assert.ok(hud.some((b) => b[0] <= 498 && b[2] >= 512) && hud.some((b) => b[0] <= 698 && b[2] >= 706), JSON.stringify(hud));
  assert.ok(!hud.some((b) => b[0] < 100), 'the unchanged effects square is not told');
  // A layer that goes away is told where it was.
  page.run('told.length = 0; drawHud = () => {}');
  page.step();
  const gone = page.get('told[0]');
  assert.ok(gone.some((b) => b[0] <= 498 && b[2] >= 512) && gone.some((b) => b[0] <= 698 && b[2] >= 706), JSON.stringify(gone));
});
