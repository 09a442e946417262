// The real executable with the real page under a virtual display: the page
// is served from the embedded table (subfolders included), its scripts run
// and the frame loop's heartbeat reaches the crash log.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, findWindow, waitFor, screenshot, sleep } from '../lib/xsession.mjs';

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
