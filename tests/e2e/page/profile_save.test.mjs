// The real executable with the real page: a fresh profile is loaded from the
// native store and written back by the autosave within seconds.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, waitFor } from '../lib/xsession.mjs';

let session;
before(async () => { session = await startX(); });
after(async () => { await stopX(session); });

test('a fresh profile reaches the save file through the autosave', async () => {
  const game = launch(session, gameExe, { name: 'profile' });
  const file = path.join(game.dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'state.json');
  try {
    const text = await waitFor(() => fs.existsSync(file) && fs.readFileSync(file, 'utf8'),
      { ms: 20000, every: 250, what: 'state.json written' });
    const saved = JSON.parse(text);
    assert.equal(Object.keys(saved)[0], 'ver');
    assert.deepEqual([saved.ver, saved.glim, saved.owned, saved.active, saved.accOwned], [2, 500, ['sprout'], 'sprout', ['cap']]);
    assert.equal(Object.keys(saved).length, 42);
    assert.ok(saved.savedAt > 0 && saved.lastDaily.length === 10, text.slice(0, 200));
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
