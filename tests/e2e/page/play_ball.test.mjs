// The real executable with the real page and the ball put out at start
// (the scene runner's "ball" scene, as the toy box will): it falls from the
// top, bounces on the floor and comes to rest there. The ball is found by
// its red in the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { startX, stopX, launch, sceneExe, findWindow, windowGeometry, waitFor, sleep, screenshot } from '../lib/xsession.mjs';
import { windowReader } from '../lib/x_direct.mjs';
import { COLOURS, colourBoxIn } from '../lib/play_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('the ball falls from the top, bounces on the floor and settles there', async () => {
  const game = launch(session, sceneExe, { name: 'ball', env: { GLIMMORA_SCENE: 'ball' } });
  let reader = null;
  try {
    const overlay = await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080 ? id : null;
    }, { ms: 30000, what: 'the window covering the display' });
    // Pictures through one X connection: a picture program started for
    // each takes a second or more on a busy machine, long enough to miss
    // the bounce. Once the ball is seen, only a band of the window around it
    // is read (a sixth of the pixels), so the pictures come fast enough to
    // catch the ball at the floor and on its way up again.
    reader = windowReader(session, overlay);
    const BAND = 320;
    let lastX = null;
    const ballAt = async () => {
      if (lastX !== null) {
        const x0 = Math.max(0, Math.min(1920 - BAND, Math.round(lastX) - BAND / 2));
        const band = await reader.read(x0, 0, BAND, 1080);
        const b = colourBoxIn({ w: BAND, h: 1080, rgb: band.rgb }, COLOURS.ball);
        if (b) {
          Object.assign(b, { x0: b.x0 + x0, x1: b.x1 + x0, cx: b.cx + x0 });
          lastX = b.cx;
          return b;
        }
      }
      const b = colourBoxIn(await reader.picture(), COLOURS.ball);
      lastX = b ? b.cx : null;
      return b;
    };
    // The bottom row and left edge of the ball, sampled as fast as pictures
    // come from before it is put out (3 s after start) until it has stayed
    // at one place on the floor for pictures spanning 2 s. Its roll slows
    // down exponentially and never quite stops; after 2 s without a pixel's
    // move it has no pixel left to go. (On a busy machine the frames, and
    // with them the ball, slow down, and pictures can show one frame
    // several times.)
    const rows = [];
    const lefts = [];
    const times = [];
    const resting = () => {
      const k = rows.length;
      if (k < 3 || rows[k - 1] === null || rows[k - 1] < 1070) return false;
      let i = k - 1;
      while (i > 0 && rows[i - 1] === rows[k - 1] && lefts[i - 1] === lefts[k - 1]) i--;
      return k - i >= 3 && times[k - 1] - times[i] >= 2000;
    };
    const end = Date.now() + 120000;
    while (Date.now() < end && !resting()) {
      const box = await ballAt();
      rows.push(box ? box.y1 : null);
      lefts.push(box ? box.x0 : null);
      times.push(Date.now());
      await sleep(20);
    }
    const seen = rows.filter((y, i) => i === 0 || y !== rows[i - 1]).join(',');
    // A fall only ever goes down: a picture higher up than an earlier one is a bounce.
    const ys = rows.filter((y) => y !== null);
    assert.ok(ys.some((y, i) => ys.slice(0, i).some((earlier) => y < earlier - 20)), `bounced: ${seen}`);
    assert.ok(resting(), `at rest on the floor: ${seen}`);
    // Still lying on the floor a second later (the pet may come over and
    // nudge it along, so its place may change, not its height; a ball that
    // rolls turns, and its turned pixels reach a row lower or higher).
    const box = await ballAt();
    await sleep(1000);
    const later = await ballAt();
    assert.ok(later && Math.abs(later.y1 - box.y1) <= 2,
      `still there a second later: ${JSON.stringify(box)} then ${JSON.stringify(later)}`);
    const file = path.join(os.tmpdir(), 'glimmora-ball.png');
    screenshot(session, file);
    console.log('screenshot: ' + file);
    assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
  } finally {
    if (reader) reader.close();
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
