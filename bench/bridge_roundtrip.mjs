// Round-trip time of one bridge call (get_monitors) through the real shell
// and bridge: median and 99th percentile of 1,000 calls, measured in the
// probe page. Prints figures only.
import { startX, stopX, launchProbe, waitFor } from '../tests/e2e/lib/xsession.mjs';

const session = await startX();
try {
  const probe = launchProbe(session);
  await probe.ready();
  const id = probe.step({ kind: 'bench', cmd: 'get_monitors', args: {}, n: 1000 });
  const r = await waitFor(() => probe.records().find((x) => x.kind === 'bench' && x.id === id), { ms: 120000, what: 'bench' });
  console.log(`bridge round trip (${r.cmd}, n=${r.n}): mean ${r.mean_ms.toFixed(3)} ms, median ${r.median_ms.toFixed(3)} ms, p99 ${r.p99_ms.toFixed(3)} ms`);
  probe.child.kill('SIGTERM');
  await probe.exited;
} finally {
  await stopX(session);
}
