// The single-instance guard: a second launch with the same runtime folder
// wakes the running instance and ends without a window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, launchProbe, probeExe, findWindows, waitFor, sleep } from '../lib/xsession.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('a second launch summons the running pet, opens no window and exits 0', async () => {
  const first = launchProbe(session, { name: 'first' });
  await first.ready();
  await waitFor(() => findWindows(session).length === 1, { what: 'the first window' });

  const second = launch(session, probeExe, { dirs: first.dirs, name: 'second' });
  const { code } = await second.exited;
  assert.equal(code, 0, second.output());
  await waitFor(() => first.events('summon').length === 1, { what: 'summon in the first instance' });
  assert.equal(first.events('summon')[0].payload, null);
  await sleep(500);
  assert.equal(findWindows(session).length, 1, 'still one window');

  // Another runtime folder is another user session: it starts normally.
  const other = launchProbe(session, { name: 'other' });
  await other.ready();
  await waitFor(() => findWindows(session).length === 2, { what: 'the independent window' });
  for (const p of [first, other]) {
    p.child.kill('SIGTERM');
    assert.equal((await p.exited).code, 0);
  }
});
