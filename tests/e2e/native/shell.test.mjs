// The real executables under a virtual display: the window, the page, the
// bridge and its error texts, and the keyboard's hand-back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  startX, stopX, launch, launchProbe, gameExe, findWindow, windowGeometry, xprop, xcmd, waitFor, sleep, screenshot, pixelAt,
} from '../lib/xsession.mjs';
import { startUserWindow, activeWindow, focusWindow } from '../lib/user_keys.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('the game window is an undecorated, always-on-top, skip-taskbar window over the whole display', async () => {
  const game = launch(session, gameExe, { name: 'game' });
  const id = await waitFor(() => findWindow(session), { what: 'the Glimmora window' });
  const props = xprop(session, ['-id', id]);
  assert.match(props, /_NET_WM_NAME\(UTF8_STRING\) = "Glimmora"/);
  assert.match(props, /_NET_WM_STATE\(ATOM\) = .*_NET_WM_STATE_ABOVE/);
  assert.match(props, /_NET_WM_STATE\(ATOM\) = .*_NET_WM_STATE_SKIP_TASKBAR/);
  assert.match(props, /_NET_WM_DESKTOP\(CARDINAL\) = 4294967295/, 'on every workspace');
  // Motif hints flag 2 (decorations) with decorations 0: no frame.
  assert.match(props, /_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0, 0x0/);
  // Setup resizes and moves the window just after it is mapped.
  const geo = await waitFor(() => {
    const g = windowGeometry(session, id);
    return g.w === 1920 ? g : null;
  }, { what: 'the window over the display' }).catch((e) => { game.child.kill('SIGKILL'); throw e; });
  assert.deepEqual(geo, { x: 0, y: 0, w: 1920, h: 1080 });
  game.child.kill('SIGTERM');
  const { code } = await game.exited;
  assert.equal(code, 0, 'SIGTERM ends the loop cleanly');
});

test('through the probe: the page draws, unknown commands and argument errors answer their texts', async () => {
  const probe = launchProbe(session);
  await probe.ready();
  const unknown = await probe.call('X', {});
  assert.deepEqual([unknown.ok, unknown.err], [false, 'Command X not found']);
  const missing = await probe.call('set_dragging', {});
  assert.equal(missing.err, 'invalid args `on` for command `set_dragging`: command set_dragging missing required key on');
  const mistyped = await probe.call('set_dragging', { on: 1 });
  assert.equal(mistyped.err, 'invalid args `on` for command `set_dragging`: invalid type: integer `1`, expected a boolean');
  const monitors = await probe.call('get_monitors', {});
  assert.equal(monitors.ok, true);
  assert.ok(Array.isArray(monitors.value));

  // The probe page paints a magenta square at its top-left corner.
  const id = findWindow(session);
  const geo = windowGeometry(session, id);
  const file = await waitFor(() => {
    const f = screenshot(session, path.join(session.scratch, 'probe.png'));
    const px = pixelAt(f, geo.x + 10, geo.y + 10);
    return px && px[0] > 200 && px[1] < 60 && px[2] > 200 ? f : null;
  }, { what: 'the probe page drawing' });
  assert.ok(file);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

// The page can give the keyboard back and take it again within a few ms (the
// settings' ALBUM row closes the settings, then the album opens): the window
// manager, held still here, has then not yet made the user's window the
// active one again, and the overlay still is. The next hand-back must still
// reach the user's window.
test('through the probe: the keyboard taken again before the window manager caught up still goes back', async () => {
  const user = await startUserWindow(session, { name: 'user-keys' });
  const probe = launchProbe(session);
  await probe.ready();
  const overlay = Number(await waitFor(() => findWindow(session), { what: 'the probe window' }));
  const activeIs = (id, what) => waitFor(() => activeWindow(session) === id, { ms: 10000, what });
  await probe.call('set_keyboard', { on: true });
  await activeIs(overlay, 'the overlay taking the keyboard');
  const wm = session.children.find((c) => c.spawnargs[0] === 'openbox' && c.exitCode === null && c.signalCode === null);
  wm.kill('SIGSTOP');
  try {
    await probe.call('set_keyboard', { on: false });
    await probe.call('set_keyboard', { on: true });
    // Each body runs on the main thread after its answer; the focus the
    // hand-back moved at once tells that the first one ran.
    await waitFor(() => focusWindow(session) === user.id, { ms: 10000, what: 'the X focus handed back' });
    await sleep(300);
  } finally {
    wm.kill('SIGCONT');
  }
  await activeIs(overlay, 'the overlay active again');
  await probe.call('set_keyboard', { on: false });
  await activeIs(user.id, 'the user\'s window active again');
  const before = user.typed();
  xcmd(session, 'xdotool', ['type', '--delay', '30', 'back']);
  await waitFor(() => user.typed().slice(before.length) === 'back', { ms: 5000, what: '"back" typed into the user\'s window' });
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
