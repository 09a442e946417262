// The platforms thread answers the X server's reports of other windows being
// moved, mapped or unmapped with a scan of its own, between its regular
// scans 600 ms apart, and is not woken by the moves of the process's own
// windows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startX, stopX, launchProbe, findWindow, findOtherWindow, windowGeometry, xcmd, waitFor, frameExtents, startWatchedClient, sleep,
} from '../lib/xsession.mjs';

let session;
let probe;
let origin;
let overlay;

before(async () => {
  session = await startX();
  probe = launchProbe(session);
  await probe.ready();
  overlay = await waitFor(() => findWindow(session), { what: 'the overlay window' });
  origin = windowGeometry(session, overlay);
});
after(async () => { await stopX(session); });

const platforms = () => probe.events('platforms');

test('each move of a window 150 ms apart is reported before the next regular scan, and so is each unmap and map', async () => {
  startWatchedClient(session, ['xterm', '-T', 'mover', '-geometry', '60x10+50+50']);
  const id = await waitFor(() => findOtherWindow(session, 'mover'), { what: 'the xterm' });
  const [left, right] = await waitFor(() => frameExtents(session, id), { what: 'frame extents' });
  const width = windowGeometry(session, id).w + left + right;
  const xs = [300, 340, 380, 420, 460, 500];
  // Each move is sent at the start of its 150 ms; the six take 0.9 s, in
  // which the regular scans alone would report at most two of them.
  for (const x of xs) {
    const t = Date.now();
    xcmd(session, 'xdotool', ['windowmove', id, String(x), '400']);
    await sleep(Math.max(0, t + 150 - Date.now()));
  }
  await waitFor(() => windowGeometry(session, id).x - left === xs.at(-1), { what: 'the last move done' });
  await sleep(700);
  const seen = xs.filter((x) => platforms().some((e) => e.payload.some((p) => p[0] === x - origin.x && p[2] === width)));
  assert.ok(seen.length >= 5, `reported at ${seen.join(', ')} of ${xs.join(', ')}`);

  // Unmapped and mapped again, 150 ms apart: each state is reported.
  await sleep(100);
  const since = platforms().length;
  for (const step of ['windowunmap', 'windowmap', 'windowunmap', 'windowmap']) {
    const t = Date.now();
    xcmd(session, 'xdotool', [step, id]);
    await sleep(Math.max(0, t + 150 - Date.now()));
  }
  await sleep(700);
  const states = platforms().slice(since).map((e) => e.payload.some((p) => p[2] === width));
  const flips = states.filter((s, i) => i > 0 && s !== states[i - 1]).length;
  assert.ok(flips >= 3, `shown, hidden: ${states.join(' ')}`);
});

test('moves of the process\'s own window wake no scan', async () => {
  await sleep(700);
  const since = platforms().length;
  const t0 = Date.now();
  for (let k = 0; k < 8; k++) {
    const t = Date.now();
    xcmd(session, 'xdotool', ['windowmove', overlay, String(origin.x + 10 * (k % 2)), String(origin.y)]);
    await sleep(Math.max(0, t + 150 - Date.now()));
  }
  const span = Date.now() - t0;
  const count = platforms().length - since;
  // Only the regular scans: one per 600 ms of the span, and one more.
  assert.ok(count <= Math.ceil(span / 600) + 1, `${count} scans in ${span} ms`);
});
