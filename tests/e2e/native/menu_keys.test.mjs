// The real game beside a user's terminal, on a disk whose flushes are slow
// (strace holds every fsync of the game's processes 1 s, so a save takes
// about 5 s): rounds of parking the pet in the HOME slot, then, while the
// save that follows is under way, opening the menu and bringing the pet
// back as a person does it: the pointer travels to the circle and on to the
// first item in small steps, each click the moment the pointer gets there,
// the second 0.6 s after the first, with no wait for the window to take the
// mouse. Each press lands on the game (a press the window does not take
// goes to the desktop, and openbox then takes the focus from the terminal),
// the pet comes back, and the terminal keeps the keyboard: every key typed
// once the pet is back reaches it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep, xcmd } from '../lib/xsession.mjs';
import { placeSave, windowPicture, petBox, petSized } from '../lib/pet_scene.mjs';
import {
  overlayCovering, pressOnPet, moveAndRelease, line, dataFolder, clickRecord, shotFolder, screenShot,
} from '../lib/desk_day.mjs';
import { playGesture } from '../lib/x_direct.mjs';
import { startUserTerminal, activeWindow, focusWindow } from '../lib/user_keys.mjs';

const W = 1920;
// The menu circle at the top right of the display and its first item
// (bring the pet back) below it; the terminal's middle, where the pointer
// starts.
const CIRCLE = [W - 28, 28];
const RECALL = [W - 28, 28 + 26 + 17];
const TERMINAL = [340, 740];

let session;
let game;
let overlay;
let user;
let dirs;
const shots = shotFolder('menu-keys');

before(async () => {
  session = await startX();
  user = await startUserTerminal(session);
  dirs = privateDirs(session, 'menu-keys');
  session.gameDirs = dirs;
  placeSave(dirs, { petHome: false, x: 1200 });
  game = launch(session, 'strace', { dirs, name: 'menu-keys', args: ['-f', '-qq', '--seccomp-bpf', '-o', '/dev/null',
    '-e', 'trace=fsync', '-e', 'inject=fsync:delay_enter=1000000', '--', gameExe] });
  overlay = Number(await overlayCovering(session));
});
after(async () => {
  // The game is strace's child; strace ends with it.
  try {
    const pid = Number(fs.readFileSync(`/proc/${game.child.pid}/task/${game.child.pid}/children`, 'utf8').trim().split(' ')[0]);
    if (pid) process.kill(pid, 'SIGTERM');
    await Promise.race([game.exited, sleep(10000)]);
  } catch (_) { /* already gone */ }
  await stopX(session);
});

const pet = (p = windowPicture(session, overlay)) => {
  const b = petBox(p);
  return petSized(b) ? b : null;
};
const saving = () => fs.existsSync(path.join(dataFolder(dirs), 'state.json.tmp'));
// The save's checkpoint, written last.
const checkpoint = () => {
  try {
    return fs.readFileSync(path.join(dataFolder(dirs), 'state.chk'), 'utf8');
  } catch (_) {
    return null;
  }
};

// Moves from a to b in steps 10 ms apart, at most 25 px each.
const travel = (a, b) => line(a, b, Math.max(2, Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / 25)))
  .flatMap(([x, y]) => [[Math.round(x), Math.round(y)], 10]);

// Drags the pet into the HOME slot and lets go there at rest; answers once
// the window no longer takes the mouse everywhere, as it does while
// something is held (the tracker's record, rewritten about once a second,
// says so).
async function park() {
  for (let i = 0; i < 3; i++) {
    const [x, y] = await pressOnPet(session, overlay, pet);
    moveAndRelease(session, line([x, y], [W / 2, 30], 14), 30, false);
    await sleep(600);
    playGesture(session, ['up']);
    const released = Date.now();
    if (!(await waitFor(() => !pet(), { ms: 5000, what: 'the pet parked' }).then(() => true, () => false))) continue;
    const record = path.join(dataFolder(dirs), 'clickdbg.json');
    await waitFor(() => fs.statSync(record).mtimeMs > released + 100 && clickRecord(dirs)?.dragging === false,
      { ms: 15000, every: 50, what: 'the hold over' });
    return;
  }
  throw new Error('the pet could not be parked');
}

test('park, open the menu and bring the pet back while the game saves: the terminal keeps every key', async () => {
  for (let round = 1; round <= 3; round++) {
    const what = `round ${round}`;
    await park();
    // Parking marks the profile for a save that comes within 5 s.
    await waitFor(saving, { ms: 15000, every: 20, what: `${what}: the save after parking under way` });
    const saved = checkpoint();
    assert.equal(activeWindow(session), user.id, `${what}: the terminal active after parking`);
    // The second press 0.6 s after the first.
    playGesture(session, [
      TERMINAL, 10, ...travel(TERMINAL, CIRCLE), 80, 'down', 90, 'up',
      ...travel(CIRCLE, RECALL), 470, 'down', 90, 'up',
    ]);
    assert.equal(checkpoint(), saved, `${what}: the save, its checkpoint last, was still under way`);
    await waitFor(() => pet(), { ms: 10000, what: `${what}: the pet back` }).catch((e) => {
      screenShot(session, shots, `round-${round}`);
      throw new Error(`${e.message}; the active window is ${activeWindow(session)} (the terminal's ${user.id})`);
    });
    assert.equal(activeWindow(session), user.id, `${what}: the terminal active`);
    assert.equal(focusWindow(session), user.id, `${what}: the terminal has the X focus`);
    const before = user.typed();
    const word = `echo round${round}`;
    xcmd(session, 'xdotool', ['type', '--delay', '30', word]);
    await waitFor(() => user.typed().slice(before.length) === word, { ms: 5000, what: `${what}: "${word}" typed` })
      .catch((e) => {
        throw new Error(`${e.message}; the terminal got "${user.typed().slice(before.length)}"`);
      });
  }
  assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
});
