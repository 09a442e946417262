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
import zlib from 'node:zlib';
import {
  startX, stopX, launch, gameExe, sceneExe, privateDirs, findWindow, findWindows, windowGeometry, waitFor, sleep, xcmd,
  windowShot, colourBox,
} from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { startRefusingProxy } from '../lib/refusing_proxy.mjs';

let session;
let proxy;
before(async () => {
  session = await startX();
  proxy = await startRefusingProxy();
});
after(async () => {
  await stopX(session);
  await proxy.close();
});

// The menu circle sits at the top right of the 1920 x 1080 display; its
// fifth item opens the settings panel, whose rows are 26 px apart.
const FAB = [1892, 28];
const GEAR = [1892, 28 + 26 + 160 + 17];
const ROWS = { photo: 3, album: 4, weather: 9, reset: 11, quit: 12 };
const rowAt = (id) => [960, 303 + 30 + 26 * ROWS[id] + 10];

const dataDir = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
const photosDir = (dirs) => path.join(dataDir(dirs), 'photos');
const photos = (dirs) => (fs.existsSync(photosDir(dirs)) ? fs.readdirSync(photosDir(dirs)).sort() : []);

const crashLines = (dirs) => {
  const f = path.join(dataDir(dirs), 'crash.log');
  return fs.existsSync(f) ? fs.readFileSync(f, 'utf8').split('\n').slice(-12).join(' | ') : '';
};

async function click([x, y]) {
  xcmd(session, 'xdotool', ['mousemove', String(x), String(y)]);
  await sleep(250);
  xcmd(session, 'xdotool', ['mousedown', '1']);
  await sleep(60);
  xcmd(session, 'xdotool', ['mouseup', '1']);
  await sleep(400);
}

// Opens the settings panel through the menu; a click lost on a loaded
// machine (the window takes the pointer only where the page asks) is tried again.
async function openSettings(game) {
  const open = () => colourBox(windowShot(session, findWindow(session), path.join(game.dirs.root, 'check.png')), '#f7ecd7').count > 20000;
  let why = '';
  for (let i = 0; i < 4; i++) {
    await click(FAB);
    await click(GEAR);
    if (await waitFor(open, { ms: 3000, every: 300 }).catch((e) => { why = e.message; return false; })) return;
  }
  shot('settings-not-open');
  throw new Error('the settings panel did not open: ' + why);
}

async function pressRow(game, id) {
  await openSettings(game);
  await click(rowAt(id));
}

// The window's picture; the window is looked up again, since a relaunch gives a new one.
function shot(name) {
  const file = path.join(os.tmpdir(), `glimmora-photo-rows-${name}.png`);
  windowShot(session, findWindow(session), file);
  console.log('screenshot: ' + file);
  return file;
}

// A small opaque PNG of one colour.
function solidPng(w, h, rgb) {
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const td = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(td));
    return Buffer.concat([len, td, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const row = Buffer.concat([Buffer.from([0]), Buffer.concat(Array.from({ length: w }, () => Buffer.from(rgb)))]);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(Array.from({ length: h }, () => row)))), chunk('IEND', Buffer.alloc(0))]);
}

// Starts the game (or the scene runner) on a placed save, behind the proxy;
// resolves once the window covers the display and the page has had time to load.
async function startGame(name, save = {}, { exe = gameExe, env = {}, before: prepare = null } = {}) {
  const dirs = privateDirs(session, name);
  placeSave(dirs, { petHome: false, ...save });
  if (prepare) prepare(dirs);
  const run = launch(session, exe, { dirs, name, env: { ...proxy.env, ...env } });
  const id = await waitFor(() => {
    const w = findWindow(session);
    const g = w && windowGeometry(session, w);
    return g && g.w === 1920 && g.h === 1080 ? w : null;
  }, { ms: 30000, what: 'the window over the display' });
  await sleep(3000);
  return { run, dirs, id };
}

async function stopGame({ run }) {
  if (run.child.exitCode === null) run.child.kill('SIGTERM');
  return run.exited;
}

