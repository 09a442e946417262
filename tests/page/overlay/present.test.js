'use strict';
// Presenting frames: cv takes a frame only when its drawing differs from the
// one it shows, and then the boxes that changed, copied from the frame canvas.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// A page whose frames draw only a small scene steered by `scn`: a cached
// bitmap, a rectangle in a colour and a gradient bar (the pet hides).
function scenePage(dpr = 1) {
  const page = loadPage({ width: 800, height: 600, dpr });
  page.run(`boxHide = 1e12;
    var scn = { x: 10, alpha: 1, rot: 0, colour: '#123456', stop: 'red', put: false };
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
      ctx.fillStyle = '#000000';
    };`);
  const ops = page.canvas('c').getContext('2d').ops;
  let t = 0;
  // Runs one frame; answers whether cv took it, and cv's drawing calls.
  page.step = () => {
    ops.length = 0;
    page.setNow((t += 16));
    page.frame();
    const drawn = ops.filter((o) => o[0] !== 'set');
    return { shown: drawn.length > 0, drawn };
  };
  return page;
}

test('an unchanged frame leaves cv alone; any change to what is drawn reaches it', () => {
  const openPanel = `const r = document.getElementById('ranch'); r.classList.add('open');
    r.getBoundingClientRect = () => ({ left: 100, top: 50, width: 200, height: 100 })`;
  const cases = [
    ['nothing changes', '', false],
    ['the same colour set again', "scn.colour = '#123456'", false],
    ['an equal gradient, made anew each frame', "scn.stop = 'red'", false],
    ['the alpha', 'scn.alpha = 0.5', true],
    ['the transform', 'scn.rot = 0.1', true],
    ['the position', 'scn.x = 11', true],
    ['the colour', "scn.colour = '#123457'", true],
    ['a gradient stop', "scn.stop = 'blue'", true],
    ['the bitmap drawn into in place', "bmp.getContext('2d').clearRect(0, 0, 1, 1)", true],
    ['the bitmap resized', 'bmp.width = 5', true],
    ['a panel shown', openPanel, true],
  ];
  for (const [what, change, shown] of cases) {
    const page = scenePage();
    assert.equal(page.step().shown, true, `${what}: the first frame`);
    // The second starts from the state the first left (its styles).
    page.step();
    assert.equal(page.step().shown, false, `${what}: the same frame again`);
    page.run(change);
    assert.equal(page.step().shown, shown, what);
    assert.equal(page.step().shown, false, `${what}: then unchanged`);
  }
  // The state a frame leaves behind is where the next one starts from.
  const left = scenePage();
  left.step();
  left.step();
  left.run('const d = drawEffects; drawEffects = () => { d(); ctx.lineWidth = 3 }');
  assert.deepEqual([left.step().shown, left.step().shown, left.step().shown], [true, true, false]);
  // Image data can change behind the same object: such a frame is always shown.
  const page = scenePage();
  page.run('scn.put = true');
  for (let i = 0; i < 3; i++) assert.equal(page.step().shown, true, `image data, frame ${i}`);
});

test('cv takes the boxes it showed drawing in, the ones drawn now and the panels, copied from the frame canvas', () => {
  const page = scenePage(2);
  page.run("drawEffects = () => { ctx.fillStyle = '#fff'; ctx.fillRect(scn.x, 20, 10, 10) }");
  page.step();
  page.step();
  page.run('scn.x = 200');
  const frameCv = page.run('frameCv');
  const { drawn } = page.step();
  // Device pixels at ratio 2, each box with its 2 px margin.
  const old = [18, 38, 24, 24];
  const now = [398, 38, 24, 24];
  assert.deepEqual(drawn, [['clearRect', ...old], ['drawImage', frameCv, ...old, ...old],
    ['clearRect', ...now], ['drawImage', frameCv, ...now, ...now]]);

  page.run(`const r = document.getElementById('ranch'); r.classList.add('open');
    r.getBoundingClientRect = () => ({ left: 500, top: 200, width: 200, height: 100 })`);
  const boxes = page.step().drawn.filter((o) => o[0] === 'clearRect').map((o) => o.slice(1));
  // The panel with 40 px for its shadow.
  assert.deepEqual(boxes, [[398, 38, 24, 24], [918, 318, 564, 364]]);
  assert.equal(page.step().shown, false, 'a panel that stays put: nothing to hand over');
});
