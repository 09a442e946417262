// The real executable and the compositing manager: with none running the
// overlay window stays unmapped, so the desktop stays visible (an ARGB window
// would show black over all of it), stderr and the tray's title say why, and
// the game runs on; when one starts the window is shown as set up, with the
// pet where it was, and when it stops the window is hidden again. Parked
// from a save (deep idle: no animation frames asked for), a Summon from the
// tray is answered.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  startX, stopX, launch, gameExe, privateDirs, waitFor, sleep, xcmd, xprop, findWindow, windowGeometry, screenshot, searchWindows,
  pixelAt, startTrayHost, visibleByClass, startCompositor, stopCompositor,
} from '../lib/xsession.mjs';
import { windowPicture, petBox, petSized, summonAt, placeSave } from '../lib/pet_scene.mjs';

const DESKTOP = '#3a6ea5';
const DESKTOP_RGB = [58, 110, 165];
const HIDDEN_LINE = 'no compositing manager is running: the pet is hidden until one starts';

let session;
before(async () => {
  session = await startX({ width: 1920, height: 1080, compositor: false });
  xcmd(session, 'xsetroot', ['-solid', DESKTOP]);
  startTrayHost(session);
});
after(async () => { await stopX(session); });

// The game's overlay window, mapped or not: the one of its class named
// "Glimmora" (until first mapped, GTK leaves it at its configured size).
function overlayWindow() {
  const ids = searchWindows(session, ['--classname', '^glimmora']);
  return ids.find((id) => {
    try {
      return xcmd(session, 'xdotool', ['getwindowname', id]).trim() === 'Glimmora';
    } catch (_) {
      return false;
    }
  }) || null;
}

const mapState = (id) => /Map State: (\w+)/.exec(xcmd(session, 'xwininfo', ['-id', id]))[1];
const trayTitle = (icon) => /^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$/m.exec(xprop(session, ['-id', icon, '_NET_WM_NAME']))[1];
const hiddenLines = (game) => game.output().split('\n').filter((l) => l === HIDDEN_LINE).length;

// The pet's box once two pictures in a row agree on where it stands (its
// breathing changes its outline a little).
async function steadyPet(id, what) {
  let last = null;
  try {
    return await waitFor(() => {
      const b = petBox(windowPicture(session, id));
      const same = petSized(b) && last && petSized(last) && b.bottom === last.bottom && Math.abs(b.cx - last.cx) <= 2;
      last = b;
      return same ? b : null;
    }, { ms: 30000, every: 300, what });
  } catch (e) {
    throw new Error(`${e.message}; last seen: ${JSON.stringify(last)}`);
  }
}

