// The real executable with a returning player's pet on the floor and the
// pointer far away in the top-left corner: left alone, the pet wanders by
// itself. Its x moves by more than 20 px (usually within 20 s; a roll may
// pick sitting or stretching several times running, so the check gives it
// 60 s), and on every picture where it stands still its feet are on the
// floor. A walk bobs the body up to 3 px and a hop lifts it for a moment.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { startX, stopX, launch, gameExe, findWindow, windowGeometry, waitFor, sleep, xcmd, privateDirs, windowShot } from '../lib/xsession.mjs';
import { windowPicture, petBox, petSized, placeSave } from '../lib/pet_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('left alone, the pet moves by itself with its feet on the floor', async (t) => {
  const dirs = privateDirs(session, 'wander');
  placeSave(dirs, { petHome: false });
  xcmd(session, 'xdotool', ['mousemove', '5', '5']);
  const game = launch(session, gameExe, { dirs, name: 'wander' });
  try {
    const overlay = await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080 ? id : null;
    }, { ms: 30000, what: 'the window covering the display' });
    const first = await waitFor(() => {
      const b = petBox(windowPicture(session, overlay));
      return petSized(b) && b.bottom === 1080 ? b : null;
    }, { ms: 30000, what: 'the pet on the floor' });
    const t0 = Date.now();
    let previous = first;
    let moved = null;
    let still = 0;
    const seen = [];
    // Pictures for 20 s, or until it has moved, for up to 60 s.
    while (Date.now() - t0 < (moved === null ? 60000 : 20000)) {
      await sleep(500);
      const b = petBox(windowPicture(session, overlay));
      assert.ok(petSized(b), `the pet is on the desktop: ${JSON.stringify(b)}`);
      assert.ok(b.bottom <= 1081, `never below the floor: ${JSON.stringify(b)}`);
      if (Math.abs(b.cx - previous.cx) <= 1 && Math.abs(b.bottom - previous.bottom) <= 1) {
        still++;
        assert.ok(Math.abs(b.bottom - 1080) <= 1, `standing with its feet on the floor: ${JSON.stringify(b)}`);
      }
      previous = b;
      seen.push(`${((Date.now() - t0) / 1000).toFixed(1)} s: ${b.cx}`);
      if (moved === null && Math.abs(b.cx - first.cx) > 20) moved = (Date.now() - t0) / 1000;
    }
    const shot = path.join(os.tmpdir(), 'glimmora-pet-wander.png');
    windowShot(session, overlay, shot);
    t.diagnostic(`screenshot: ${shot}`);
    assert.ok(moved !== null, `the pet stayed at ${first.cx} for 60 s (${seen.join(', ')})`);
    assert.ok(still > 0, 'seen standing still on some picture');
    t.diagnostic(`moved after ${moved} s; standing still on ${still} pictures`);
    assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
