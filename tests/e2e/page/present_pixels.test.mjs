// The real page in Chromium: after every frame the visible canvas holds
// exactly the picture that a full clear and a full redraw of that frame give,
// whether the frame was handed over or left out as unchanged.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openPage } from '../lib/page_browser.mjs';

let env;
before(async () => { env = await openPage({ answers: { get_monitors: [[0, 0, 1280, 680]] } }); });
after(async () => { await env.close(); });

test('each frame on cv equals a full redraw; an unchanged picture leaves cv alone', async () => {
  const { page } = env;
  await page.waitForFunction(() => typeof frame === 'function' && cv.width > 0);
  const steps = await page.evaluate(() => {
    // The test drives the frames itself.
    requestFrame = () => {};
    cancelAnimationFrame(frameReq);
    frameReq = 0;
    // Only the scene draws: the pet hides in the box and the HUD is left out.
    boxHide = 1e12;
    drawHud = () => {};
    const scn = { x: 100, alpha: 1, rot: 0, colour: '#3080f0', circle: true };
    const bmp = document.createElement('canvas');
    bmp.width = 6;
    bmp.height = 4;
    const g = bmp.getContext('2d');
    g.fillStyle = '#ff00ff';
    g.fillRect(0, 0, 6, 4);
    const scene = (c) => {
      c.globalAlpha = scn.alpha;
      c.translate(scn.x, 50);
      c.rotate(scn.rot);
      c.drawImage(bmp, 0, 0, 30, 20);
      c.setTransform(dpr, 0, 0, dpr, 0, 0);
      c.globalAlpha = 1;
      // A shadow reaches past what casts it.
      c.save();
      c.shadowColor = 'rgba(0, 0, 0, 0.8)';
      c.shadowBlur = 6;
      c.fillStyle = '#20c040';
      c.fillRect(scn.x + 200, 150, 20, 10);
      c.restore();
      if (scn.circle) {
        c.fillStyle = scn.colour;
        c.beginPath();
        c.arc(300, 100, 12, 0, 7);
        c.fill();
      }
    };
    drawEffects = () => scene(ctx);
    // Counts the calls that touch cv's pixels.
    let touches = 0;
    for (const name of ['clearRect', 'fillRect', 'drawImage', 'fill', 'stroke', 'putImageData']) {
      const real = cvCtx[name].bind(cvCtx);
      cvCtx[name] = (...a) => { touches++; return real(...a); };
    }
    const ref = document.createElement('canvas');
    ref.width = cv.width;
    ref.height = cv.height;
    const rc = ref.getContext('2d');
    // After a change the next frame is drawn straight on cv (the picture is
    // likely still moving); the one after that, when unchanged, leaves cv alone.
    const same = () => {};
    const changes = [
      ['first frame', same, null],
      ['second frame', same, null],
      ['third frame', same, null],
      ['unchanged', same, false],
      ['moved', () => { scn.x = 140; }, true],
      ['moved on', () => { scn.x = 150; }, true],
      ['faded', () => { scn.alpha = 0.4; }, true],
      ['after the fade', same, null],
      ['unchanged after the fade', same, false],
      ['turned', () => { scn.rot = 0.3; }, true],
      ['after the turn', same, null],
      ['unchanged after the turn', same, false],
      ['bitmap redrawn in place', () => { g.fillStyle = '#00ff00'; g.fillRect(0, 0, 3, 4); }, true],
      ['after the redraw', same, null],
      ['unchanged after the redraw', same, false],
      ['circle gone', () => { scn.circle = false; }, true],
      ['circle back in a new colour', () => { scn.circle = true; scn.colour = '#f0a020'; }, true],
      ['after the colour', same, null],
      ['after the colour again', same, null],
      ['unchanged at last', same, false],
    ];
    const out = [];
    for (const [what, change, expect] of changes) {
      change();
      const before = touches;
      frame(performance.now());
      rc.setTransform(1, 0, 0, 1, 0, 0);
      rc.clearRect(0, 0, ref.width, ref.height);
      rc.setTransform(dpr, 0, 0, dpr, 0, 0);
      rc.imageSmoothingEnabled = false;
      scene(rc);
      const a = cvCtx.getImageData(0, 0, cv.width, cv.height).data;
      const b = rc.getImageData(0, 0, ref.width, ref.height).data;
      let diff = 0;
      let drawn = 0;
      for (let i = 0; i < a.length; i++) {
        if (a[i] !== b[i]) diff++;
        if (i % 4 === 3 && b[i]) drawn++;
      }
      out.push({ what, diff, drawn: drawn > 0, touched: touches > before, expect });
    }
    return out;
  });
  for (const s of steps) {
    assert.equal(s.diff, 0, `${s.what}: cv equals the full redraw`);
    assert.ok(s.drawn, `${s.what}: something was drawn`);
    if (s.expect !== null) assert.equal(s.touched, s.expect, `${s.what}: cv touched`);
  }
  assert.deepEqual(env.errors, []);
});
