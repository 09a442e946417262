// The real game beside a user's own window: every panel that reads keys
// takes the keyboard while it is open, Escape closes it (the ranch's breed
// and shop modes too, with the ranch the only panel open) and hands the
// keyboard back at once, also while a save waits on slow flushes, and
// nothing typed from the moment the X focus leaves the game is lost or
// reaches the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep, xcmd } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { overlayCovering, clickWhenTaken, menuItem, shotFolder, screenShot, dataFolder } from '../lib/desk_day.mjs';
import { rgbPng } from '../lib/png_file.mjs';
import { windowReader, showsColour } from '../lib/x_direct.mjs';
import { startUserWindow, activeWindow, focusWindow } from '../lib/user_keys.mjs';

// The panels open where the save put them; points on them are given in
// their canvases' pixels, inside a 3 px frame.
const RANCH = [300, 200];
const CARD = [1000, 150];
const inRanch = (x, y) => [RANCH[0] + 3 + x, RANCH[1] + 3 + y];
const inCard = (x, y) => [CARD[0] + 3 + x, CARD[1] + 3 + y];
// The settings panel in the middle of the 1920 x 1080 display: its rows.
const settingsRow = (i) => [960, 303 + 30 + 26 * i + 10];

let session;
let game;
let reader;
let user;
let overlay;
const shots = shotFolder('panel-keys');

// Starts the game in fresh folders, under `wrap` (a command and its
// arguments before the executable) when given; returns the folders.
async function startGame(wrap = null) {
  const dirs = privateDirs(session, 'keys');
  session.gameDirs = dirs;
  placeSave(dirs, {
    petHome: false, x: 1500, owned: ['sprout', 'berry'],
    panelPos: { ranch: { x: RANCH[0], y: RANCH[1] }, card: { x: CARD[0], y: CARD[1] }, _res: '1920x1080' },
  });
  // One photo, so the album opens.
  const photos = path.join(dataFolder(dirs), 'photos');
  fs.mkdirSync(photos);
  fs.writeFileSync(path.join(photos, 'glimmora_1700000000000.png'), rgbPng(8, 8, Buffer.alloc(8 * 8 * 3, 0x80)));
  game = wrap ? launch(session, wrap[0], { dirs, name: 'keys', args: [...wrap.slice(1), gameExe] })
    : launch(session, gameExe, { dirs, name: 'keys' });
  overlay = Number(await overlayCovering(session));
  reader?.close();
  reader = windowReader(session, overlay);
  return dirs;
}

before(async () => {
  session = await startX();
  user = await startUserWindow(session);
  await startGame();
});
after(async () => {
  reader?.close();
  await stopX(session);
});

const shows = (at, c) => showsColour(reader, at, c);
const showing = (at, c, what) => waitFor(() => shows(at, c), { ms: 10000, what });

// The fill of the ranch's BREED and SHOP buttons (3 px inside their edges).
const BREED_FILL = inRanch(193, 15);
const SHOP_FILL = inRanch(319, 15);
const MODE_ON = '#e05a6e';

const gameHasKeys = (what) => waitFor(() => activeWindow(session) === overlay,
  { ms: 10000, what: `the game taking the keyboard (${what})` });

// Escape, then `first` typed the moment the X focus leaves the game (once
// `focusLeft` has looked) and `second` `pause` ms later: the user's window
// gets both, every character.
async function escapeThenType(what, first, second, pause, focusLeft = () => {}) {
  const before = user.typed();
  xcmd(session, 'xdotool', ['key', 'Escape']);
  await waitFor(() => focusWindow(session) !== overlay, { ms: 5000, every: 10, what: `${what}: the X focus leaving the game` });
  focusLeft();
  xcmd(session, 'xdotool', ['type', '--delay', '30', first]);
  await sleep(pause);
  xcmd(session, 'xdotool', ['type', '--delay', '30', second]);
  const want = first + second;
  await waitFor(() => user.typed().slice(before.length) === want, { ms: 5000, what: `${what}: "${want}" typed` })
    .catch((e) => {
      throw new Error(`${e.message}; the user's window got "${user.typed().slice(before.length)}"`);
    });
  await waitFor(() => activeWindow(session) === user.id, { ms: 5000, what: `${what}: the user's window active again` });
}