test('without a compositing manager the window stays unmapped over a visible desktop; it follows one starting and stopping', async () => {
  const dirs = privateDirs(session, 'cm');
  placeSave(dirs, { petHome: false });
  // The pointer rests just above the pet, so it mostly pauses there instead
  // of wandering off.
  xcmd(session, 'xdotool', ['mousemove', '960', '1000']);
  const game = launch(session, gameExe, { dirs, name: 'cm' });
  const icon = await waitFor(() => visibleByClass(session, '^tray$')[0], { ms: 30000, what: 'the tray icon' });
  try {
    const id = await waitFor(() => hiddenLines(game) === 1 && overlayWindow(), { ms: 30000, what: 'the hidden-window line' });
    assert.equal(mapState(id), 'IsUnMapped');
    assert.equal(findWindow(session), null, 'no viewable game window');
    assert.equal(trayTitle(icon), 'Glimmora (hidden, no compositing manager)');
    const desktop = screenshot(session, path.join(session.scratch, 'no-cm.png'));
    for (const [x, y] of [[960, 540], [960, 1060], [20, 60]]) assert.deepEqual(pixelAt(desktop, x, y), DESKTOP_RGB, `the desktop at ${x},${y}`);
    // The page runs on: its heartbeat reaches the crash log.
    const log = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'crash.log');
    await waitFor(() => fs.existsSync(log) && /\] tick$/m.test(fs.readFileSync(log, 'utf8')), { ms: 60000, every: 500, what: 'a tick while hidden' });

    await startCompositor(session);
    await waitFor(() => mapState(id) === 'IsViewable', { ms: 30000, what: 'the window shown' });
    assert.deepEqual(windowGeometry(session, id), { x: 0, y: 0, w: 1920, h: 1080 }, 'as set up');
    assert.equal(trayTitle(icon), 'Glimmora');
    const pet = await steadyPet(id, 'the pet on the floor');
    assert.equal(pet.bottom, 1080);
    const shown = screenshot(session, path.join(session.scratch, 'cm.png'));
    assert.notDeepEqual(pixelAt(shown, 960, 300), [0, 0, 0], 'the transparent window shows what is under it');

    // Where the pet was last seen before its window goes.
    const seen = petBox(windowPicture(session, id));
    const seenAt = Date.now();
    assert.ok(petSized(seen), 'the pet seen');
    await stopCompositor(session);
    await waitFor(() => mapState(id) === 'IsUnMapped', { ms: 30000, what: 'the window hidden again' });
    await waitFor(() => hiddenLines(game) === 2, { what: 'the hidden-window line again' });
    assert.equal(trayTitle(icon), 'Glimmora (hidden, no compositing manager)');
    const again = await waitFor(() => {
      const f = screenshot(session, path.join(session.scratch, 'no-cm-again.png'));
      return String(pixelAt(f, 960, 540)) === String(DESKTOP_RGB) ? f : null;
    }, { ms: 30000, what: 'the desktop repainted' });
    assert.deepEqual(pixelAt(again, seen.cx, seen.bottom - 5), DESKTOP_RGB, 'no pet and no black where the window was');

    await startCompositor(session);
    await waitFor(() => mapState(id) === 'IsViewable', { ms: 30000, what: 'the window back' });
    // The page lived on meanwhile and the pet may have walked, but no
    // farther than walking takes it: it is the same pet, not a new start.
    // It is read once it stands (a hop caught in the air is not its place).
    const back = await steadyPet(id, 'the pet back');
    const walked = 150 * (Date.now() - seenAt) / 1000;
    assert.ok(Math.abs(back.bottom - 1080) <= 3, `on the floor: ${back.bottom}`);
    assert.ok(Math.abs(back.cx - seen.cx) <= walked, `where it was: ${back.cx}, before ${seen.cx}, ${walked.toFixed(0)} px of walking`);
    assert.equal(game.child.exitCode, null, 'still running');
  } finally {
    await stopCompositor(session);
    game.child.kill('SIGTERM');
    await game.exited;
  }
});

test('parked from a save, a tray Summon brings the pet out of deep idle', async () => {
  await startCompositor(session);
  const dirs = privateDirs(session, 'parked');
  placeSave(dirs, { petHome: true });
  const game = launch(session, gameExe, { dirs, name: 'parked' });
  try {
    const id = await waitFor(() => findWindow(session), { ms: 30000, what: 'the window' });
    await waitFor(() => windowGeometry(session, id).w === 1920, { what: 'the window covering the display' });
    // Parked once the save is loaded: no pet on the desktop in five pictures
    // in a row (the menu circle's small pet icon is not pet-sized).
    let empty = 0;
    await waitFor(() => {
      empty = petSized(petBox(windowPicture(session, id))) ? 0 : empty + 1;
      return empty >= 5;
    }, { ms: 30000, every: 300, what: 'the pet parked' });
    await summonAt(session, 700, 900);
    const pet = await waitFor(() => {
      const b = petBox(windowPicture(session, id));
      return petSized(b) ? b : null;
    }, { every: 20, what: 'the summoned pet' });
    assert.ok(Math.abs(pet.cx - 700) < 60, `at the pointer: ${pet.cx}`);
    assert.equal(hiddenLines(game), 0);
  } finally {
    await stopCompositor(session);
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
