// What the player is told when the store refuses saves or a load cannot use
// what it finds, in the real executables: one line on standard error per
// distinct refusal that names the data folder, an entry in "crash.log" where
// it can be written, a note in the tray's title, the page's notice on
// screen; nothing of the user's written over or through; and the all-clear
// once a save goes through. The store's answers stay its own texts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  startX, stopX, launch, launchProbe, privateDirs, waitFor, gameExe, probeExe, xprop, visibleByClass, startTrayHost,
  coveringWindow, windowShot, colourBox,
} from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';

const NOTICE_INK = '#a33b2f';

let session;
before(async () => {
  session = await startX();
  startTrayHost(session);
});
after(async () => { await stopX(session); });

const dataOf = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
const stderrLines = (run, prefix) => run.output().split('\n').filter((l) => l.startsWith(prefix));
const logEntries = (data) => {
  const file = path.join(data, 'crash.log');
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.replace(/^\[\d+\] /, ''));
};
const storeEntries = (data) => logEntries(data).filter((l) => /^(SAVE|LOAD) /.test(l));
const trayTitle = async (want) => waitFor(() => {
  const icon = visibleByClass(session, '^tray$')[0];
  const title = icon && /^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$/m.exec(xprop(session, ['-id', icon, '_NET_WM_NAME']))[1];
  return title === want ? title : null;
}, { ms: 20000, what: `the tray title "${want}"` });

// Every entry under `root` but the logs (crash.log, and clickdbg.json that
// the tracker rewrites): its type and bytes, or where a link points.
function tree(root) {
  const out = {};
  const walk = (dir, rel) => {
    for (const name of fs.readdirSync(dir).sort()) {
      const full = path.join(dir, name);
      const key = path.join(rel, name);
      if (key === 'crash.log' || key === 'clickdbg.json') continue;
      const st = fs.lstatSync(full);
      if (st.isSymbolicLink()) out[key] = { link: fs.readlinkSync(full) };
      else if (st.isDirectory()) {
        out[key] = { dir: true };
        walk(full, key);
      } else out[key] = { bytes: fs.readFileSync(full, 'utf8'), mode: st.mode & 0o777 };
    }
  };
  walk(root, '');
  return out;
}

// The run's folders owned by another user, who cannot write a read-only
// folder as root could.
const OTHER_UID = 65534;
function otherUserDirs(name) {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), `glimmora-${name}-`));
  fs.chmodSync(base, 0o711);
  const root = path.join(base, 'root');
  const dirs = { root, base };
  for (const [key, rel] of [['HOME', 'home'], ['XDG_DATA_HOME', 'home/.local/share'], ['XDG_CONFIG_HOME', 'home/.config'],
    ['XDG_RUNTIME_DIR', 'run'], ['TMPDIR', 'tmp']]) {
    dirs[key] = path.join(root, rel);
    fs.mkdirSync(dirs[key], { recursive: true, mode: 0o700 });
  }
  return dirs;
}
function chownTree(dir, uid) {
  fs.lchownSync(dir, uid, uid);
  if (!fs.lstatSync(dir).isDirectory()) return;
  for (const name of fs.readdirSync(dir)) chownTree(path.join(dir, name), uid);
}

// [what, set-up of the data folder (given its path and a folder outside it),
// the refusal, the mend, whether crash.log can be written meanwhile]
const REFUSALS = [
  ['state.chk a link to a file elsewhere', (data, outside) => {
    fs.writeFileSync(path.join(outside, 'their.chk'), 'not ours');
    fs.symlinkSync(path.join(outside, 'their.chk'), path.join(data, 'state.chk'));
  }, 'save path is not a regular file', (data) => fs.unlinkSync(path.join(data, 'state.chk')), true],
  ['state.json a folder', (data) => {
    fs.unlinkSync(path.join(data, 'state.json'));
    fs.mkdirSync(path.join(data, 'state.json'));
    fs.writeFileSync(path.join(data, 'state.json', 'inside'), 'kept');
  }, 'save path is not a regular file', (data) => fs.rmSync(path.join(data, 'state.json'), { recursive: true }), true],
  ['state.json.tmp a folder', (data) => fs.mkdirSync(path.join(data, 'state.json.tmp')),
    'temporary file leaf is not a regular file', (data) => fs.rmdirSync(path.join(data, 'state.json.tmp')), true],
  ['the data folder read-only to its user', (data) => fs.chmodSync(data, 0o555),
    'Permission denied (os error 13)', (data) => fs.chmodSync(data, 0o755), false, OTHER_UID],
];

