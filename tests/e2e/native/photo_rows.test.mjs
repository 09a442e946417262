// The settings panel's PHOTO, ALBUM, WEATHER, QUIT and RESET rows on the real
// executable under Xvfb, pressed with xdotool; the weather props through the
// scene runner with a weather code of the test's own. Every launch goes
// through a loopback proxy that records and refuses CONNECT, so nothing
// leaves the machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  startX, stopX, launch, gameExe, sceneExe, privateDirs, findWindow, findWindows, waitFor, sleep, xcmd,
  windowShot, colourBox, coveringWindow,
} from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { pointAt, clickAt, drawnIn, savedWhere } from '../lib/pointer_scene.mjs';
import { startRefusingProxy } from '../lib/refusing_proxy.mjs';
import { windowReader } from '../lib/x_direct.mjs';
import { bandsPng } from '../lib/png_file.mjs';

let session;
let proxy;
before(async () => {
  session = await startX();
  proxy = await startRefusingProxy();
});
after(async () => {
  closeReader();
  await stopX(session);
  await proxy.close();
});

// The menu circle sits at the top right of the 1920 x 1080 display; its
// fifth item opens the settings panel, whose rows are 26 px apart.
const FAB = [1892, 28];
const GEAR = [1892, 28 + 26 + 160 + 17];
const GEAR_BOX = [1875, 54 + 40 * 4, 34, 34];
const ROWS = { photo: 3, album: 4, weather: 9, reset: 11, quit: 12 };
const rowAt = (id) => [960, 303 + 30 + 26 * ROWS[id] + 10];
const rowBox = (id) => [960 - 79, 303 + 30 + 26 * ROWS[id], 158, 20];

const dataDir = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
const photosDir = (dirs) => path.join(dataDir(dirs), 'photos');
const photos = (dirs) => (fs.existsSync(photosDir(dirs)) ? fs.readdirSync(photosDir(dirs)).sort() : []);

const crashLines = (dirs) => {
  const f = path.join(dataDir(dirs), 'crash.log');
  return fs.existsSync(f) ? fs.readFileSync(f, 'utf8').split('\n').slice(-12).join(' | ') : '';
};

// Boxes of the game window's picture are read over one X connection: an
// ImageMagick picture of the whole window takes a second or more on a loaded
// machine, long enough to miss a two-tap control's 3 s arm. A relaunch
// gives a new window (often on the old id), so a reader that failed is
// started again once, on the window found then.
let reader = null;
function closeReader() {
  if (reader) reader.close();
  reader = null;
}
async function readBox(box) {
  for (let attempt = 0; ; attempt++) {
    if (!reader) reader = windowReader(session, findWindow(session));
    try {
      return await reader.read(...box);
    } catch (e) {
      closeReader();
      if (attempt > 0) throw e;
    }
  }
}

// Pixels of one exact colour (#rrggbb) in box [x, y, w, h] of the window.
async function colourIn(hex, box) {
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const { rgb } = await readBox(box);
  let n = 0;
  for (let p = 0; p < rgb.length; p += 3) if (rgb[p] === r && rgb[p + 1] === g && rgb[p + 2] === b) n++;
  return n;
}

const PANEL = [865, 303, 190, 474];
// The rows' paper (the card itself is drawn a little transparent).
const panelOpen = async () => (await colourIn('#e3d0aa', PANEL)) > 15000;
const menuUnfolded = async () => {
  const [, , w, h] = GEAR_BOX;
  return drawnIn({ w, rgb: (await readBox(GEAR_BOX)).rgb }, [0, 0, w, h]) > 900;
};

// Waits for what a press should bring about; false when it did not come.
const came = (ok, ms = 8000) => waitFor(ok, { ms, every: 200 }).then(() => true, () => false);

// A click once the window takes the mouse at the point (the host's record
// says so): a press sent before the page's clickable box reached the host
// goes to the desktop below.
const press = (game, at) => clickAt(session, game.dirs, at);