async function openRanch() {
  await menuItem(session, 3);
  await showing(BREED_FILL, '#c48fd9', 'the ranch open, breeding possible');
}

test('Escape leaves the ranch\'s breed and shop modes while the ranch is the only panel open', async () => {
  await openRanch();
  await clickWhenTaken(session, ...inRanch(220, 23));
  await showing(BREED_FILL, MODE_ON, 'breed mode');
  await gameHasKeys('breed mode');
  screenShot(session, shots, 'breed-mode');
  await escapeThenType('breed mode', 'echo', 'breed', 50);
  assert.ok(await shows(BREED_FILL, '#c48fd9'), 'breed mode left');

  await clickWhenTaken(session, ...inRanch(344, 23));
  await showing(SHOP_FILL, MODE_ON, 'shop mode');
  await gameHasKeys('shop mode');
  await escapeThenType('shop mode', 'echo', 'shop', 200);
  assert.ok(await shows(SHOP_FILL, '#8fd4f0'), 'shop mode left');
  assert.ok(await shows(inRanch(5, 60), '#f7ecd7'), 'the ranch stays open');
});

// How each panel that reads keys is opened (the ranch open, no other panel).
const PANELS = [
  ['the status card after picking gear', async () => {
    // A right-click on the active species' room opens the pet's card.
    await clickWhenTaken(session, ...inRanch(64, 86), { button: 3 });
    await showing(inCard(150, 3), '#5c4632', 'the card');
    await clickWhenTaken(session, ...inCard(69, 220));
    await sleep(300);
    await clickWhenTaken(session, ...inCard(69, 66));
  }],
  ['the nursery', () => clickWhenTaken(session, ...inRanch(192, 365))],
  ['the bestiary card', () => clickWhenTaken(session, ...inRanch(104, 55))],
  ['the settings', async () => {
    await clickWhenTaken(session, ...inRanch(447, 23));
    await menuItem(session, 4);
  }],
  ['the album', async () => {
    await menuItem(session, 4);
    await sleep(400);
    await clickWhenTaken(session, ...settingsRow(4));
  }],
  ['an aimed treat', () => menuItem(session, 1)],
];

test('Escape from every panel that reads keys hands the keyboard back, losing nothing typed after', async () => {
  const pauses = [50, 150, 300, 500, 100, 400];
  for (const [k, [what, open]] of PANELS.entries()) {
    await open();
    await gameHasKeys(what);
    screenShot(session, shots, `${k}-open`);
    await escapeThenType(what, 'echo', 'after', pauses[k]);
  }
  assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
});

// Every flush of a save held 1 s (strace delays each fsync of the game's
// processes), so a save takes 5 s: the keyboard goes back on Escape while it
// runs, not after it.
test('the keyboard goes back at once while a save waits on slow flushes', async () => {
  game.child.kill('SIGTERM');
  await game.exited;
  const dirs = await startGame(['strace', '-f', '-qq', '--seccomp-bpf', '-o', '/dev/null', '-e', 'trace=fsync',
    '-e', 'inject=fsync:delay_enter=1000000', '--']);
  await openRanch();
  await PANELS[0][1]();
  await gameHasKeys('the card, gear picked');
  // The picked gear is saved within 5 s: its first file is being flushed.
  const folder = dataFolder(dirs);
  await waitFor(() => fs.existsSync(path.join(folder, 'state.json.tmp')), { ms: 15000, every: 20, what: 'a save under way' });
  const checkpoint = () => {
    try {
      return fs.readFileSync(path.join(folder, 'state.chk'), 'utf8');
    } catch (_) {
      return null;
    }
  };
  const saving = checkpoint();
  await escapeThenType('the card during a save', 'echo', 'saving', 200, () => {
    assert.equal(checkpoint(), saving, 'the save, its checkpoint last, was still under way');
  });
  // The game is strace's child; strace ends with it.
  const pid = Number(fs.readFileSync(`/proc/${game.child.pid}/task/${game.child.pid}/children`, 'utf8').trim().split(' ')[0]);
  process.kill(pid, 'SIGTERM');
  assert.equal((await game.exited).code, 0);
});
