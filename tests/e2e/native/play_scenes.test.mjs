// The real executable with the real page under a virtual display, playing
// the pet's acts and routines: the scene runner's play scenes
// (tests/scenes/page/play_scene.js) set up the moment, the page does the
// rest, and its "PLAY ..." lines in crash.log say when things happened. The
// pet is found in the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  startX, stopX, launch, sceneExe, privateDirs, findWindow, findOtherWindow, windowGeometry, waitFor, sleep, windowShot,
  startClient, frameBox,
} from '../lib/xsession.mjs';
import { windowPicture, petBox, petSized, placeSave } from '../lib/pet_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

const crashLog = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'crash.log');
const playLines = (dirs) => (fs.existsSync(crashLog(dirs)) ? fs.readFileSync(crashLog(dirs), 'utf8') : '')
  .split('\n').map((l) => /PLAY (.*)$/.exec(l)).filter(Boolean).map((m) => m[1]);
const waitLine = (dirs, re, what, ms = 30000) =>
  waitFor(() => playLines(dirs).find((l) => re.test(l)), { ms, every: 200, what });

// Launches the scene runner on a placed save; resolves once the overlay
// covers the display.
async function startScene(scene, save) {
  const dirs = privateDirs(session, scene);
  placeSave(dirs, save);
  const run = launch(session, sceneExe, { dirs, name: scene, env: { GLIMMORA_SCENE: scene } });
  const overlay = await waitFor(() => {
    const id = findWindow(session);
    const g = id && windowGeometry(session, id);
    return g && g.w === 1920 && g.h === 1080 ? id : null;
  }, { ms: 30000, what: 'the window covering the display' });
  await waitLine(dirs, /^scene /, 'the play scene running');
  return { run, dirs, overlay };
}

async function endScene({ run }) {
  const alive = run.child.exitCode === null;
  run.child.kill('SIGTERM');
  await run.exited;
  return alive;
}

// The overlay's own picture, kept for a person to look at.
function shot(name, overlay) {
  const file = path.join(os.tmpdir(), `glimmora-play-${name}.png`);
  windowShot(session, overlay, file);
  console.log('screenshot: ' + file);
}

test('a propeller flyby takes the pet from the floor onto an xterm\'s top', async () => {
  const xterm = startClient(session, ['xterm', '-T', 'perch', '-geometry', '40x8+900+780']);
  try {
    const perch = await waitFor(() => findOtherWindow(session, 'perch'), { what: 'the xterm' });
    const frame = await waitFor(() => {
      const f = frameBox(session, perch);
      return f.y === 780 ? f : null;
    }, { what: 'the xterm framed at its place' });
    const scene = await startScene('flyby', { accOwned: ['cap', 'prop'], accEquip: { sprout: 'prop' } });
    try {
      await waitLine(scene.dirs, /^routine flyby$/, 'the flyby starting', 40000);
      const origin = windowGeometry(session, scene.overlay);
      const top = frame.y - origin.y;
      const onTop = (b) => petSized(b) && Math.abs(b.bottom - top) <= 1 && b.x >= frame.x - origin.x &&
        b.x + b.w <= frame.x + frame.w - origin.x;
      // Pictures are taken only once a flyby is over: reading the window's
      // picture slows a busy machine's frames further.
      let last = null;
      try {
        await waitFor(() => {
          if (!playLines(scene.dirs).some((l) => /^flyby ended /.test(l))) return false;
          last = petBox(windowPicture(session, scene.overlay));
          return onTop(last);
        }, { ms: 90000, every: 500, what: 'the pet standing on the xterm\'s top' });
      } catch (e) {
        e.message += `; last seen ${JSON.stringify(last)}; ${playLines(scene.dirs).join(' | ')}`;
        throw e;
      }
      shot('flyby-landed', scene.overlay);
    } finally {
      assert.ok(await endScene(scene), 'still running at the end');
    }
  } finally {
    xterm.kill('SIGTERM');
  }
});