test('a refused save is told once per refusal, the files stay as they were, and saving again is told', async () => {
  for (const [what, setUp, refusal, mend, logged, uid] of REFUSALS) {
    const dirs = uid ? otherUserDirs('ro') : privateDirs(session, 'refused');
    const data = dataOf(dirs);
    const outside = path.join(dirs.root, 'outside');
    fs.mkdirSync(data, { recursive: true });
    fs.mkdirSync(outside);
    fs.writeFileSync(path.join(data, 'state.json'), JSON.stringify({ ver: 2, glim: 500 }));
    setUp(data, outside);
    if (uid) chownTree(dirs.root, uid);
    const before = [tree(data), tree(outside)];
    const probe = launchProbe(session, uid
      ? { dirs, exe: 'setpriv', args: [`--reuid=${uid}`, `--regid=${uid}`, '--clear-groups', probeExe] }
      : { dirs });
    try {
      await probe.ready();
      for (let i = 0; i < 3; i++) {
        const answer = await probe.call('save_state', { json: JSON.stringify({ ver: 2, glim: 552 + i }) });
        assert.deepEqual([answer.ok, answer.err], [false, refusal], `${what}: the store's own text`);
      }
      await waitFor(() => stderrLines(probe, 'glimmora: cannot save').length > 0, { what: `${what}: the line` });
      assert.deepEqual(stderrLines(probe, 'glimmora: '),
        [`glimmora: cannot save in ${data}: ${refusal} (nothing is kept until a save goes through)`], what);
      assert.deepEqual(storeEntries(data), logged ? [`SAVE REFUSED ${refusal}`] : [], `${what}: crash.log`);
      await trayTitle(`Glimmora (not saving: ${refusal})`);
      assert.deepEqual([tree(data), tree(outside)], before, `${what}: nothing written over or through`);

      mend(data);
      const answer = await probe.call('save_state', { json: JSON.stringify({ ver: 2, glim: 600 }) });
      assert.deepEqual([answer.ok, answer.value], [true, null], what);
      assert.equal(fs.readFileSync(path.join(data, 'state.json'), 'utf8'), JSON.stringify({ ver: 2, glim: 600 }));
      await waitFor(() => stderrLines(probe, 'glimmora: saving').length > 0, { what: `${what}: the all-clear` });
      assert.deepEqual(stderrLines(probe, 'glimmora: ').slice(1), [`glimmora: saving in ${data} again`], what);
      assert.deepEqual(storeEntries(data).slice(-1), ['SAVE RESUMED'], what);
      await trayTitle('Glimmora');
      assert.deepEqual(tree(outside), before[1], `${what}: the file elsewhere untouched`);
    } finally {
      probe.child.kill('SIGTERM');
      await probe.exited;
      if (dirs.base) fs.rmSync(dirs.base, { recursive: true, force: true });
    }
  }
});

test('a second, different refusal gets its own line; the same one again does not', async () => {
  const dirs = privateDirs(session, 'two');
  const data = dataOf(dirs);
  fs.mkdirSync(data, { recursive: true });
  fs.mkdirSync(path.join(data, 'state.json.tmp'));
  const probe = launchProbe(session, { dirs });
  try {
    await probe.ready();
    const save = () => probe.call('save_state', { json: '{"glim":1}' });
    await save();
    fs.rmdirSync(path.join(data, 'state.json.tmp'));
    fs.symlinkSync('/dev/null', path.join(data, 'state.chk'));
    await save();
    await save();
    fs.unlinkSync(path.join(data, 'state.chk'));
    fs.mkdirSync(path.join(data, 'state.json.tmp'));
    await save();
    await waitFor(() => storeEntries(data).length === 3, { what: 'three entries' });
    assert.deepEqual(storeEntries(data), ['SAVE REFUSED temporary file leaf is not a regular file',
      'SAVE REFUSED save path is not a regular file', 'SAVE REFUSED temporary file leaf is not a regular file']);
    assert.equal(stderrLines(probe, 'glimmora: cannot save').length, 3);
    assert.ok(fs.lstatSync(path.join(data, 'state.json.tmp')).isDirectory());
  } finally {
    probe.child.kill('SIGTERM');
    await probe.exited;
  }
});

// 64-bit FNV-1a of the bytes, as the checkpoint holds it.
function fnv1a64(bytes) {
  let h = 0xcbf29ce484222325n;
  for (const b of bytes) h = ((h ^ BigInt(b)) * 0x100000001b3n) & 0xffffffffffffffffn;
  return h;
}

