// save_state latency for a 200 KB payload through the real shell, bridge and
// save store (every flush included), and what the flushes alone cost on this
// disk: the same 200 KB written and renamed with and without fsync of the
// file and its folder. Prints figures only.
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launchProbe, privateDirs, waitFor } from '../tests/e2e/lib/xsession.mjs';

const N = 200;
const payload = JSON.stringify({ ver: 2, pad: 'x'.repeat(200 * 1024 - 20) });

function fileWrites(dir, flush) {
  const times = [];
  for (let i = 0; i < N; i++) {
    const t0 = process.hrtime.bigint();
    const tmp = path.join(dir, 'state.json.tmp');
    const fd = fs.openSync(tmp, 'wx', 0o666);
    fs.writeSync(fd, payload);
    if (flush) fs.fsyncSync(fd);
    fs.closeSync(fd);
    fs.renameSync(tmp, path.join(dir, 'state.json'));
    if (flush) {
      const dfd = fs.openSync(dir, 'r');
      fs.fsyncSync(dfd);
      fs.closeSync(dfd);
    }
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  times.sort((a, b) => a - b);
  return { mean: times.reduce((a, b) => a + b, 0) / N, median: times[N >> 1], p99: times[Math.floor(N * 0.99)] };
}

const fmt = (r) => `mean ${r.mean.toFixed(3)} ms, median ${r.median.toFixed(3)} ms, p99 ${r.p99.toFixed(3)} ms`;

const session = await startX({ wm: false });
try {
  const dirs = privateDirs(session, 'save-bench');
  const probe = launchProbe(session, { dirs });
  await probe.ready();
  await probe.call('load_state');
  for (const cmd of ['save_state', 'load_state', 'get_monitors']) {
    const args = cmd === 'save_state' ? { json: payload } : {};
    const id = probe.step({ kind: 'bench', cmd, args, n: N });
    const r = await waitFor(() => probe.records().find((x) => x.kind === 'bench' && x.id === id), { ms: 300000, what: 'bench' });
    const what = cmd === 'save_state' ? `${(payload.length / 1024).toFixed(0)} KB payload, ` : cmd === 'load_state' ? 'answering that payload, ' : '';
    console.log(`${cmd} through the bridge (${what}n=${r.n}): mean ${r.mean_ms.toFixed(3)} ms, median ${r.median_ms.toFixed(3)} ms, p99 ${r.p99_ms.toFixed(3)} ms`);
  }
  probe.child.kill('SIGTERM');
  await probe.exited;

  const scratch = fs.mkdtempSync(path.join(dirs.root, 'flush-'));
  console.log(`200 KB write + rename, no flush (n=${N}): ${fmt(fileWrites(scratch, false))}`);
  console.log(`200 KB write + fsync + rename + folder fsync (n=${N}): ${fmt(fileWrites(scratch, true))}`);
} finally {
  await stopX(session);
}
