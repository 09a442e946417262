// The real executable with the real page under a virtual display: the page
// is served from the embedded table (subfolders included), its scripts run
// and the frame loop's heartbeat reaches the crash log; the pet stands on
// the floor.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  startX, stopX, launch, gameExe, findWindow, windowGeometry, waitFor, screenshot, sleep, xcmd, privateDirs,
} from '../lib/xsession.mjs';
import { placeSave, petBox, petSized } from '../lib/pet_scene.mjs';
import { windowReader } from '../lib/x_direct.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('the game shows its window with the real page and keeps running', async () => {
  const game = launch(session, gameExe, { name: 'page' });
  await waitFor(() => findWindow(session), { what: 'the Glimmora window' });
  // Give the page time to load all its scripts and run frames.
  await sleep(2000);
  const file = screenshot(session, path.join(session.scratch, 'real-page.png'));
  assert.ok(fs.statSync(file).size > 0);
  assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
  game.child.kill('SIGTERM');
  assert.equal((await game.exited).code, 0);
});

// The frame loop writes "tick" through log_crash once the page clock passes
// 20 s.
test('the frame loop sends its heartbeat to crash.log', async () => {
  const game = launch(session, gameExe, { name: 'tick' });
  const log = path.join(game.dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'crash.log');
  try {
    const text = await waitFor(() => fs.existsSync(log) && /\] tick$/m.test(fs.readFileSync(log, 'utf8')) && fs.readFileSync(log, 'utf8'),
      { ms: 30000, every: 500, what: 'a tick line in crash.log' });
    assert.doesNotMatch(text, /JSERR|JSREJ|FRAME|LISTEN/, 'no page failure reported');
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});

// A returning player's pet (a new player's greets with a hop and a
// "HELLO!") stands on the floor of the work area, in the middle of the
// display. The pointer rests just above it from before the start and never
// moves: the page asks for the host's last report once it listens, so a
// step of the idle wander (a walk, a hop) is followed back toward it. Pictures are read for
// up to 8 s: one must show a pet-sized drawing with its feet on the floor
// within 12 px of the middle (an idle weight shift moves it that much).
// The window's own picture is read, since the root window shows the
// transparent overlay as black without a compositor.
test('the pet appears standing on the floor', async () => {
  const dirs = privateDirs(session, 'pet');
  placeSave(dirs, { petHome: false });
  xcmd(session, 'xdotool', ['mousemove', '960', '1000']);
  const game = launch(session, gameExe, { dirs, name: 'pet' });
  const id = await waitFor(() => {
    const id = findWindow(session);
    if (!id) return false;
    const geo = windowGeometry(session, id);
    return geo.w === 1920 && geo.h === 1080 && id;
  }, { what: 'the window covering the display' });
  const reader = windowReader(session, id);
  const seen = [];
  let pet = null;
  try {
    await waitFor(async () => petBox(await reader.picture()), { ms: 30000, every: 50, what: 'the pet drawn' });
    pet = await waitFor(async () => {
      const b = petBox(await reader.picture());
      if (!b) return null;
      const note = `${b.w}x${b.h} at ${b.cx},${b.bottom}`;
      if (seen[seen.length - 1] !== note) seen.push(note);
      return petSized(b) && b.bottom === 1080 && Math.abs(b.cx - 960) <= 12 ? b : null;
    }, { ms: 8000, every: 100, what: 'the pet standing' }).catch(() => null);
  } finally {
    reader.close();
  }
  assert.ok(pet, `a pet-sized drawing with its feet on the floor in the middle; seen: ${seen.slice(-12).join('; ')}`);
  game.child.kill('SIGTERM');
  assert.equal((await game.exited).code, 0);
});
