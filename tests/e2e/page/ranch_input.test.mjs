// The real executable, the ranch opened and used with xdotool clicks on the
// real window: the menu's ranch item opens it at its saved spot, a room's
// summon button brings that companion onto the floor (and into the save),
// and PULL spends glim on a pull. What is drawn is read from the overlay
// window's own picture, what was done from the save the page writes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, privateDirs, coveringWindow } from '../lib/xsession.mjs';
import { windowPicture, petBox, placeSave } from '../lib/pet_scene.mjs';
import { BODIES, moraSized } from '../lib/mora_scene.mjs';
import { clickAt, savedWhere, drawnIn, rowsOf } from '../lib/pointer_scene.mjs';

// The ranch's saved spot (its frame's corner); its canvas starts 3 px in.
const SPOT = [400, 300];
const onRanch = ([x, y]) => [SPOT[0] + 3 + x, SPOT[1] + 3 + y];
// The summon button of the second room (berry, after the pet's sprout) and
// the PULL button, in the ranch canvas.
const BERRY_SUMMON = onRanch([138, 130]);
const PULL = onRanch([282, 23]);

let session;
let game;
let dirs;
let overlay;
before(async () => {
  session = await startX();
  dirs = privateDirs(session, 'ranch');
  placeSave(dirs, {
    owned: ['sprout', 'berry'], moras: [], glim: 500, petHome: true,
    panelPos: { ranch: { x: SPOT[0], y: SPOT[1] }, _res: '1920x1080' },
  });
  game = launch(session, gameExe, { dirs });
  overlay = await coveringWindow(session);
});
after(async () => {
  if (game) {
    game.child.kill('SIGTERM');
    await game.exited;
  }
  await stopX(session);
});

const picture = () => windowPicture(session, overlay);

test('the ranch opens from the menu, a room summons its companion onto the floor, PULL spends glim', async () => {
  // The ranch is the fourth of the menu's items.
  await clickAt(session, dirs, [1892, 28]);
  await waitFor(() => drawnIn(picture(), [1875, 174, 34, 34]) > 900, { what: 'the menu unfolded' });
  await clickAt(session, dirs, [1892, 191]);
  await waitFor(() => drawnIn(picture(), [SPOT[0], SPOT[1], 470, 380]) > 150000, { what: 'the ranch drawn at its spot' });

  await clickAt(session, dirs, BERRY_SUMMON);
  await savedWhere(dirs, (s) => Array.isArray(s.moras) && s.moras.length === 1 && s.moras[0] === 'berry', 'berry out in the save');
  // On the floor, below the ranch (whose room draws a berry too).
  let seen = null;
  await waitFor(() => {
    seen = petBox(rowsOf(picture(), 1000, 1080), BODIES.berry);
    return moraSized(seen) && Math.abs(seen.bottom - 80) <= 4;
  }, { ms: 20000, what: 'the summoned companion on the floor' }).catch(() => {});
  assert.ok(moraSized(seen) && Math.abs(seen.bottom - 80) <= 4, `the companion on the floor: ${JSON.stringify(seen)}`);

  await clickAt(session, dirs, PULL);
  const s = await savedWhere(dirs, (v) => v.stats && v.stats.pulls === 1, 'one pull counted in the save');
  // A pull costs 50; a species already owned gives a little back.
  assert.ok(s.glim >= 450 && s.glim < 500, `glim after the pull: ${s.glim}`);
});
