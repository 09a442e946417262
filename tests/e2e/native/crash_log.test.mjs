// The crash log through the real bridge: the page's message lands in
// "crash.log" of the XDG data folder, and the command answers null.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launchProbe, privateDirs } from '../lib/xsession.mjs';

let session;
before(async () => { session = await startX({ wm: false }); });
after(async () => { await stopX(session); });

test('log_crash writes one sanitized entry into the data folder and answers null', async () => {
  const dirs = privateDirs(session, 'crash-log');
  const probe = launchProbe(session, { dirs });
  await probe.ready();
  const answer = await probe.call('log_crash', { msg: 'JSERR boom\r\nat line\t3' });
  assert.deepEqual([answer.ok, answer.value], [true, null]);
  const log = fs.readFileSync(path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'crash.log'), 'utf8');
  assert.match(log, /^\[\d{13,}\] JSERR boom \| at line 3\n$/);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
