// The real executable, the menu circle and its items pressed with xdotool on
// the real window: a click on the circle unfolds the five items, the toy box
// item opens its strip, a slot puts a cushion on the floor (and in the save),
// and the cushion dragged into the HOME slot is put away again. What is
// drawn is read from the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, xcmd, privateDirs, coveringWindow } from '../lib/xsession.mjs';
import { windowPicture, placeSave } from '../lib/pet_scene.mjs';
import { COLOURS, colourBoxIn } from '../lib/play_scene.mjs';
import { pointAt, clickAt, moveSteps, savedWhere, drawnIn } from '../lib/pointer_scene.mjs';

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
let overlay;
before(async () => {
  session = await startX();
  dirs = privateDirs(session, 'hud');
  placeSave(dirs, { petHome: true });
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
const cushionOnFloor = (pic) => colourBoxIn(pic, COLOURS.cushion, { region: [0, 1000, 1919, 1079] });

async function drawnWhere(ok, what) {
  let last = null;
  try {
    return await waitFor(() => {
      last = picture();
      return ok(last);
    }, { ms: 10000, every: 150, what });
  } catch (e) {
    e.message += `; drawn in the items ${[0, 1, 2, 3, 4].map((k) => drawnIn(last, ITEM(k)))}, the strip ${drawnIn(last, STRIP)}`;
    throw e;
  }
}

test('a click on the menu circle unfolds the items, the toy box opens its strip and a slot puts a cushion out', async () => {
  const before = picture();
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
  const box = cushionOnFloor(picture());
  const from = [Math.round(box.cx), 1066];
  await pointAt(session, dirs, from);
  xcmd(session, 'xdotool', ['mousedown', '1', ...moveSteps(from, [960, 30], 20, 0.03), 'sleep', '0.5']);
  // While held over it the slot reads PUT AWAY in its lit colours (pale green).
  let green = 0;
  await waitFor(() => {
    const pic = picture();
    green = 0;
    for (let y = 10; y < 46; y++) {
      for (let x = 900; x < 1020; x++) {
        const p = (y * pic.w + x) * 3;
        if (pic.rgb[p + 1] > 200 && pic.rgb[p + 1] > pic.rgb[p] + 15 && pic.rgb[p + 1] > pic.rgb[p + 2] + 30) green++;
      }
    }
    return green > 1000;
  }, { ms: 5000, what: 'the HOME slot lit' }).catch(() => {});
  xcmd(session, 'xdotool', ['mouseup', '1']);
  assert.ok(green > 1000, `the HOME slot lit under the held cushion: ${green} pale green pixels`);
  await savedWhere(dirs, (s) => s.props && s.props.cushion === null, 'the save without the cushion');
  const pic = picture();
  assert.equal(colourBoxIn(pic, COLOURS.cushion), null, 'no cushion drawn anywhere');
});
