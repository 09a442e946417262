// The single-instance guard: a second launch with the same runtime folder
// wakes the running instance and ends without a window; another user
// holding the guard's names gets nothing from a launch and cannot stop the
// game from starting; a peer that trickles its message holds up no launch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { startX, stopX, launch, launchProbe, probeExe, findWindows, waitFor, sleep, repo } from '../lib/xsession.mjs';

const GUARD = 'com.glimmora.desktop';
// A uid nobody has, played with setpriv (CI runs as root).
const OTHER = 4242;
const asRoot = process.getuid() === 0 ? {} : { skip: 'needs root to act as another user with setpriv' };

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

// A folder every user may write to and nobody may remove others' names from,
// like /tmp, inside a scratch folder the other user can reach.
function sharedFolder() {
  const outer = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmora-shared-'));
  fs.chmodSync(outer, 0o755);
  const shared = path.join(outer, 'shared');
  fs.mkdirSync(shared);
  fs.chmodSync(shared, 0o1777);
  return { outer, shared };
}

// Another user takes `folder`/GUARD.lock and .sock first and records what
// any connection sends it.
async function impostor(folder) {
  const record = path.join(folder, 'received');
  const child = spawn('setpriv', [`--reuid=${OTHER}`, `--regid=${OTHER}`, '--clear-groups', '/usr/bin/python3',
    path.join(repo, 'tests/e2e/lib/impostor_instance.py'), path.join(folder, GUARD), record], { stdio: ['ignore', 'pipe', 'inherit'] });
  session.children.push(child);
  await new Promise((resolve, reject) => {
    child.stdout.once('data', resolve);
    child.once('exit', (code) => reject(new Error(`the impostor ended with ${code}`)));
  });
  assert.equal(fs.statSync(path.join(folder, `${GUARD}.sock`)).uid, OTHER);
  return { child, received: () => (fs.existsSync(record) ? fs.readFileSync(record) : Buffer.alloc(0)) };
}

const own = (folder) => path.join(folder, `glimmora-${process.getuid()}`);

async function quit(p) {
  p.child.kill('SIGTERM');
  assert.equal((await p.exited).code, 0, p.output());
}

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
  for (const p of [first, other]) await quit(p);
});

test('another user holding the guard in a shared runtime folder gets no launch', asRoot, async (t) => {
  const { outer, shared } = sharedFolder();
  t.after(() => fs.rmSync(outer, { recursive: true, force: true }));
  const other = await impostor(shared);

  // The shared folder is not private: the game starts in its own fallback
  // folder in the (private) temporary folder, and a second launch finds it.
  const game = launchProbe(session, { name: 'shared-run', env: { XDG_RUNTIME_DIR: shared } });
  await game.ready();
  assert.ok(fs.statSync(path.join(own(game.dirs.TMPDIR), `${GUARD}.sock`)).isSocket());
  const second = launch(session, probeExe, { dirs: game.dirs, env: { XDG_RUNTIME_DIR: shared }, name: 'shared-second' });
  assert.equal((await second.exited).code, 0, second.output());
  await waitFor(() => game.events('summon').length === 1, { what: 'summon in the game' });
  await quit(game);
  assert.equal(other.received().length, 0, 'the other user received nothing');

  // Even in a private runtime folder, a socket whose listener is another
  // user (placed there by root) is never handed the launch: the launch
  // refuses and says why.
  const dirs = game.dirs;
  fs.rmSync(dirs.XDG_RUNTIME_DIR, { recursive: true });
  fs.mkdirSync(dirs.XDG_RUNTIME_DIR, { mode: 0o700 });
  for (const ext of ['.lock', '.sock']) fs.renameSync(path.join(shared, GUARD + ext), path.join(dirs.XDG_RUNTIME_DIR, GUARD + ext));
  const refused = launch(session, probeExe, { dirs, name: 'refused' });
  const { code, signal } = await refused.exited;
  assert.ok(code === 134 || signal === 'SIGABRT', `ended with ${code} ${signal}`);
  assert.match(refused.output(), new RegExp(`^glimmora: panic: .*${GUARD}\\.sock is held by another user \\(uid ${OTHER}\\) .*report in ${dirs.TMPDIR}/glimmora-panic\\.log\\)\\n$`));
  assert.equal(other.received().length, 0, 'the other user still received nothing');
  other.child.kill('SIGKILL');
});

test('another user\'s fallback folder in a shared temporary folder: the game starts from its cache folder', asRoot, async (t) => {
  const { outer, shared } = sharedFolder();
  t.after(() => fs.rmSync(outer, { recursive: true, force: true }));
  // Made first by the other user, open to all as a lure.
  fs.mkdirSync(own(shared));
  fs.chmodSync(own(shared), 0o777);
  fs.chownSync(own(shared), OTHER, OTHER);

  const env = { XDG_RUNTIME_DIR: undefined, TMPDIR: shared };
  const game = launchProbe(session, { name: 'cache-run', env });
  await game.ready();
  const cache = own(path.join(game.dirs.HOME, '.cache'));
  assert.ok(fs.statSync(path.join(cache, `${GUARD}.sock`)).isSocket());
  assert.equal(fs.statSync(cache).mode & 0o7777, 0o700);
  const second = launch(session, probeExe, { dirs: game.dirs, env, name: 'cache-second' });
  assert.equal((await second.exited).code, 0, second.output());
  await waitFor(() => game.events('summon').length === 1, { what: 'summon in the game' });
  await quit(game);
  assert.deepEqual(fs.readdirSync(own(shared)), [], 'nothing was put in the other user\'s folder');
  assert.deepEqual(fs.readdirSync(shared), [path.basename(own(shared))], 'nothing else in the shared folder');
});

test('a peer that trickles its message holds up no other launch', async () => {
  const game = launchProbe(session, { name: 'trickled' });
  await game.ready();
  const socket = path.join(game.dirs.XDG_RUNTIME_DIR, `${GUARD}.sock`);

  // A client of the same user that never finishes its message: one byte
  // every 1.5 s, each well within a per-read limit.
  const slow = net.createConnection(socket);
  let closed = false;
  slow.on('close', () => { closed = true; });
  slow.on('error', () => {});
  const trickle = setInterval(() => { if (!slow.destroyed) slow.write('x'); }, 1500);
  slow.write('x');
  try {
    await sleep(500);
    const second = launch(session, probeExe, { dirs: game.dirs, name: 'past-the-trickle' });
    assert.equal((await second.exited).code, 0, second.output());
    await waitFor(() => game.events('summon').length === 1, { what: 'summon in the game' });
    // The slow client is let go once its message is overdue, however
    // steadily it sends.
    await waitFor(() => closed, { what: 'the trickling client let go' });
  } finally {
    clearInterval(trickle);
    slow.destroy();
  }
  await quit(game);
});
