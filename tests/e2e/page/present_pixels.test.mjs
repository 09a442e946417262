// The real page in Chromium: after every frame the visible canvas holds
// exactly the picture that a full clear and a full redraw of that frame give,
// whether the frame was handed over or left out as unchanged.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openPage } from '../lib/page_browser.mjs';

let env;
before(async () => { env = await openPage({ answers: { get_monitors: [[0, 0, 1280, 680]] } }); });
after(async () => { await env.close(); });

test('each frame on cv equals a full redraw; unchanged frames are not handed over', async () => {
  const { page } = env;
  await page.waitForFunction(() => typeof frame === 'function' && cv.width > 0);
  const steps = await page.evaluate(() => {
    // The test drives the frames itself.
    requestFrame = () => {};
    cancelAnimationFrame(frameReq);
    frameReq = 0;
    boxHide = 1e12;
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
      if (scn.circle) {
        c.fillStyle = scn.colour;
        c.beginPath();
        c.arc(300, 100, 12, 0, 7);
        c.fill();
      }
    };
    drawEffects = () => scene(ctx);
    let copies = 0;
    const copy = cvCtx.drawImage.bind(cvCtx);
    cvCtx.drawImage = (...a) => { copies++; return copy(...a); };
    const ref = document.createElement('canvas');
    ref.width = cv.width;
    ref.height = cv.height;
    const rc = ref.getContext('2d');
    const changes = [
      // The second frame starts from the state the first one left.
      ['first frame', () => {}, null],
      ['second frame', () => {}, null],
      ['unchanged', () => {}, false],
      ['moved', () => { scn.x = 140; }, true],
      ['faded', () => { scn.alpha = 0.4; }, true],
      ['turned', () => { scn.rot = 0.3; }, true],
      ['bitmap redrawn in place', () => { g.fillStyle = '#00ff00'; g.fillRect(0, 0, 3, 4); }, true],
      ['unchanged again', () => {}, false],
      ['circle gone', () => { scn.circle = false; }, true],
      ['circle back in a new colour', () => { scn.circle = true; scn.colour = '#f0a020'; }, true],
      ['unchanged at last', () => {}, null],
      ['unchanged still', () => {}, false],
    ];
    const out = [];
    for (const [what, change, expect] of changes) {
      change();
      const before = copies;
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
      out.push({ what, diff, drawn: drawn > 0, shown: copies > before, expect });
    }
    return out;
  });
  for (const s of steps) {
    assert.equal(s.diff, 0, `${s.what}: cv equals the full redraw`);
    assert.ok(s.drawn, `${s.what}: something was drawn`);
    if (s.expect !== null) assert.equal(s.shown, s.expect, `${s.what}: handed over`);
  }
  assert.deepEqual(env.errors, []);
});
