// Saves per minute of the real executable while a piece of furniture stands
// on a window that does not move: the save file's writes are counted for
// 60 s (after 10 s to settle), with the pet parked so nothing else changes.
// Prints figures only. GLIMMORA_BUILD_DIR picks the build to measure.
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, findOtherWindow, frameBox, privateDirs, startClient, waitFor, sleep }
  from '../tests/e2e/lib/xsession.mjs';
import { placeSave } from '../tests/e2e/lib/pet_scene.mjs';

const SETTLE_MS = 10000;
const MEASURE_MS = 60000;

const session = await startX();
try {
  startClient(session, ['xterm', '-T', 'still', '-geometry', '60x10+700+500']);
  const id = await waitFor(() => findOtherWindow(session, 'still'), { what: 'the xterm' });
  const frame = await waitFor(() => {
    const f = frameBox(session, id);
    return f.y === 500 ? f : null;
  }, { what: 'the xterm framed' });
  const dirs = privateDirs(session, 'saves');
  // Today's egg already had, so the day's drop makes no save either.
  const d = new Date();
  const today = `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
  placeSave(dirs, { petHome: true, savedAt: Date.now() - 60000, lastEgg: today,
    props: { bowl: { x: frame.x + 150, y: frame.y, fill: 2 }, cushion: null, box: null, plant: null, music: null,
      mirror: null, mat: null, jar: null } });
  const file = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'state.json');
  const game = launch(session, gameExe, { dirs });
  try {
    await sleep(SETTLE_MS);
    const seen = new Set();
    const end = Date.now() + MEASURE_MS;
    while (Date.now() < end) {
      try {
        seen.add(fs.statSync(file).mtimeMs);
      } catch (_) {
        // Between the rename and the next stat.
      }
      await sleep(50);
    }
    const saved = JSON.parse(fs.readFileSync(file, 'utf8')).props.bowl;
    console.log(`saves per minute, a bowl on a still window (${path.basename(path.dirname(gameExe))}): ${seen.size - 1}`);
    console.log(`the bowl as saved: ${JSON.stringify(saved)}, the window top at ${frame.y}`);
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
} finally {
  await stopX(session);
}
