// CPU and memory of the whole running game (the native process and WebKit's
// processes) under a virtual display, read from /proc over a window of time.
// usage: node bench/process_tree.mjs [seconds=30]
// Prints figures only.
import fs from 'node:fs';
import { startX, stopX, launch, gameExe, waitFor, findWindow, sleep } from '../tests/e2e/lib/xsession.mjs';

const seconds = Number(process.argv[2] || 30);
const ticks = 100; // USER_HZ

function descendants(pid) {
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const p of all) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      parent.set(Number(p), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (_) { /* gone */ }
  }
  const out = new Set([pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [p, pp] of parent) if (out.has(pp) && !out.has(p)) { out.add(p); grew = true; }
  }
  return [...out];
}

function cpuTicks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(f[11]) + Number(f[12]);
  } catch (_) { return 0; }
}

function pssKiB(pid) {
  try {
    const m = /Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
    return m ? Number(m[1]) : 0;
  } catch (_) { return 0; }
}

const session = await startX();
try {
  const game = launch(session, gameExe, { name: 'bench' });
  await waitFor(() => findWindow(session), { what: 'window' });
  await sleep(3000); // let the page settle
  const pids = descendants(game.child.pid);
  const before = new Map(pids.map((p) => [p, cpuTicks(p)]));
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const wall = (Date.now() - t0) / 1000;
  let used = 0;
  for (const p of descendants(game.child.pid)) used += cpuTicks(p) - (before.get(p) || 0);
  const pss = descendants(game.child.pid).reduce((s, p) => s + pssKiB(p), 0);
  console.log(`scene: start page, ${wall.toFixed(1)} s, ${pids.length} processes`);
  console.log(`cpu: ${(100 * used / ticks / wall).toFixed(1)} % of one core`);
  console.log(`pss: ${(pss / 1024).toFixed(1)} MiB`);
  game.child.kill('SIGTERM');
  await game.exited;
} finally {
  await stopX(session);
}