test('a load that passes over state.json or cannot use the data folder says so once; its answer stays the store\'s', async () => {
  // An edited state.json beside the backup the checkpoint names.
  const dirs = privateDirs(session, 'passed');
  const data = dataOf(dirs);
  fs.mkdirSync(data, { recursive: true });
  const backup = JSON.stringify({ ver: 2, glim: 321 });
  fs.writeFileSync(path.join(data, 'state.json.bak'), backup);
  fs.writeFileSync(path.join(data, 'state.chk'), `{"cur":${fnv1a64(Buffer.from(backup))},"prev":null,"seq":5}`);
  fs.writeFileSync(path.join(data, 'state.json'), JSON.stringify({ ver: 2, glim: 99999 }));
  const probe = launchProbe(session, { dirs });
  try {
    await probe.ready();
    const answer = await probe.call('load_state');
    assert.deepEqual([answer.ok, answer.value], [true, backup]);
    const note = 'state.json set aside in recovery, backup loaded';
    await waitFor(() => probe.events('load-note').length === 1, { what: 'the load note' });
    assert.equal(probe.events('load-note')[0].payload, note);
    assert.deepEqual(stderrLines(probe, 'glimmora: '), [`glimmora: ${data}/state.json was not loaded (damaged or changed ` +
      `outside the game), a copy is kept in ${data}/recovery: the backup was loaded`]);
    assert.deepEqual(storeEntries(data), ['LOAD PASSED OVER state.json (damaged or changed outside the game): the backup was loaded']);
    await trayTitle(`Glimmora (${note})`);
    // Saving goes on; the note is about the load and stays in the title.
    assert.equal((await probe.call('save_state', { json: backup })).ok, true);
    assert.equal(stderrLines(probe, 'glimmora: ').length, 1);
    await trayTitle(`Glimmora (${note})`);
  } finally {
    probe.child.kill('SIGTERM');
    await probe.exited;
  }

  // The data folder a link to a folder elsewhere: nothing goes through it.
  const linked = privateDirs(session, 'linked');
  const elsewhere = path.join(linked.root, 'elsewhere');
  fs.mkdirSync(elsewhere);
  fs.mkdirSync(linked.XDG_DATA_HOME, { recursive: true });
  fs.symlinkSync(elsewhere, dataOf(linked));
  const second = launchProbe(session, { dirs: linked });
  try {
    await second.ready();
    const answer = await second.call('load_state');
    assert.deepEqual([answer.ok, answer.err], [false, 'path is not a regular directory']);
    await waitFor(() => stderrLines(second, 'glimmora: ').length === 1, { what: 'the load line' });
    assert.deepEqual(stderrLines(second, 'glimmora: '), [`glimmora: cannot load the save in ${dataOf(linked)}: ` +
      'path is not a regular directory (nothing is saved this session)']);
    await trayTitle('Glimmora (not saving: path is not a regular directory)');
    assert.equal(second.events('load-note').length, 0, 'the page has the failure from the answer');
    await second.call('log_crash', { msg: 'JSERR x' });
    assert.deepEqual(fs.readdirSync(elsewhere), [], 'no crash.log, nothing else, through the link');
  } finally {
    second.child.kill('SIGTERM');
    await second.exited;
  }
});

test('the real game shows the notice while saves are refused and takes it away once one goes through', async () => {
  const dirs = privateDirs(session, 'game');
  const data = dataOf(dirs);
  placeSave(dirs, { glim: 500 });
  const outside = path.join(dirs.root, 'their.chk');
  fs.writeFileSync(outside, 'not ours');
  fs.symlinkSync(outside, path.join(data, 'state.chk'));
  const saved = fs.readFileSync(path.join(data, 'state.json'), 'utf8');
  const game = launch(session, gameExe, { dirs, name: 'game' });
  try {
    const id = await coveringWindow(session);
    // A profile without a save time is written at the first autosave, 5 s in.
    await waitFor(() => stderrLines(game, 'glimmora: cannot save').length === 1, { ms: 30000, what: 'the refusal' });
    const shot = (name) => windowShot(session, id, path.join(session.scratch, `notice-${name}.png`));
    const box = await waitFor(() => {
      const b = colourBox(shot('refused'), NOTICE_INK);
      return b.count > 0 && b;
    }, { ms: 10000, what: 'the notice on screen' });
    // One strip, centred at the top of the display, its text in the ink.
    assert.ok(Math.abs(box.x + box.w / 2 - 960) <= 1 && box.y === 8 && box.h === 17, JSON.stringify(box));
    assert.ok(box.w > 200 && box.w < 400, JSON.stringify(box));
    assert.equal(fs.readFileSync(path.join(data, 'state.json'), 'utf8'), saved);
    assert.equal(fs.readFileSync(outside, 'utf8'), 'not ours');

    fs.unlinkSync(path.join(data, 'state.chk'));
    await waitFor(() => fs.readFileSync(path.join(data, 'state.json'), 'utf8') !== saved, { ms: 15000, what: 'the next save' });
    await waitFor(() => colourBox(shot('saved'), NOTICE_INK).count === 0, { ms: 10000, what: 'the notice gone' });
    assert.deepEqual(stderrLines(game, 'glimmora: ').filter((l) => !l.includes('presenter')),
      [`glimmora: cannot save in ${data}: save path is not a regular file (nothing is kept until a save goes through)`,
        `glimmora: saving in ${data} again`]);
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
