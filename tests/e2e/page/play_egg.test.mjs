// The real executable with the real page: with the first run over and
// yesterday's egg spent, the day's egg drops beside the pet 20 s into the
// run, hatches (pecked by the pet, or by itself after 150 s) and the saved
// profile has today's key and a new species or the glim prize.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startX, stopX, launch, gameExe, findWindow, windowGeometry, waitFor, privateDirs, screenshot } from '../lib/xsession.mjs';
import { placeSave, petBox, petSized } from '../lib/pet_scene.mjs';
import { windowReader } from '../lib/x_direct.mjs';
import { COLOURS, colourBoxIn } from '../lib/play_scene.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

const readState = (dirs) => JSON.parse(fs.readFileSync(path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'state.json'), 'utf8'));

const pad2 = (n) => String(n).padStart(2, '0');
const dayKey = (d) => `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;

test('with the first run over and yesterday\'s egg spent, the egg drops beside the pet after 20 s and hatches', async () => {
  const dirs = privateDirs(session, 'egg');
  const now = new Date();
  const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
  const placed = placeSave(dirs, { x: 600, petHome: false, lastEgg: dayKey(yesterday), savedAt: Date.now() - 60000 });
  const started = Date.now();
  const game = launch(session, gameExe, { dirs });
  let reader = null;
  try {
    const overlay = await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080 ? id : null;
    }, { ms: 30000, what: 'the window covering the display' });
    // Pictures through one X connection: a picture program started for
    // each takes a second or more on a busy machine, time enough for the
    // pet to be off toward the egg before the first picture shows it.
    reader = windowReader(session, overlay);
    // The egg and where the pet stood when it dropped, from one picture.
    const [egg, pet] = await waitFor(async () => {
      const pic = await reader.picture();
      const e = colourBoxIn(pic, COLOURS.egg, { tol: 3 });
      return e && [e, petBox(pic)];
    }, { ms: 90000, every: 50, what: 'the egg' });
    const after = (Date.now() - started) / 1000;
    assert.ok(petSized(pet) && pet.bottom === 1080, `the pet on the floor: ${JSON.stringify(pet)}`);
    assert.ok(after > 19, `not in the first 20 s: ${after}`);
    // 120..180 px toward the middle of the floor from where the pet stood.
    assert.ok(egg.cx - pet.cx > 100 && egg.cx - pet.cx < 200 && egg.y1 > 1050, `beside the pet: ${JSON.stringify(egg)}`);
    const file = path.join(os.tmpdir(), 'glimmora-egg.png');
    screenshot(session, file);
    console.log('screenshot: ' + file);
    // Pecked by the pet or hatched by itself after 150 s.
    await waitFor(async () => !colourBoxIn(await reader.picture(), COLOURS.egg, { tol: 3, region: [egg.x0 - 30, egg.y0 - 30, egg.x1 + 30, egg.y1] }),
      { ms: 170000, every: 1000, what: 'the egg hatched' });
    const saved = await waitFor(() => {
      const s = readState(dirs);
      return s.lastEgg === dayKey(new Date()) && (s.owned.length > 1 || s.glim >= placed.glim + 60) ? s : null;
    }, { ms: 20000, what: 'the hatch saved' });
    assert.ok(saved.owned.length === 2 || saved.glim >= placed.glim + 60, JSON.stringify([saved.owned, saved.glim]));
  } finally {
    if (reader) reader.close();
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