test('PHOTO writes the window\'s picture without panel or menu; ALBUM pages and deletes by the photo shown', async () => {
  const game = await startGame('photo', {}, {
    before: (dirs) => {
      fs.mkdirSync(photosDir(dirs), { recursive: true });
      fs.writeFileSync(path.join(photosDir(dirs), 'share_1700000000000.png'), solidPng(320, 180, [200, 60, 60]));
      fs.writeFileSync(path.join(photosDir(dirs), 'selfie_1700000000000.png'), solidPng(220, 160, [60, 60, 200]));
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
    await pressRow(game, 'album');
    await waitFor(() => colourBox(windowShot(session, findWindow(session), path.join(game.dirs.root, 'check.png')), '#c83c3c').count > 100000,
      { ms: 10000, every: 300, what: 'the album showing share_' });
    shot('album', game.id);
    const [bx, by, bw, bh] = [630, 328, 660, 400];
    const del = [bx + bw - 30, by + bh + 32];
    const next = [bx + bw - 10, by + bh + 10];
    await click(del);
    await click(del);
    await waitFor(() => !photos(game.dirs).some((n) => n.startsWith('share_')), { what: 'share_ deleted' });
    assert.deepEqual(photos(game.dirs).map((n) => n.split('_')[0]), ['glimmora', 'selfie']);
    // DELETE, then ">", then DELETE: the arm stayed with the first photo, nothing goes.
    await click(del);
    await click(next);
    await click(del);
    await sleep(1000);
    shot('album-after', game.id);
    assert.deepEqual(photos(game.dirs).map((n) => n.split('_')[0]), ['glimmora', 'selfie']);
  } finally {
    await stopGame(game);
  }
});

test('WEATHER then QUIT right after an autosave: exit 0 within 2 s, the setting saved', async () => {
  const game = await startGame('quit', { weatherOn: true });
  const state = path.join(dataDir(game.dirs), 'state.json');
  try {
    await openSettings(game);
    // WEATHER off and on again marks the profile changed; the autosave follows within 5 s.
    const before = fs.statSync(state).mtimeMs;
    await click(rowAt('weather'));
    await click(rowAt('weather'));
    await waitFor(() => fs.statSync(state).mtimeMs > before, { ms: 12000, every: 20, what: 'an autosave' });
    const t0 = Date.now();
    xcmd(session, 'xdotool', ['mousemove', ...rowAt('weather').map(String), 'click', '1']);
    xcmd(session, 'xdotool', ['mousemove', ...rowAt('quit').map(String), 'click', '1']);
    const end = await Promise.race([game.run.exited, sleep(2500).then(() => null)]);
    if (!end) shot('quit-not-ended', game.id);
    assert.ok(end, 'the game ended: ' + crashLines(game.dirs));
    assert.equal(end.code, 0);
    assert.ok(Date.now() - t0 < 2000, `ended within 2 s (${Date.now() - t0} ms)`);
    assert.match(fs.readFileSync(state, 'utf8'), /"weatherOn":false/);
  } finally {
    await stopGame(game);
  }
  // Saved off: a start asks nothing of the geolocation host.
  proxy.targets.length = 0;
  const again = await startGame('weather-off', { weatherOn: false });
  try {
    await sleep(3000);
    assert.deepEqual(proxy.targets.filter((t) => t.startsWith('ipapi.co')), []);
  } finally {
    await stopGame(again);
  }
});

test('RESET twice: the same process shows a new window on a fresh profile, photos gone', async () => {
  const game = await startGame('reset', { glim: 4321, owned: ['sprout', 'berry'] }, {
    before: (dirs) => {
      fs.mkdirSync(photosDir(dirs), { recursive: true });
      fs.writeFileSync(path.join(photosDir(dirs), 'share_1.png'), solidPng(8, 8, [1, 2, 3]));
    },
  });
  try {
    const pid = game.run.child.pid;
    await pressRow(game, 'reset');
    await click(rowAt('reset'));
    // The relaunch replaces the process image: its window goes, then a new one comes.
    await waitFor(() => findWindows(session).length === 0, { ms: 20000, every: 20, what: 'the old window gone' });
    await waitFor(() => {
      const w = findWindow(session);
      const g = w && windowGeometry(session, w);
      return g && g.w === 1920 && g.h === 1080 ? w : null;
    }, { ms: 30000, what: 'a new window over the display' });
    assert.equal(game.run.child.exitCode, null, 'the same process');
    assert.equal(game.run.child.pid, pid);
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