// Opens the settings panel through the menu. Each step looks first at what
// is drawn, so a press that was lost is sent again and one that was only
// slow to show is not repeated (a second press would fold the menu again).
async function openSettings(game) {
  for (let i = 0; i < 4; i++) {
    if (await panelOpen()) return;
    if (!(await menuUnfolded())) {
      await press(game, FAB);
      if (!(await came(menuUnfolded))) continue;
    }
    await press(game, GEAR);
    if (await came(panelOpen)) return;
  }
  shot('settings-not-open');
  throw new Error('the settings panel did not open; ' + crashLines(game.dirs));
}

// The first tap of a two-tap control (RESET, DELETE): pressed until `armed`
// shows. A press lost on the way is sent again only once an arm it might
// have set (3 s) is over, so a retry arms again and never confirms: a page
// starved for a few seconds takes the press late, and its arm then shows
// late, so the wait is well past the arm's length.
async function arm(game, at, armed, what) {
  for (let i = 0; i < 3; i++) {
    await press(game, at);
    if (await came(armed, 8500)) return;
  }
  shot('not-armed');
  throw new Error(what + ' did not arm; ' + (photos(game.dirs).length ? 'the photos are still there' : 'the photos are gone'));
}

// Both taps, 0.6 s apart, until `done` holds; one tap alone does nothing.
// The second goes out without waiting for the first one's picture (taking
// pictures on a loaded machine can outlast the 3 s arm). When `done` does
// not come, a lost tap is the likely cause: once any arm is over, both are
// sent again.
async function twoTaps(game, at, done, what) {
  for (let i = 0; i < 3; i++) {
    await press(game, at);
    await sleep(600);
    assert.equal(done(), false, `one tap of ${what} does nothing`);
    await press(game, at);
    if (await came(done, 5000)) return;
    shot(`not-confirmed-${i}`);
    await sleep(3500);
  }
  throw new Error(what + ' was not confirmed; ' + crashLines(game.dirs));
}

async function pressRow(game, id) {
  await openSettings(game);
  await press(game, rowAt(id));
}

// The window's picture; the window is looked up again, since a relaunch gives a new one.
function shot(name) {
  const file = path.join(os.tmpdir(), `glimmora-photo-rows-${name}.png`);
  windowShot(session, findWindow(session), file);
  console.log('screenshot: ' + file);
  return file;
}

// Starts the game (or the scene runner) on a placed save, behind the proxy;
// resolves once the window covers the display and the page has had time to load.
async function startGame(name, save = {}, { exe = gameExe, env = {}, before: prepare = null } = {}) {
  const dirs = privateDirs(session, name);
  placeSave(dirs, { petHome: false, ...save });
  if (prepare) prepare(dirs);
  const run = launch(session, exe, { dirs, name, env: { ...proxy.env, ...env } });
  const id = await coveringWindow(session);
  await sleep(3000);
  return { run, dirs, id };
}

async function stopGame({ run }) {
  closeReader();
  if (run.child.exitCode === null) run.child.kill('SIGTERM');
  return run.exited;
}

