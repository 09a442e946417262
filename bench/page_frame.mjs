// Cost of one frame body of the page in headless Chromium (fake bridge):
// median and 99th percentile per frame, in deep idle (the pet parked), with
// the pet awake and standing, busy with every particle list at its cap, and
// with three companions awake beside the pet, flourishing without a break,
// the lists at their caps. Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const FRAMES = 3000;
const env = await openPage();
try {
  const { page } = env;
  const measure = (parked, busy, moraCount = 0) => page.evaluate(`(() => {
    const busy = ${busy};
    petHome = ${parked};
    // Companions with a flourish each (a ring, a drift and a rain of
    // particles), kept flourishing.
    moras.length = 0;
    for (const id of ['prism', 'shade', 'gold'].slice(0, ${moraCount})) {
      if (!owned.includes(id)) owned.push(id);
      spawnMora(speciesIndexOf(id));
    }
    const flourish = (now) => {
      for (const p of moras) if (!p.sigT && !p.fly) { p.sigT = now + 900; p.sigId = SPECIES[p.sp].sig; p.sigDid = 0; }
    };
    const fill = () => {
      while (fx.length < 80) fx.push({ x: Math.random() * winW, y: Math.random() * winH, vx: 20, vy: -20, life: 1, c: '#ffd75e' });
      while (bangs.length < 90) bangs.push({ x: 200, y: 300, life: 1, t: 'HEY!' });
      while (hearts.length < 50) hearts.push({ x: 300, y: 300, life: 1 });
      while (ripples.length < 70) ripples.push({ x: 400, y: 500, r: 0, life: 1 });
      while (zzzs.length < 20) zzzs.push({ x: 500, y: 400, life: 1 });
      while (crumbs.length < 30) crumbs.push({ x: 600, y: 100, vy: 0, life: 1, floor: 700 });
      while (gravRings.length < 10) gravRings.push({ x: 700, y: 500, r: 60, life: 1 });
    };
    const times = [];
    let now = performance.now();
    for (let i = 0; i < ${FRAMES}; i++) {
      if (busy) fill();
      now += 16.7;
      flourish(now);
      const t0 = performance.now();
      frameBody(now);
      times.push(performance.now() - t0);
    }
    fx.length = bangs.length = hearts.length = ripples.length = zzzs.length = crumbs.length = gravRings.length = 0;
    moras.length = 0;
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  await measure(false, false); // warm-up: the compiler's first passes are not counted
  for (const [name, parked, busy, n] of [['deep idle', true, false, 0], ['the pet awake', false, false, 0],
    ['busy, lists at their caps', false, true, 0],
    ['three companions awake and flourishing, lists at their caps', false, true, 3]]) {
    const r = await measure(parked, busy, n);
    console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  }
  console.log('(the page clock is coarse in Chromium; the mean is the figure to read for cheap frames)');
} finally {
  await env.close();
}
