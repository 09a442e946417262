// Three minutes of the soak (bench/soak.mjs runs it for 30): scripted
// pointer play on the real game, then QUIT. Fails only on a crash line, a
// lost or unloadable save, or a process left behind; the other figures are
// printed. Its time limit holds the worst case: three minutes of play, the
// memory reads, a QUIT looked for twelve times, then SIGTERM.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runSoak } from '../lib/soak_play.mjs';

test('three minutes of play: no crash line, the save kept, nothing left running', { timeout: 480000 }, async () => {
  const r = await runSoak({ minutes: 3 });
  console.log('soak: ' + JSON.stringify({ acts: r.acts, repairs: r.repairs, pssFirst: r.pssFirst, pssEnd: r.pssEnd, quitPresses: r.quitPresses, exit: r.exit }));
  if (r.quitShot) console.log('the QUIT row never showed: ' + r.quitShot);
  assert.deepEqual(r.crashLines, []);
  assert.equal(r.saveValid, true, 'the save is there and parses');
  assert.equal(r.loads, true, 'the page loads it');
  assert.deepEqual(r.left, [], 'no process left after quit');
});
