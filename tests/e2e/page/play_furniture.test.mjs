// The real executable with the real page: furniture from a placed save comes
// back where it stood (on the floor and on an xterm's top) after a restart.
// Pieces are found by their colours in the overlay window's own picture;
// platform reports come about every 600 ms, so every check waits.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  startX, stopX, launch, gameExe, findWindow, findOtherWindow, windowGeometry, waitFor, startClient, frameBox,
  privateDirs, screenshot,
} from '../lib/xsession.mjs';
import { windowPicture, placeSave } from '../lib/pet_scene.mjs';
import { COLOURS, colourBoxIn, near } from '../lib/play_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

const stateFile = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'state.json');
const readState = (dirs) => JSON.parse(fs.readFileSync(stateFile(dirs), 'utf8'));

async function overlayWindow() {
  return waitFor(() => {
    const id = findWindow(session);
    const g = id && windowGeometry(session, id);
    return g && g.w === 1920 && g.h === 1080 ? id : null;
  }, { ms: 30000, what: 'the window covering the display' });
}

async function stop(game) {
  game.child.kill('SIGTERM');
  await game.exited;
}

// Waits until every piece of `want` ({name: [colour, cx, lo, hi]}) is drawn
// within 6 px of its x with its bottom row in lo..hi.
async function piecesAt(overlay, want, what) {
  let seen = {};
  try {
    return await waitFor(() => {
      const pic = windowPicture(session, overlay);
      seen = Object.fromEntries(Object.entries(want).map(([k, [c]]) => [k, colourBoxIn(pic, c)]));
      return Object.entries(want).every(([k, [, cx, lo, hi]]) => near(seen[k], cx, 6, lo, hi)) ? seen : null;
    }, { ms: 60000, every: 300, what });
  } catch (e) {
    e.message += `; seen ${JSON.stringify(seen)}`;
    throw e;
  }
}

test('pieces saved on the floor and on a window top are back in place after a restart', async () => {
  const xterm = startClient(session, ['xterm', '-T', 'shelf', '-geometry', '60x10+700+500']);
  try {
    const shelf = await waitFor(() => findOtherWindow(session, 'shelf'), { what: 'the xterm' });
    const frame = await waitFor(() => {
      const f = frameBox(session, shelf);
      return f.y === 500 ? f : null;
    }, { what: 'the xterm framed at its place' });
    const top = frame.y;
    const dirs = privateDirs(session, 'props');
    placeSave(dirs, {
      petHome: true,
      props: { cushion: { x: 400, y: 1080 }, box: { x: 1500, y: 1080 }, jar: { x: frame.x + 120, y: top },
        bowl: { x: frame.x + 220, y: top, fill: 1 }, plant: null, music: null, mirror: null, mat: null },
    });
    // On the floor a piece is lifted by its overhang; on a window top it
    // sits on the edge, its sprite reaching a little below it.
    const want = {
      cushion: [COLOURS.cushion, 400, 1050, 1080],
      box: [COLOURS.box, 1500, 1050, 1080],
      jar: [COLOURS.jar, frame.x + 120, top - 20, top + 9],
    };
    for (const run of [1, 2]) {
      const game = launch(session, gameExe, { dirs });
      try {
        const overlay = await overlayWindow();
        await piecesAt(overlay, want, `the pieces in place, run ${run}`);
        const file = path.join(os.tmpdir(), `glimmora-props-run${run}.png`);
        screenshot(session, file);
        console.log('screenshot: ' + file);
        // The fresh profile of the first run is saved by the autosave.
        const saved = await waitFor(() => {
          const s = fs.existsSync(stateFile(dirs)) && readState(dirs);
          return s && s.savedAt ? s : null;
        }, { ms: 20000, what: 'the autosave' });
        assert.deepEqual(saved.props.jar, { x: frame.x + 120, y: top, fill: 2 }, 'the jar kept its window top');
        assert.deepEqual(saved.props.bowl, { x: frame.x + 220, y: top, fill: 1 });
        assert.deepEqual(saved.props.cushion, { x: 400, y: 1080 });
        assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
      } finally {
        await stop(game);
      }
    }
  } finally {
    xterm.kill('SIGTERM');
  }
});
