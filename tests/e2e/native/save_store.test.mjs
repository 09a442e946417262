// The save store and the reset through the real bridge: generations on disk
// in the XDG data folder, the error texts, and a reset that wipes the save
// files and legacy folders and starts the same process image again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launchProbe, privateDirs, waitFor } from '../lib/xsession.mjs';

let session;
before(async () => { session = await startX({ wm: false }); });
after(async () => { await stopX(session); });

const answerOf = (a) => (a.ok ? { ok: true, value: a.value } : { ok: false, err: a.err });

test('save_state and load_state keep two generations and answer the store texts', async () => {
  const dirs = privateDirs(session, 'save');
  const data = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
  const probe = launchProbe(session, { dirs });
  await probe.ready();
  assert.deepEqual(answerOf(await probe.call('load_state')), { ok: true, value: '{}' });
  const first = JSON.stringify({ ver: 2, glim: 10 });
  const second = JSON.stringify({ ver: 2, glim: 20, name: 'Pïp' });
  assert.deepEqual(answerOf(await probe.call('save_state', { json: first })), { ok: true, value: null });
  assert.deepEqual(answerOf(await probe.call('save_state', { json: second })), { ok: true, value: null });
  assert.equal(fs.readFileSync(path.join(data, 'state.json'), 'utf8'), second);
  assert.equal(fs.readFileSync(path.join(data, 'state.json.bak'), 'utf8'), first);
  assert.match(fs.readFileSync(path.join(data, 'state.chk'), 'utf8'), /^\{"cur":\d+,"prev":\d+,"seq":2\}$/);
  assert.deepEqual(answerOf(await probe.call('save_state', { json: '[]' })), { ok: false, err: 'save payload root must be an object' });
  assert.deepEqual(answerOf(await probe.call('save_state', { json: '{"a":' })), { ok: false, err: 'save payload is not valid JSON' });
  assert.deepEqual(answerOf(await probe.call('load_state')), { ok: true, value: second });
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('reset_save wipes the save files and legacy folders, then the same process starts afresh', async () => {
  const dirs = privateDirs(session, 'reset');
  const share = dirs.XDG_DATA_HOME;
  const data = path.join(share, 'com.glimmora.desktop');
  const probe = launchProbe(session, { dirs });
  await probe.ready();
  assert.deepEqual(answerOf(await probe.call('save_state', { json: '{"glim":5}' })), { ok: true, value: null });
  assert.deepEqual(answerOf(await probe.call('save_state', { json: '{"glim":6}' })), { ok: true, value: null });
  await probe.call('log_crash', { msg: 'kept across the reset' });
  fs.mkdirSync(path.join(data, 'photos'));
  fs.writeFileSync(path.join(data, 'photos', 'p.png'), 'PNG');
  fs.mkdirSync(path.join(data, 'recovery'));
  for (const legacy of ['com.glimmora.app', 'com.vexlo.app']) {
    fs.mkdirSync(path.join(share, legacy));
    fs.writeFileSync(path.join(share, legacy, 'state.json'), '{}');
  }
  const pid = probe.child.pid;

  probe.step({ kind: 'call', cmd: 'reset_save', args: {} });
  await waitFor(() => probe.records().filter((r) => r.kind === 'ready').length === 2, { ms: 30000, what: 'the relaunched image' });
  assert.equal(probe.child.exitCode, null, 'execv keeps the process');
  assert.equal(probe.child.pid, pid);
  // The new image's tracker writes clickdbg.json afresh within its first wakes.
  assert.deepEqual(fs.readdirSync(data).filter((n) => n !== 'clickdbg.json').sort(), ['crash.log']);
  assert.deepEqual(fs.readdirSync(share).sort(), ['com.glimmora.desktop']);
  // The reset step answered nothing; the new image starts empty and saves.
  assert.equal(probe.records().filter((r) => r.kind === 'answer' && r.cmd === 'reset_save').length, 0);
  assert.deepEqual(answerOf(await probe.call('load_state')), { ok: true, value: '{}' });
  assert.deepEqual(answerOf(await probe.call('save_state', { json: '{"glim":1}' })), { ok: true, value: null });
  assert.equal(fs.readFileSync(path.join(data, 'state.json'), 'utf8'), '{"glim":1}');
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('at start an older data folder is copied in when this one has no save', async () => {
  const dirs = privateDirs(session, 'migrate');
  const legacy = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.app');
  fs.mkdirSync(path.join(legacy, 'photos'), { recursive: true });
  const saved = JSON.stringify({ ver: 2, glim: 77 });
  fs.writeFileSync(path.join(legacy, 'state.json'), saved);
  fs.writeFileSync(path.join(legacy, 'photos', 'a.png'), 'PNG');
  const probe = launchProbe(session, { dirs });
  await probe.ready();
  const data = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
  assert.equal(fs.readFileSync(path.join(data, 'state.json'), 'utf8'), saved);
  assert.equal(fs.readFileSync(path.join(data, 'photos', 'a.png'), 'utf8'), 'PNG');
  assert.ok(fs.existsSync(path.join(legacy, 'state.json')), 'the legacy folder stays in place');
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