test('PHOTO writes the window\'s picture without panel or menu; ALBUM pages and deletes by the photo shown', async () => {
  const game = await startGame('photo', {}, {
    before: (dirs) => {
      fs.mkdirSync(photosDir(dirs), { recursive: true });
      fs.writeFileSync(path.join(photosDir(dirs), 'share_1700000000000.png'), bandsPng(320, 180, [[200, 60, 60]]));
      fs.writeFileSync(path.join(photosDir(dirs), 'selfie_1700000000000.png'), bandsPng(220, 160, [[60, 60, 200]]));
    },
  });
  try {
    await pressRow(game, 'photo');
    const taken = await waitFor(() => photos(game.dirs).find((n) => /^glimmora_\d{13}\.png$/.test(n)),
      { what: 'the photo file' });
    const file = path.join(photosDir(game.dirs), taken);
    const png = fs.readFileSync(file);
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1920, 1080], 'the window\'s size');
    const kept = path.join(os.tmpdir(), 'glimmora-photo-rows-photo.png');
    fs.copyFileSync(file, kept);
    console.log('photo: ' + kept);
    // The settings panel's cream and the menu circle's disc are not in it.
    assert.equal(colourBox(file, '#f7ecd7').count, 0, 'no settings panel');
    assert.equal(colourBox(file, '#f3e6cd').count, 0, 'no menu circle');
    const opaque = Number(xcmd(session, 'convert', [file, '-alpha', 'extract', '-threshold', '50%', '-format', '%[fx:round(mean*w*h)]', 'info:']));
    assert.ok(opaque > 500 && opaque < 20000, `the pet and little else: ${opaque} opaque pixels`);

    // The album opens on the last name, share_; DELETE twice removes only it.
    // Each press below is checked on what it drew before the next is sent, so
    // a lost press cannot pass for the arm's rule.
    const [bx, by, bw, bh] = [630, 328, 660, 400];
    const PHOTO_BOX = [bx, by, bw, bh];
    const showing = (hex) => async () => (await colourIn(hex, PHOTO_BOX)) > 50000;
    const sure = async () => (await colourIn('#e05a6e', [bx + bw - 60, by + bh + 26, 60, 14])) > 30;
    const del = [bx + bw - 30, by + bh + 32];
    const next = [bx + bw - 10, by + bh + 10];
    await pressRow(game, 'album');
    await waitFor(showing('#c83c3c'), { ms: 10000, every: 300, what: 'the album showing share_' });
    shot('album', game.id);
    const shareGone = () => !photos(game.dirs).some((n) => n.startsWith('share_'));
    // One tap shows "SURE?" and, left to run out, deletes nothing; two do.
    await arm(game, del, sure, 'DELETE');
    await sleep(3500);
    await twoTaps(game, del, shareGone, 'DELETE');
    assert.deepEqual(photos(game.dirs).map((n) => n.split('_')[0]), ['glimmora', 'selfie']);
    // DELETE, then ">", then DELETE: the arm stayed with the first photo, so
    // the last press arms DELETE for the second one and nothing goes.
    await waitFor(async () => !(await sure()), { ms: 10000, what: 'the album after the deletion' });
    const selfieFirst = await showing('#3c3cc8')();
    await arm(game, del, sure, 'DELETE');
    await press(game, next);
    await waitFor(async () => (await showing('#3c3cc8')()) !== selfieFirst && !(await sure()), { ms: 10000, what: 'the other photo, disarmed' });
    await press(game, del);
    await waitFor(sure, { ms: 8000, every: 200, what: 'DELETE armed on the other photo' });
    await sleep(1000);
    shot('album-after', game.id);
    assert.deepEqual(photos(game.dirs).map((n) => n.split('_')[0]), ['glimmora', 'selfie']);
  } finally {
    await stopGame(game);
  }
});

test('WEATHER then QUIT right after an autosave: the game exits 0 promptly with the setting saved', async () => {
  const game = await startGame('quit', { weatherOn: true });
  const state = path.join(dataDir(game.dirs), 'state.json');
  try {
    await openSettings(game);
    // WEATHER off, saved, then on again: the autosave that writes it back
    // (within 5 s of the change) is the one the quit follows.
    await press(game, rowAt('weather'));
    await savedWhere(game.dirs, (s) => s.weatherOn === false, 'the weather saved off');
    await press(game, rowAt('weather'));
    await savedWhere(game.dirs, (s) => s.weatherOn === true, 'the weather saved on again');
    // The pointer already rests on WEATHER, and the panel takes the mouse
    // everywhere inside it: one xdotool run presses WEATHER, then QUIT 0.3 s
    // later (a loaded machine takes more than that to start xdotool at all).
    // The time counts from its end, when the QUIT press has gone out. The
    // quit waits for the save at most 1.5 s; a busy machine stretches the
    // page's timers, so the bound here only tells a prompt quit from one
    // that hangs on the save (how fast it is belongs to a benchmark).
    await pointAt(session, game.dirs, rowAt('weather'));
    xcmd(session, 'xdotool', ['click', '1', 'sleep', '0.3', 'mousemove', ...rowAt('quit').map(String), 'click', '1']);
    const t0 = Date.now();
    const end = await Promise.race([game.run.exited, sleep(8000).then(() => null)]);
    const took = Date.now() - t0;
    if (!end) shot('quit-not-ended', game.id);
    assert.ok(end, 'the game ended: ' + crashLines(game.dirs));
    assert.equal(end.code, 0);
    const saved = Math.round(fs.statSync(state).mtimeMs - t0);
    assert.ok(took < 6000, `ended promptly (${took} ms; the save written at ${saved} ms)`);
    assert.match(fs.readFileSync(state, 'utf8'), /"weatherOn":false/);
    const log = fs.readFileSync(path.join(dataDir(game.dirs), 'crash.log'), 'utf8').trimEnd().split('\n');
    assert.match(log.at(-1), /^\[\d+\] UNLOAD$/, 'a quit, not a kill, in the crash log');
  } finally {
    await stopGame(game);
  }
  // Saved off: a start asks nothing of the geolocation host.
  proxy.requests.length = 0;
  const again = await startGame('weather-off', { weatherOn: false });
  try {
    await sleep(3000);
    assert.deepEqual(proxy.requests.filter((r) => r.startsWith('CONNECT ipapi.co')), []);
  } finally {
    await stopGame(again);
  }
});

