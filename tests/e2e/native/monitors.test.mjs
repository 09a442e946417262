// Two monitors (Xorg with the dummy driver): the window covers their union
// and get_monitors answers each monitor's work area in page coordinates.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import {
  startX, stopX, setMonitors, launchProbe, findWindow, windowGeometry, xprop, waitFor,
} from '../lib/xsession.mjs';

let session;
before(async () => {
  session = await startX({ monitors: [{ x: 0, y: 0, w: 1920, h: 1080 }, { x: 1920, y: 0, w: 1280, h: 1024 }] });
});
after(async () => { await stopX(session); });

const byPosition = (rects) => [...rects].sort((a, b) => a[0] - b[0] || a[1] - b[1]);

// Runs a probe; the window's final geometry (the window manager may apply
// the move and resize a little after setup) and the get_monitors answer.
async function overlayOf(name, expected) {
  const probe = launchProbe(session, { name });
  await probe.ready();
  const id = await waitFor(() => findWindow(session), { what: 'the overlay window' });
  let geo;
  await waitFor(() => {
    geo = windowGeometry(session, id);
    return JSON.stringify(geo) === JSON.stringify(expected);
  }, { what: 'the overlay geometry' }).catch(() => {});
  const monitors = await probe.call('get_monitors', {});
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
  return { geo, monitors };
}

test('side by side: the union, and a panel on the first monitor shrinks only its work area', async () => {
  // A bottom panel with a strut on the primary monitor.
  const panel = spawn('trayer', ['--edge', 'bottom', '--align', 'left', '--widthtype', 'pixel', '--width', '200',
    '--heighttype', 'pixel', '--height', '40', '--SetDockType', 'true', '--SetPartialStrut', 'true'],
  { env: { ...process.env, DISPLAY: session.display }, stdio: 'ignore' });
  session.children.push(panel);
  await waitFor(() => /_NET_WORKAREA\(CARDINAL\) = 0, 0, 3200, 1040/.test(xprop(session, ['-root', '_NET_WORKAREA'])),
    { what: 'the panel strut' });

  const union = { x: 0, y: 0, w: 3200, h: 1080 };
  const { geo, monitors } = await overlayOf('side', union);
  assert.deepEqual(geo, union, JSON.stringify(monitors));
  assert.equal(monitors.ok, true);
  assert.deepEqual(byPosition(monitors.value), [[0, 0, 1920, 1040], [1920, 0, 1280, 1024]]);
  panel.kill('SIGTERM');
  await waitFor(() => /= 0, 0, 3200, 1080/.test(xprop(session, ['-root', '_NET_WORKAREA'])), { what: 'the panel gone' });
});

test('one above the other: rectangles from the top-left corner of the union', async () => {
  setMonitors(session, [{ x: 0, y: 1024, w: 1920, h: 1080 }, { x: 320, y: 0, w: 1280, h: 1024 }]);
  const union = { x: 0, y: 0, w: 1920, h: 2104 };
  const { geo, monitors } = await overlayOf('stacked', union);
  assert.deepEqual(geo, union, JSON.stringify(monitors));
  assert.deepEqual(byPosition(monitors.value), [[0, 1024, 1920, 1080], [320, 0, 1280, 1024]]);
});
