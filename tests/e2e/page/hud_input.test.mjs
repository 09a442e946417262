// The real executable, the menu circle and its items pressed with xdotool on
// the real window: a click on the circle unfolds the five items, the toy box
// item opens its strip, a slot puts a cushion on the floor (and in the save),
// and the cushion dragged into the HOME slot is put away again. What is
// drawn is read from the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, privateDirs, coveringWindow } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { COLOURS, colourBoxIn } from '../lib/play_scene.mjs';
import { pointAt, clickAt, savedWhere, drawnIn } from '../lib/pointer_scene.mjs';
import { windowReader, playGesture } from '../lib/x_direct.mjs';

// On a 1920 x 1080 display the circle sits at the top right; its items are
// 34 px boxes stacked 40 px apart below it, the toy strip left of item 2.
const CIRCLE = [1892, 28];
const ITEM = (k) => [1875, 54 + 40 * k, 34, 34];
const itemMiddle = (k) => [1892, 71 + 40 * k];
const STRIP = [1547, 134, 324, 34];
const CUSHION_SLOT = [1547 + 2 * 36 + 18, 151];

let session;
let game;
let dirs;
let reader;
before(async () => {
  session = await startX();
  dirs = privateDirs(session, 'hud');
  placeSave(dirs, { petHome: true });
  game = launch(session, gameExe, { dirs });
  reader = windowReader(session, await coveringWindow(session));
});
after(async () => {
  if (reader) reader.close();
  if (game) {
    game.child.kill('SIGTERM');
    await game.exited;
  }
  await stopX(session);
});

// Pictures over one X connection: a picture program's start takes a second
// or more on a busy machine, too slow to see a held drag's highlight.
const picture = () => reader.picture();
const cushionOnFloor = (pic) => colourBoxIn(pic, COLOURS.cushion, { region: [0, 1000, 1919, 1079] });

async function drawnWhere(ok, what) {
  let last = null;
  try {
    return await waitFor(async () => {
      last = await picture();
      return ok(last);
    }, { ms: 10000, every: 150, what });
  } catch (e) {
    e.message += `; drawn in the items ${[0, 1, 2, 3, 4].map((k) => drawnIn(last, ITEM(k)))}, the strip ${drawnIn(last, STRIP)}`;
    throw e;
  }
}

test('a click on the menu circle unfolds the items, the toy box opens its strip and a slot puts a cushion out', async () => {
  const before = await picture();
  assert.ok([0, 1, 2, 3, 4].every((k) => drawnIn(before, ITEM(k)) < 50), 'the menu starts folded');
  await clickAt(session, dirs, CIRCLE);
  await drawnWhere((pic) => [0, 1, 2, 3, 4].every((k) => drawnIn(pic, ITEM(k)) > 900), 'the five items drawn');
  await clickAt(session, dirs, itemMiddle(2));
  await drawnWhere((pic) => drawnIn(pic, STRIP) > 7000, 'the toy strip drawn');
  await clickAt(session, dirs, CUSHION_SLOT);
  await drawnWhere((pic) => cushionOnFloor(pic), 'the cushion on the floor');
  await savedWhere(dirs, (s) => s.props && s.props.cushion && s.props.cushion.y === 1080, 'the cushion in the save');
});

test('the cushion dragged into the HOME slot is put away', async () => {
  // A press elsewhere folds the menu first (it takes that press).
  await clickAt(session, dirs, CIRCLE);
  await drawnWhere((pic) => drawnIn(pic, ITEM(4)) < 50, 'the menu folded');
  const box = cushionOnFloor(await picture());
  const from = [Math.round(box.cx), 1066];
  await pointAt(session, dirs, from);
  // Carried up to the slot in 600 ms (timed by the X server) and held there.
  const steps = ['down'];
  for (let i = 1; i <= 20; i++) steps.push([Math.round(from[0] + (960 - from[0]) * i / 20), Math.round(from[1] + (30 - from[1]) * i / 20)], 30);
  playGesture(session, steps);
  // While held over it the slot reads PUT AWAY in its lit colours (pale green).
  let green = 0;
  await waitFor(async () => {
    const pic = await picture();
    green = 0;
    for (let y = 10; y < 46; y++) {
      for (let x = 900; x < 1020; x++) {
        const p = (y * pic.w + x) * 3;
        if (pic.rgb[p + 1] > 200 && pic.rgb[p + 1] > pic.rgb[p] + 15 && pic.rgb[p + 1] > pic.rgb[p + 2] + 30) green++;
      }
    }
    return green > 1000;
  }, { ms: 10000, what: 'the HOME slot lit' }).catch(() => {});
  playGesture(session, ['up']);
  assert.ok(green > 1000, `the HOME slot lit under the held cushion: ${green} pale green pixels`);
  await savedWhere(dirs, (s) => s.props && s.props.cushion === null, 'the save without the cushion');
  const pic = await picture();
  assert.equal(colourBoxIn(pic, COLOURS.cushion), null, 'no cushion drawn anywhere');
});
