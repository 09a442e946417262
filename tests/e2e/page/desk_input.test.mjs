// The real game beside a user's own window: a press on the pet lands the
// moment the pointer reaches it, and the keyboard stays with the user's
// window except while the game reads keys (a name typed in the ranch, the
// settings that Escape closes), after which it goes back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep, xcmd } from '../lib/xsession.mjs';
import { placeSave, petBox, petSized } from '../lib/pet_scene.mjs';
import { overlayCovering, clickWhenTaken, holding, clickRecord, readSave } from '../lib/desk_day.mjs';
import { playGesture, windowReader } from '../lib/x_direct.mjs';
import { startUserWindow, activeWindow as activeOf, focusWindow as focusOf } from '../lib/user_keys.mjs';

const W = 1920;
const FAB = [W - 28, 28];
const itemAt = (k) => [W - 28, 28 + 26 + 40 * k + 17];
// The ranch opens where the save put it; the first room's name strip.
const RANCH = [300, 200];
const FIRST_NAME = [RANCH[0] + 3 + 14 + 50, RANCH[1] + 3 + 46 + 84];

let session;
let game;
let reader;
let user;
let keysId;
let overlay;

before(async () => {
  session = await startX();
  const dirs = privateDirs(session, 'keys');
  session.gameDirs = dirs;
  placeSave(dirs, { petHome: false, x: 1200, panelPos: { ranch: { x: RANCH[0], y: RANCH[1] }, _res: '1920x1080' } });
  user = await startUserWindow(session);
  keysId = user.id;
  game = launch(session, gameExe, { dirs, name: 'keys' });
  overlay = await overlayCovering(session);
  reader = windowReader(session, overlay);
});
after(async () => {
  reader?.close();
  await stopX(session);
});

const activeWindow = () => activeOf(session);
const focusWindow = () => focusOf(session);
const typedIntoKeys = () => user.typed();

// Types `text` and waits for the user's window to have it: the keyboard is
// with that window and its name is the active one.
async function userWindowTypes(text, what) {
  await waitFor(() => activeWindow() === Number(keysId), { ms: 5000, what: `${what}: the user's window active` });
  const before = typedIntoKeys();
  xcmd(session, 'xdotool', ['type', '--delay', '40', text]);
  await waitFor(() => typedIntoKeys().slice(before.length).includes(text),
    { ms: 5000, what: `${what}: "${text}" typed into the user's window` });
}

const still = async () => {
  let last = null;
  return waitFor(async () => {
    const b = petBox(await reader.picture());
    const same = b && last && petSized(b) && Math.abs(b.cx - last.cx) <= 1 && b.bottom === last.bottom;
    last = b;
    return same ? b : null;
  }, { ms: 30000, every: 300, what: 'the pet standing still' });
};

test('a press made as the pointer reaches the pet lifts it, and petting leaves the keyboard with the user', async () => {
  const misses = [];
  let held = false;
  for (let i = 0; i < 5 && !held; i++) {
    const b = await still();
    // From well away onto the body, and the button down at once.
    playGesture(session, [[Math.round(b.cx), 700], 150, [Math.round(b.cx), Math.round(b.y + b.h / 2)], 'down']);
    held = await holding(session, 4000);
    playGesture(session, ['up']);
    if (!held) misses.push(`${b.cx},${b.bottom} ${JSON.stringify(clickRecord(session.gameDirs))}`);
    await sleep(500);
  }
  assert.ok(held, `never lifted: ${misses.join('; ')}`);
  await userWindowTypes('pet', 'after a press on the pet');
});

test('a name typed in the ranch reaches it, and the keyboard goes back with the Enter', async () => {
  await clickWhenTaken(session, ...FAB);
  await sleep(600);
  await clickWhenTaken(session, ...itemAt(3));
  await sleep(800);
  await clickWhenTaken(session, ...FIRST_NAME);
  await waitFor(() => activeWindow() === Number(overlay), { ms: 5000, what: 'the game taking the keyboard for the name' });
  xcmd(session, 'xdotool', ['type', '--delay', '60', 'zed']);
  xcmd(session, 'xdotool', ['key', 'Return']);
  // Typed the moment the X focus has left the game, without waiting for the
  // user's window to be the active one again: nothing typed after the
  // keyboard went back may be lost. (The page hands it back with the Enter
  // itself, tests/page/overlay/input_keys.test.js; it used to wait for the
  // page's next check, which a busy page ran up to 2 s late, and what was
  // typed meanwhile went to the game.)
  await waitFor(() => focusWindow() !== Number(overlay), { ms: 5000, every: 20, what: 'the X focus leaving the game' });
  const typedBefore = typedIntoKeys();
  xcmd(session, 'xdotool', ['type', '--delay', '40', 'back']);
  await waitFor(() => typedIntoKeys().slice(typedBefore.length).includes('back'),
    { ms: 5000, what: '"back" typed into the user\'s window' }).catch((e) => {
    throw new Error(`${e.message}: it got "${typedIntoKeys().slice(typedBefore.length)}"`);
  });
  const save = await waitFor(() => {
    const s = readSave(session.gameDirs);
    return s && s.names && s.names.sprout === 'ZED' ? s : null;
  }, { ms: 20000, every: 250, what: 'the new name saved' });
  assert.equal(save.names.sprout, 'ZED');
  await waitFor(() => activeWindow() === Number(keysId), { ms: 5000, what: 'the user\'s window the active one again' });
});

test('Escape closes the settings, then the keyboard goes back', async () => {
  const rects = () => clickRecord(session.gameDirs)?.rects ?? 0;
  await sleep(1200);
  const before = rects();
  await clickWhenTaken(session, ...FAB);
  await sleep(600);
  await clickWhenTaken(session, ...itemAt(4));
  // The open settings take the whole window: a rectangle more than the
  // menu's, which goes when Escape closes them.
  await waitFor(() => activeWindow() === Number(overlay), { ms: 5000, what: 'the game taking the keyboard' });
  // The click list is written on its next check, which a busy page takes late.
  const open = await waitFor(() => rects() > before && rects(), { ms: 10000, what: `more rectangles than the ${before} before` });
  xcmd(session, 'xdotool', ['key', 'Escape']);
  await waitFor(() => rects() < open, { ms: 5000, what: 'the settings closed by Escape' });
  await userWindowTypes('esc', 'after Escape');
  assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
});
