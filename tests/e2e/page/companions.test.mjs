// The real executable with a save that has three companions out: they stand
// on the floor beside the pet and are drawn behind it, the window takes
// clicks only on them (and the pet and the menu), and after Quit from the
// tray and a new launch all three are back. The bodies are found by colour
// in the overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  startX, stopX, launch, gameExe, findWindow, windowGeometry, waitFor, xcmd, findOtherWindow, privateDirs,
  screenshot, startTrayHost, openTrayMenu,
} from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { MORAS, MORA_SAVE, morasStanding } from '../lib/mora_scene.mjs';

let session;
before(async () => {
  session = await startX();
  startTrayHost(session);
});
after(async () => { await stopX(session); });

async function overlayOf() {
  return waitFor(() => {
    const id = findWindow(session);
    const g = id && windowGeometry(session, id);
    return g && g.w === 1920 && g.h === 1080 ? id : null;
  }, { ms: 30000, what: 'the window covering the display' });
}

// An X window at `geometry` that prints the button presses it gets.
function buttonWatcher(geometry) {
  const child = spawn('xev', ['-name', 'under', '-geometry', geometry, '-event', 'button'],
    { env: { ...process.env, ...session.env }, stdio: ['ignore', 'pipe', 'ignore'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  session.children.push(child);
  return { child, output: () => out };
}

// Screenshots land in the session's scratch folder, or in GLIMMORA_SHOTS
// when that names a folder (to look at them after the run).
const shot = (name) => screenshot(session, path.join(process.env.GLIMMORA_SHOTS || session.scratch, name));

const saveFile = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'state.json');

test('three saved companions stand beside the pet behind it, clicks elsewhere pass through, and they come back after Quit', async () => {
  const dirs = privateDirs(session, 'moras');
  placeSave(dirs, MORA_SAVE);
  const first = launch(session, gameExe, { dirs, name: 'moras' });
  const overlay = await overlayOf();
  const seen = await morasStanding(session, overlay, 'three companions on the floor');
  shot('companions-standing.png');
  assert.ok(seen.sprout && seen.sprout.w > 30 && Math.abs(seen.sprout.bottom - 1080) <= 1,
    `the pet is there too: ${JSON.stringify(seen.sprout)}`);

  // The window takes the mouse on the pet, the menu button and each companion only.
  const record = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'clickdbg.json');
  await waitFor(() => {
    try {
      return JSON.parse(fs.readFileSync(record, 'utf8')).rects === 5;
    } catch (_) { return false; }
  }, { what: 'five clickable rectangles' });
  const under = buttonWatcher('300x200+100+200');
  await waitFor(() => findOtherWindow(session, 'under'), { what: 'the window underneath' });
  xcmd(session, 'xdotool', ['mousemove', '250', '300']);
  await waitFor(() => {
    try {
      return JSON.parse(fs.readFileSync(record, 'utf8')).inside === false;
    } catch (_) { return false; }
  }, { what: 'the pointer outside every rectangle' });
  xcmd(session, 'xdotool', ['click', '1']);
  await waitFor(() => /ButtonPress/.test(under.output()), { what: 'the click reaching the window underneath' });
  under.child.kill('SIGTERM');

  // Quit from the tray: the page saves, then the program ends.
  const menu = await openTrayMenu(session);
  const m = windowGeometry(session, menu);
  xcmd(session, 'xdotool', ['mousemove', `${m.x + Math.floor(m.w / 2)}`, `${m.y + Math.floor(m.h * 3 / 4)}`, 'click', '1']);
  assert.deepEqual(await first.exited, { code: 0, signal: null });
  const written = JSON.parse(fs.readFileSync(saveFile(dirs), 'utf8'));
  assert.deepEqual(written.moras, MORAS, 'the game wrote them');
  assert.ok(Number.isFinite(written.savedAt), 'in a save of its own');

  const second = launch(session, gameExe, { dirs, name: 'moras-again' });
  await morasStanding(session, await overlayOf(), 'all three back after the relaunch');
  shot('companions-back.png');
  second.child.kill('SIGTERM');
  await second.exited;
});
