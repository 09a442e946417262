// The save store and the reset through the real bridge: generations on disk
// in the XDG data folder, the error texts, a reset that wipes the save files
// and legacy folders and starts the same process again under its own name,
// and the real game keeping a hand-edited save aside before it saves over it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { startX, stopX, launch, launchProbe, privateDirs, waitFor, gameExe, probeExe } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';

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

// The relaunch starts the program by the path it was started from, so the
// new image keeps its process name (ps, pgrep -x and killall read it); after
// an upgrade that is the new program there, and with none there at all the
// running image still starts again.
const relaunches = [
  { why: 'the program in place', name: 'glimmora', image: '' },
  { why: 'a new program renamed over it', change: (exe) => {
    fs.copyFileSync(probeExe, exe + '.new');
    fs.chmodSync(exe + '.new', 0o755);
    fs.renameSync(exe + '.new', exe);
  }, name: 'glimmora', image: '' },
  { why: 'the program removed', change: (exe) => fs.unlinkSync(exe), image: ' (deleted)' },
];

for (const c of relaunches) {
  test(`reset_save relaunches with ${c.why}${c.name ? ', keeping its name' : ''}`, async () => {
    const dirs = privateDirs(session, 'relaunch');
    const exe = path.join(dirs.root, 'glimmora');
    fs.copyFileSync(probeExe, exe);
    fs.chmodSync(exe, 0o755);
    const probe = launchProbe(session, { dirs, exe });
    await probe.ready();
    const pid = probe.child.pid;
    const comm = () => fs.readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
    assert.equal(comm(), 'glimmora');
    if (c.change) c.change(exe);
    probe.step({ kind: 'call', cmd: 'reset_save', args: {} });
    await waitFor(() => probe.records().filter((r) => r.kind === 'ready').length === 2, { ms: 30000, what: 'the relaunched image' });
    assert.equal(probe.child.exitCode, null, 'the same process');
    assert.equal(fs.readlinkSync(`/proc/${pid}/exe`), exe + c.image, 'the program started');
    if (c.name) {
      assert.equal(comm(), c.name);
      const found = execFileSync('pgrep', ['-x', c.name], { encoding: 'utf8' }).split('\n').map(Number);
      assert.ok(found.includes(pid), `pgrep -x ${c.name} finds ${pid}: ${found}`);
    }
    assert.deepEqual(answerOf(await probe.call('load_state')), { ok: true, value: '{}' });
    probe.child.kill('SIGTERM');
    assert.equal((await probe.exited).code, 0);
  });
}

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

// 64-bit FNV-1a of the bytes, as the checkpoint and the recovery names hold it.
function fnv1a64(bytes) {
  let h = 0xcbf29ce484222325n;
  for (const b of bytes) h = ((h ^ BigInt(b)) * 0x100000001b3n) & 0xffffffffffffffffn;
  return h;
}

test('the game keeps a state.json edited by hand in recovery, then saves over it from the backup', async () => {
  const dirs = privateDirs(session, 'edited');
  const data = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
  // The last save became the backup and the checkpoint names it (at seq 5 a
  // state must match it); then state.json was edited by hand.
  placeSave(dirs, { glim: 321 });
  fs.renameSync(path.join(data, 'state.json'), path.join(data, 'state.json.bak'));
  const backup = fs.readFileSync(path.join(data, 'state.json.bak'));
  fs.writeFileSync(path.join(data, 'state.chk'), `{"cur":${fnv1a64(backup)},"prev":null,"seq":5}`);
  const edited = fs.readFileSync(path.join(data, 'state.json.bak'), 'utf8').replace('"glim":321', '"glim":99999');
  fs.writeFileSync(path.join(data, 'state.json'), edited);

  const game = launch(session, gameExe, { dirs, name: 'edited' });
  // The page saves what it loaded within seconds.
  const saved = await waitFor(() => {
    const text = fs.readFileSync(path.join(data, 'state.json'), 'utf8');
    return text !== edited && JSON.parse(text);
  }, { ms: 30000, every: 250, what: 'the next save' });
  assert.equal(saved.glim, 321, 'the backup was loaded');
  const copy = `rejected-state-${fnv1a64(Buffer.from(edited)).toString(16).padStart(16, '0')}.txt`;
  assert.deepEqual(fs.readdirSync(path.join(data, 'recovery')).sort(), ['README.txt', copy]);
  assert.equal(fs.readFileSync(path.join(data, 'recovery', copy), 'utf8'), edited);
  assert.equal(fs.statSync(path.join(data, 'recovery', 'README.txt')).size, 202);
  game.child.kill('SIGTERM');
  assert.equal((await game.exited).code, 0);
});