test('RESET twice: the same process shows a new window on a fresh profile, photos gone', async () => {
  const game = await startGame('reset', { glim: 4321, owned: ['sprout', 'berry'] }, {
    before: (dirs) => {
      fs.mkdirSync(photosDir(dirs), { recursive: true });
      fs.writeFileSync(path.join(photosDir(dirs), 'share_1.png'), bandsPng(8, 8, [[1, 2, 3]]));
    },
  });
  try {
    const pid = game.run.child.pid;
    // One tap turns the row red ("SURE?") and, left to run out, resets
    // nothing. Two reset: the data goes first, then the relaunch replaces the
    // process image, so its window goes and a new one comes (on the same
    // window id, as X hands a new client the slot the old one left).
    await openSettings(game);
    await arm(game, rowAt('reset'), async () => (await colourIn('#e05a6e', rowBox('reset'))) > 1500, 'RESET');
    await sleep(3500);
    await twoTaps(game, rowAt('reset'), () => !fs.existsSync(photosDir(game.dirs)), 'RESET');
    await waitFor(() => findWindows(session).length === 0, { ms: 20000, every: 20, what: 'the old window gone' });
    await coveringWindow(session);
    assert.equal(game.run.child.exitCode, null, 'the same process');
    assert.equal(game.run.child.pid, pid);
    assert.equal(fs.readFileSync(`/proc/${pid}/comm`, 'utf8'), 'glimmora\n', 'under its own name');
    assert.ok(xcmd(session, 'pgrep', ['-x', 'glimmora']).split('\n').map(Number).includes(pid), 'pgrep -x finds it');
    assert.equal(fs.existsSync(photosDir(game.dirs)), false, 'photos gone');
    const state = path.join(dataDir(game.dirs), 'state.json');
    await waitFor(() => fs.existsSync(state), { ms: 20000, what: 'the fresh profile saved' });
    const saved = JSON.parse(fs.readFileSync(state, 'utf8'));
    assert.notEqual(saved.glim, 4321);
    assert.deepEqual(saved.owned, ['sprout']);
  } finally {
    await stopGame(game);
  }
});

test('the scene runner\'s weather: 61 shows the umbrella by the pet, 3 does not', async () => {
  const umbrella = (game, name) => colourBox(shot(name, game.id), '#e05a6e').count;
  const rain = await startGame('weather-61', { weatherOn: true },
    { exe: sceneExe, env: { GLIMMORA_SCENE: 'observe', GLIMMORA_SCENE_WEATHER: '61' } });
  try {
    // The first poll comes 4 s after the page started.
    await waitFor(() => umbrella(rain, 'weather-61') > 60, { ms: 20000, every: 1000, what: 'the umbrella in rain' })
      .catch((e) => { e.message += '; ' + crashLines(rain.dirs); throw e; });
  } finally {
    await stopGame(rain);
  }
  const clear = await startGame('weather-3', { weatherOn: true },
    { exe: sceneExe, env: { GLIMMORA_SCENE: 'observe', GLIMMORA_SCENE_WEATHER: '3' } });
  try {
    await waitFor(() => crashLines(clear.dirs).includes('PLAY frames'), { ms: 20000, what: 'the page running 5 s' });
    await sleep(2000);
    assert.ok(umbrella(clear, 'weather-3') < 10, 'no umbrella in clear weather');
  } finally {
    await stopGame(clear);
  }
});
