// The update command through the real bridge: its answer comes from a worker
// thread and reaches the page through the main loop. Loopback only: nothing
// here leaves the machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import net from 'node:net';
import { startX, stopX, launchProbe } from '../lib/xsession.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

// A loopback port with no listener (taken, then released).
async function closedPort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

test('check_update answers its error texts to the page', async () => {
  const probe = launchProbe(session);  // the launch environment names no proxy
  await probe.ready();
  const refused = await probe.call('check_update', { url: 'http://127.0.0.1/version' });
  assert.deepEqual([refused.ok, refused.err], [false, 'refusing non-https url']);
  const port = await closedPort();
  const failed = await probe.call('check_update', { url: `https://127.0.0.1:${port}/version` });
  assert.deepEqual([failed.ok, failed.err], [false, 'fetch failed']);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
