// Photos through the real bridge: a round trip that lands in the XDG data
// folder, and open_photos handing the photos folder to the desktop's default
// folder handler (a recording handler in private XDG folders).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launchProbe, privateDirs, waitFor } from '../lib/xsession.mjs';
import { installRecorder, recorded, isolatedEnv } from '../lib/recording_handler.mjs';

const tinyPng = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=';

let session;
before(async () => { session = await startX({ wm: false }); });
after(async () => { await stopX(session); });

test('save, list, load and delete a photo through the bridge', async () => {
  const dirs = privateDirs(session, 'photos');
  const probe = launchProbe(session, { dirs, env: isolatedEnv(dirs) });
  await probe.ready();
  const folder = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'photos');

  assert.deepEqual((await probe.call('list_photos')).value, []);
  const saved = await probe.call('save_png', { data: tinyPng, name: 'selfie-1' });
  assert.deepEqual([saved.ok, saved.value], [true, path.join(folder, 'selfie-1.png')]);
  assert.deepEqual(fs.readFileSync(path.join(folder, 'selfie-1.png')), Buffer.from(tinyPng, 'base64'));
  await probe.call('save_png', { data: tinyPng, name: 'album_0' });
  assert.deepEqual((await probe.call('list_photos')).value, ['album_0.png', 'selfie-1.png']);
  assert.deepEqual(await probe.call('load_photo', { name: 'selfie-1.png' }).then((a) => [a.ok, a.value]), [true, tinyPng]);

  const refused = await probe.call('save_png', { data: tinyPng, name: '../escape' });
  assert.deepEqual([refused.ok, refused.err], [false, 'invalid photo name']);
  const badPayload = await probe.call('save_png', { data: 'dGV4dA==', name: 'text' });
  assert.equal(badPayload.err, 'invalid png structure');

  assert.deepEqual(await probe.call('delete_photo', { name: 'selfie-1.png' }).then((a) => [a.ok, a.value]), [true, null]);
  assert.equal((await probe.call('delete_photo', { name: 'selfie-1.png' })).err, 'photo is not a regular file');
  assert.deepEqual(fs.readdirSync(folder), ['album_0.png']);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('open_photos delivers the photos folder to the default folder handler', async () => {
  const dirs = privateDirs(session, 'open-photos');
  const log = installRecorder(dirs);
  const probe = launchProbe(session, { dirs, env: isolatedEnv(dirs) });
  await probe.ready();
  const answer = await probe.call('open_photos');
  assert.deepEqual([answer.ok, answer.value], [true, null]);
  const folder = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'photos');
  const calls = await waitFor(() => recorded(log), { what: 'the handler to run' });
  assert.equal(calls.length, 1, JSON.stringify(calls));
  // The handler's %u gets the folder as a path or as its file:// URI.
  assert.ok([[folder], [`file://${folder}`]].some((args) => JSON.stringify(args) === JSON.stringify(calls[0])), JSON.stringify(calls));
  assert.ok(fs.statSync(folder).isDirectory(), 'the folder is created for opening');
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('with no folder handler registered, open_photos answers "workspace unavailable"', async () => {
  const dirs = privateDirs(session, 'no-handler');
  const probe = launchProbe(session, { dirs, env: isolatedEnv(dirs) });
  await probe.ready();
  const answer = await probe.call('open_photos');
  assert.deepEqual([answer.ok, answer.err], [false, 'workspace unavailable']);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
