// The game installed like a desktop program (cmake --install into a private
// prefix) runs from there with its presenter, and its login item, written
// again at start while the setting is on, names the installed executable.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, privateDirs, buildDir, waitFor } from '../lib/xsession.mjs';
import { placeSave, petBox, petSized } from '../lib/pet_scene.mjs';
import { overlayCovering } from '../lib/desk_day.mjs';
import { windowReader } from '../lib/x_direct.mjs';

let session;
let reader;
before(async () => { session = await startX(); });
after(async () => {
  reader?.close();
  await stopX(session);
});

test('the installed game runs from its prefix and its login item names the installed executable', async () => {
  const dirs = privateDirs(session, 'installed');
  const prefix = path.join(dirs.root, 'prefix');
  execFileSync('cmake', ['--install', buildDir, '--prefix', prefix], { stdio: 'pipe' });
  const exe = path.join(prefix, 'bin', 'glimmora');
  placeSave(dirs, { petHome: false, x: 900, bootOn: true });
  // Started from the prefix's folder, with no way back to the build folder
  // on its path.
  const game = launch(session, exe, { dirs, env: { PATH: '/usr/bin:/bin' }, name: 'installed' });
  reader = windowReader(session, await overlayCovering(session));
  await waitFor(async () => petSized(petBox(await reader.picture())), { ms: 30000, every: 300, what: 'the pet drawn' });
  const entryFile = path.join(dirs.XDG_CONFIG_HOME, 'autostart', 'com.glimmora.desktop.desktop');
  const entry = await waitFor(() => fs.existsSync(entryFile) && fs.readFileSync(entryFile, 'utf8'), { ms: 20000, what: 'the login item' });
  assert.match(entry, new RegExp(`^Exec="${exe.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}"$`, 'm'));
  assert.equal(game.child.exitCode, null, game.output());
  // It found its presenter in the prefix: the islands are inside the window.
  assert.doesNotMatch(game.output(), /no presenter/);
});
