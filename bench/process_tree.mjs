// CPU and memory of the whole running game (the native process and WebKit's
// processes) under a virtual 1920x1080 display, read from /proc over a window
// of time, for each scene of the scene runner (the real page and frame loop
// with stand-ins; see tests/scenes/page/scene.js), the window covering the
// display.
// usage: node bench/process_tree.mjs [seconds=30] [scene...]
//   scenes: walk (awake, moving), parked (deep idle), busy (particle caps)
// Prints figures only.
import fs from 'node:fs';
import { startX, stopX, launch, sceneExe, waitFor, findWindow, sleep } from '../tests/e2e/lib/xsession.mjs';

const seconds = Number(process.argv[2] || 30);
const scenes = process.argv.length > 3 ? process.argv.slice(3) : ['walk', 'parked', 'busy'];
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

async function measure(session, scene) {
  const game = launch(session, sceneExe, { name: `bench-${scene}`, env: { GLIMMORA_SCENE: scene } });
  try {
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
    console.log(`scene ${scene}: ${wall.toFixed(1)} s, ${pids.length} processes, ` +
      `cpu ${(100 * used / ticks / wall).toFixed(1)} % of one core, pss ${(pss / 1024).toFixed(1)} MiB`);
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
}

const session = await startX({ width: 1920, height: 1080 });
try {
  for (const scene of scenes) await measure(session, scene);
} finally {
  await stopX(session);
}
