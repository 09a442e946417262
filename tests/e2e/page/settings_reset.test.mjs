// RESET in the settings of the real game, with the taps timed by the X
// server (a gesture tool started late on a loaded machine made taps meant
// 1.5 s apart reach the server after the 3 s arm had lapsed): one tap arms
// the row for 3 s and it reads RESET again after; a second tap within the
// arm wipes the save and relaunches in the same process, and the web
// processes of the image before are reaped, not left zombies.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { overlayCovering, clickWhenTaken, readSave } from '../lib/desk_day.mjs';
import { playGesture, windowReader } from '../lib/x_direct.mjs';

const W = 1920;
const FAB = [W - 28, 28];
const SETTINGS_ITEM = [W - 28, 28 + 26 + 40 * 4 + 17];
// On a 1920 x 1080 display the panel is 190 x 474 at (865, 303); the RESET
// row (the twelfth) is 158 x 20 at (881, 619).
const RESET_ROW = [881, 619, 158, 20];
const RESET_AT = [RESET_ROW[0] + 79, RESET_ROW[1] + 10];

let session;
let game;
let reader;

before(async () => {
  session = await startX();
  const dirs = privateDirs(session, 'reset');
  session.gameDirs = dirs;
  placeSave(dirs, { petHome: false, x: 1200, glim: 4321 });
  game = launch(session, gameExe, { dirs, name: 'reset' });
  reader = windowReader(session, await overlayCovering(session));
});
after(async () => {
  reader?.close();
  await stopX(session);
});

// Pixels of the row's red (armed) fill.
async function redInRow() {
  const box = await reader.read(...RESET_ROW);
  let n = 0;
  for (let p = 0; p < box.rgb.length; p += 3) {
    if (Math.abs(box.rgb[p] - 0xe0) < 12 && Math.abs(box.rgb[p + 1] - 0x5a) < 12 && Math.abs(box.rgb[p + 2] - 0x6e) < 12) n++;
  }
  return n;
}

// Children of the game process and their states (R, S, Z...).
function children(pid) {
  const out = [];
  for (const p of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      const [state, ppid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(ppid) === pid) out.push({ pid: Number(p), state });
    } catch (_) { /* gone */ }
  }
  return out;
}

async function openSettings() {
  await clickWhenTaken(session, ...FAB);
  await sleep(600);
  await clickWhenTaken(session, ...SETTINGS_ITEM);
  await waitFor(async () => (await reader.read(RESET_ROW[0] - 16, RESET_ROW[1], 1, 1)).rgb[0] > 200,
    { ms: 10000, what: 'the settings panel shown' });
}

test('one tap arms RESET, and the row reads RESET again once the 3 s have passed', async () => {
  await openSettings();
  playGesture(session, [RESET_AT, 'down', 20, 'up']);
  const armedAt = Date.now();
  await waitFor(async () => (await redInRow()) > 1000, { ms: 2500, what: 'the row armed (SURE? in red)' });
  await sleep(Math.max(0, armedAt + 3300 - Date.now()));
  await waitFor(async () => (await redInRow()) === 0, { ms: 1500, what: 'the row back to RESET' });
  assert.equal(readSave(session.gameDirs)?.glim, 4321, 'one tap resets nothing');
});

test('a second tap 1.5 s after the first resets, and the old web processes are reaped', async () => {
  const pid = game.child.pid;
  const before = children(pid).map((c) => c.pid);
  assert.ok(before.length > 0, 'the game has its web processes');
  await sleep(1000);
  // Both taps in one gesture: the server keeps the 1.5 s between them.
  playGesture(session, [RESET_AT, 'down', 20, 'up', 1500, 'down', 20, 'up']);
  // The relaunched image starts web processes of its own.
  await waitFor(() => children(pid).some((c) => !before.includes(c.pid) && c.state !== 'Z'),
    { ms: 30000, what: 'the relaunched image\'s web processes' });
  assert.equal(game.child.exitCode, null, 'the same process goes on');
  await waitFor(() => readSave(session.gameDirs)?.glim !== 4321 ? true : null, { ms: 30000, every: 250, what: 'the save wiped' });
  const left = await waitFor(() => {
    const old = children(pid).filter((c) => before.includes(c.pid));
    return old.length === 0 ? old : null;
  }, { ms: 15000, every: 250, what: 'the old web processes reaped' }).catch(() => children(pid));
  assert.deepEqual(left.filter((c) => before.includes(c.pid)), [], 'no process of the image before is left');
});
