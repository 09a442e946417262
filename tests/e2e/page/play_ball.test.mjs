// The real executable with the real page and the ball put out at start
// (the scene runner's "ball" scene, as the toy box will): it falls from the
// top, bounces on the floor and comes to rest there. The ball is found by
// its red in the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { startX, stopX, launch, sceneExe, findWindow, windowGeometry, waitFor, sleep, screenshot } from '../lib/xsession.mjs';
import { windowPicture } from '../lib/pet_scene.mjs';
import { COLOURS, colourBoxIn } from '../lib/play_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('the ball falls from the top, bounces on the floor and settles there', async () => {
  const game = launch(session, sceneExe, { name: 'ball', env: { GLIMMORA_SCENE: 'ball' } });
  try {
    const overlay = await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080 ? id : null;
    }, { ms: 30000, what: 'the window covering the display' });
    const ballAt = () => colourBoxIn(windowPicture(session, overlay), COLOURS.ball);
    // The bottom row of the ball, sampled as fast as pictures come from
    // before it is put out (3 s after start) until it has rested on the
    // floor for three pictures in a row. On a busy machine the frames, and
    // with them the ball, slow down; a picture can take seconds.
    const rows = [];
    const resting = () => rows.length >= 3 && rows.slice(-3).every((y) => y !== null && y >= 1070 && y === rows.at(-1));
    const end = Date.now() + 120000;
    while (Date.now() < end && !resting()) rows.push(ballAt()?.y1 ?? null);
    const seen = rows.join(',');
    // A fall only ever goes down: a picture higher up than an earlier one is a bounce.
    const ys = rows.filter((y) => y !== null);
    assert.ok(ys.some((y, i) => ys.slice(0, i).some((earlier) => y < earlier - 20)), `bounced: ${seen}`);
    assert.ok(resting(), `at rest on the floor: ${seen}`);
    const box = ballAt();
    await sleep(1000);
    assert.deepEqual(ballAt(), box, 'still there a second later');
    const file = path.join(os.tmpdir(), 'glimmora-ball.png');
    screenshot(session, file);
    console.log('screenshot: ' + file);
    assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
