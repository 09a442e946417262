// The tray icon (a classic tray icon in a small tray host) and its menu:
// Summon, and Quit with the watchdog that ends the program whatever the page
// does.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startX, stopX, launchProbe, privateDirs, windowGeometry, xcmd, waitFor, sleep, startTrayHost, openTrayMenu,
} from '../lib/xsession.mjs';
import { startRefusingProxy } from '../lib/desk_day.mjs';
import { startOnSave, crashMessages, readSave } from '../lib/quit_play.mjs';

let session;
let proxy;
before(async () => {
  session = await startX();
  startTrayHost(session);
  proxy = await startRefusingProxy();
});
after(async () => {
  await stopX(session);
  await proxy.close();
});

// Opens the tray menu, then clicks the item.
async function chooseTrayItem(label) {
  const menu = await openTrayMenu(session);
  const m = windowGeometry(session, menu);
  // Two items of one height: Summon above, Quit below.
  const y = m.y + Math.floor(m.h * (label === 'Quit' ? 3 : 1) / 4);
  xcmd(session, 'xdotool', ['mousemove', `${m.x + Math.floor(m.w / 2)}`, `${y}`, 'click', '1']);
}

test('Summon sends summon to the page', async () => {
  const probe = launchProbe(session, { name: 'summon' });
  await probe.ready();
  await chooseTrayItem('Summon');
  await waitFor(() => probe.events('summon').length === 1, { what: 'summon' });
  assert.equal(probe.events('quit-request').length, 0);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('Quit with a page that never answers: the watchdog ends the program with status 0', async () => {
  const probe = launchProbe(session, { name: 'frozen' });
  await probe.ready();
  const id = probe.step({ kind: 'ignore-quit-request' });
  await waitFor(() => probe.records().some((r) => r.kind === 'ok' && r.id === id), { what: 'the probe deaf to quit' });
  const chosen = Date.now();
  await chooseTrayItem('Quit');
  const limit = new Promise((resolve) => setTimeout(() => resolve({ code: 'still running' }), 15000));
  const { code } = await Promise.race([probe.exited, limit]);
  const elapsed = Date.now() - chosen;
  assert.equal(code, 0);
  assert.ok(elapsed >= 2000, `ended ${elapsed} ms after the choice, before the watchdog`);
  assert.equal(probe.events('quit-request').length, 1);
  assert.equal(probe.events('quit-request')[0].payload, null);
});

test('Quit with a page that quits at once: status 0 after the page called quit_app', async () => {
  const probe = launchProbe(session, { name: 'quick' });
  await probe.ready();
  await chooseTrayItem('Quit');
  const { code } = await probe.exited;
  assert.equal(code, 0);
  assert.ok(probe.records().some((r) => r.kind === 'quit-call'), 'the page called quit_app');
});

test('Quit with the game\'s page: it saves, UNLOAD is its last crash line, status 0', async () => {
  const dirs = privateDirs(session, 'game');
  const game = await startOnSave(session, dirs, proxy, 'game');
  try {
    const chosen = Date.now();
    await chooseTrayItem('Quit');
    const end = await Promise.race([game.exited, sleep(15000).then(() => null)]);
    assert.deepEqual(end, { code: 0, signal: null });
    assert.ok(readSave(dirs).savedAt >= chosen, 'saved by the quit');
    assert.equal(crashMessages(dirs).at(-1), 'UNLOAD');
  } finally {
    if (game.child.exitCode === null) game.child.kill('SIGKILL');
  }
});
