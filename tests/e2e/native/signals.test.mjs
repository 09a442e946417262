// The signals that end a session, on the real game: SIGTERM (the session's
// end, a service stop), SIGINT (Ctrl-C) and SIGHUP (its terminal closed) do
// what the tray's Quit does. The page saves what changed just before, writes
// "UNLOAD" as its last crash line, and the program ends with status 0; a
// second signal meanwhile does not hold it up, and one that comes before the
// page has loaded ends it too, with the save untouched.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, privateDirs, findWindow, waitFor, sleep } from '../lib/xsession.mjs';
import { startRefusingProxy, launchGame, dataFolder } from '../lib/desk_day.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { FAB_AT, startOnSave, dragFab, crashMessages, readSave } from '../lib/quit_play.mjs';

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

// The end of a run, or null when it is still running after `ms`.
const ended = (run, ms) => Promise.race([run.exited, sleep(ms).then(() => null)]);

const cases = [
  { signal: 'SIGTERM', why: 'a session ending, a service stopping it' },
  { signal: 'SIGINT', again: true, why: 'Ctrl-C in a terminal, pressed twice' },
  { signal: 'SIGHUP', why: 'the terminal it was started from closed' },
];

for (const c of cases) {
  test(`${c.signal} (${c.why}): the last change is saved, UNLOAD is the page's last line, status 0`, async () => {
    const dirs = privateDirs(session, c.signal.toLowerCase());
    const game = await startOnSave(session, dirs, proxy, c.signal);
    try {
      const to = [FAB_AT[0] - 200, FAB_AT[1] + 100];
      await dragFab(session, FAB_AT, to);
      const sent = Date.now();
      game.child.kill(c.signal);
      if (c.again) {
        await sleep(300);
        game.child.kill(c.signal);
      }
      const end = await ended(game, 15000);
      assert.ok(end, 'the game ended; its crash log: ' + crashMessages(dirs).slice(-5).join(' | '));
      assert.deepEqual(end, { code: 0, signal: null });
      const saved = readSave(dirs);
      assert.deepEqual(saved.fab, to, 'the circle where it was dropped just before the signal');
      assert.ok(saved.savedAt >= sent, `saved by the quit (${saved.savedAt - sent} ms after the signal)`);
      assert.equal(crashMessages(dirs).at(-1), 'UNLOAD');
    } finally {
      if (game.child.exitCode === null) game.child.kill('SIGKILL');
    }
  });
}

test('SIGTERM before the page has loaded ends the game with status 0 and the save untouched', async () => {
  const dirs = privateDirs(session, 'early');
  const placed = placeSave(dirs, { glim: 777 });
  const file = path.join(dataFolder(dirs), 'state.json');
  const before = fs.readFileSync(file);
  const game = launchGame(session, dirs, proxy, 'early');
  try {
    // The window shows before its page has run.
    await waitFor(() => findWindow(session), { ms: 30000, every: 20, what: 'the window' });
    game.child.kill('SIGTERM');
    const end = await ended(game, 15000);
    assert.deepEqual(end, { code: 0, signal: null });
    // A page that had loaded the profile by then saved it again; it lost nothing.
    const now = fs.readFileSync(file);
    if (!now.equals(before)) assert.equal(JSON.parse(now).glim, placed.glim);
  } finally {
    if (game.child.exitCode === null) game.child.kill('SIGKILL');
  }
});
