// Opening web addresses and the login item through the real bridge: the
// address reaches the default handler as one literal argument, the
// autostart entry written for an executable at an awkward path is one the
// desktop's validator accepts, and after an upgrade it names the program
// that stands on disk (or, with none there, is not written).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launchProbe, privateDirs, waitFor, probeExe, repo } from '../lib/xsession.mjs';
import { installRecorder, recorded, isolatedEnv } from '../lib/recording_handler.mjs';

let session;
before(async () => { session = await startX({ wm: false }); });
after(async () => { await stopX(session); });

test('open_url hands an https address to the default handler and refuses http', async () => {
  const dirs = privateDirs(session, 'open-url');
  const log = installRecorder(dirs);
  const probe = launchProbe(session, { dirs, env: isolatedEnv(dirs) });
  await probe.ready();
  const refused = await probe.call('open_url', { url: 'http://example.com/' });
  assert.deepEqual([refused.ok, refused.err], [false, 'refusing non-https url']);
  const url = "https://example.com/a?q=1;touch${IFS}pwned&b=$(id)|c'd'";
  const opened = await probe.call('open_url', { url });
  assert.deepEqual([opened.ok, opened.value], [true, null]);
  // The refused address was never launched: the first and only call is this one.
  assert.deepEqual(await waitFor(() => recorded(log), { what: 'the handler to run' }), [[url]]);
  assert.equal(fs.existsSync(path.join(dirs.root, 'pwned')), false);
  // Without slashes after the scheme it is the same address, and the handler
  // gets it written the usual way.
  assert.deepEqual(await probe.call('open_url', { url: 'https:example.com/b' }).then((a) => [a.ok, a.value]), [true, null]);
  assert.deepEqual(await waitFor(() => recorded(log)?.length > 1 && recorded(log), { what: 'the second launch' }),
    [[url], ['https://example.com/b']]);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('set_autostart writes a valid autostart entry for this executable and removes it', async () => {
  const dirs = privateDirs(session, 'autostart');
  // A copy of the probe at a path with spaces, quotes, "$" and "%".
  const odd = path.join(dirs.root, `My "Apps" $HOME 100%u`);
  fs.mkdirSync(odd);
  const exe = path.join(odd, 'glimmora-probe');
  fs.copyFileSync(probeExe, exe);
  fs.chmodSync(exe, 0o755);
  const probe = launchProbe(session, { dirs, exe });
  await probe.ready();
  const folder = path.join(dirs.XDG_CONFIG_HOME, 'autostart');
  const entry = path.join(folder, 'com.glimmora.desktop.desktop');

  assert.deepEqual((await probe.call('autostart_available')).value, true);
  assert.deepEqual(await probe.call('set_autostart', { enable: true }).then((a) => [a.ok, a.value]), [true, null]);
  const text = fs.readFileSync(entry, 'utf8');
  assert.equal(text, '[Desktop Entry]\nType=Application\nName=Glimmora\n' +
    `Exec="${exe.replaceAll('"', '\\\\"').replaceAll('$', '\\\\$').replaceAll('%', '%%')}"\n`);
  execFileSync('desktop-file-validate', [entry]);  // throws on any complaint

  assert.deepEqual(await probe.call('set_autostart', { enable: false }).then((a) => [a.ok, a.value]), [true, null]);
  assert.equal(fs.existsSync(entry), false);

  // A link in place of the autostart folder is refused; its target stays empty.
  const elsewhere = path.join(dirs.root, 'elsewhere');
  fs.mkdirSync(elsewhere);
  fs.rmdirSync(folder);
  fs.symlinkSync(elsewhere, folder);
  const linked = await probe.call('set_autostart', { enable: true });
  assert.deepEqual([linked.ok, linked.err], [false, 'path is not a regular directory']);
  assert.deepEqual(fs.readdirSync(elsewhere), []);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('set_autostart after a new program was renamed over the running one names the program there', async () => {
  const dirs = privateDirs(session, 'upgraded');
  const bin = path.join(dirs.root, 'bin');
  fs.mkdirSync(bin);
  const exe = path.join(bin, 'glimmora');
  fs.copyFileSync(probeExe, exe);
  fs.chmodSync(exe, 0o755);
  const probe = launchProbe(session, { dirs, exe });
  await probe.ready();
  const entry = path.join(dirs.XDG_CONFIG_HOME, 'autostart', 'com.glimmora.desktop.desktop');
  const named = `[Desktop Entry]\nType=Application\nName=Glimmora\nExec="${exe}"\n`;

  // An upgrade as package managers and installers make it: a new file
  // written beside the program, then renamed over it.
  fs.copyFileSync(probeExe, exe + '.new');
  fs.chmodSync(exe + '.new', 0o755);
  fs.renameSync(exe + '.new', exe);
  assert.match(fs.readlinkSync(`/proc/${probe.child.pid}/exe`), / \(deleted\)$/);
  assert.deepEqual(await probe.call('set_autostart', { enable: true }).then((a) => [a.ok, a.value]), [true, null]);
  assert.equal(fs.readFileSync(entry, 'utf8'), named);
  execFileSync('desktop-file-validate', [entry]);

  // Removed with nothing in its place: refused, and the entry stays as it was.
  fs.unlinkSync(exe);
  const gone = await probe.call('set_autostart', { enable: true });
  assert.deepEqual([gone.ok, gone.err], [false, 'autostart program is no longer on disk']);
  assert.equal(fs.readFileSync(entry, 'utf8'), named);
  assert.deepEqual(await probe.call('set_autostart', { enable: false }).then((a) => [a.ok, a.value]), [true, null]);
  assert.equal(fs.existsSync(entry), false);
  const none = await probe.call('set_autostart', { enable: true });
  assert.deepEqual([none.ok, none.err], [false, 'autostart program is no longer on disk']);
  assert.equal(fs.existsSync(entry), false, 'nothing written');
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
