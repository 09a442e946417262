// CPU time of the tracker thread alone (its /proc task counters) under a
// virtual display with openbox: once with the pointer still, once with it
// moving all the time. The game itself runs, so the page's work is real.
// usage: node bench/tracker_cpu.mjs [seconds=30]
// Prints figures only.
import fs from 'node:fs';
import { startX, stopX, launch, gameExe, waitFor, findWindow, xcmd, sleep } from '../tests/e2e/lib/xsession.mjs';

const seconds = Number(process.argv[2] || 30);
const hz = 100; // USER_HZ

function threadId(pid, name) {
  for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      if (fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim() === name) return tid;
    } catch (_) { /* gone */ }
  }
  return null;
}

function threadTicks(pid, tid) {
  const stat = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
  const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { user: Number(f[11]), system: Number(f[12]) };
}

function switches(pid, tid) {
  const s = fs.readFileSync(`/proc/${pid}/task/${tid}/status`, 'utf8');
  return Number(/voluntary_ctxt_switches:\s+(\d+)/.exec(s)[1]);
}

async function measure(pid, tid, label, during) {
  const t0 = threadTicks(pid, tid);
  const w0 = switches(pid, tid);
  const start = Date.now();
  await during(start + seconds * 1000);
  const elapsed = (Date.now() - start) / 1000;
  const t1 = threadTicks(pid, tid);
  const user = (t1.user - t0.user) / hz;
  const system = (t1.system - t0.system) / hz;
  const wakes = switches(pid, tid) - w0;
  console.log(`${label}: ${elapsed.toFixed(1)} s, user ${user.toFixed(2)} s, system ${system.toFixed(2)} s, ` +
    `CPU ${(((user + system) / elapsed) * 100).toFixed(2)} %, ${(wakes / elapsed).toFixed(1)} voluntary switches/s (sleeps and X replies)`);
}

const session = await startX();
try {
  const game = launch(session, gameExe, { name: 'bench' });
  await waitFor(() => findWindow(session), { what: 'the game window' });
  const pid = game.child.pid;
  const tid = await waitFor(() => threadId(pid, 'tracker'), { what: 'the tracker thread' });
  await sleep(2000);
  await measure(pid, tid, 'still pointer', async (end) => { await sleep(end - Date.now()); });
  await measure(pid, tid, 'moving pointer', async (end) => {
    let i = 0;
    while (Date.now() < end) {
      const x = 200 + (i * 37) % 1400;
      const y = 200 + (i * 23) % 600;
      xcmd(session, 'xdotool', ['mousemove', String(x), String(y)]);
      i += 1;
      await sleep(5);
    }
  });
  game.child.kill('SIGTERM');
  await game.exited;
} finally {
  await stopX(session);
}
