// Cost of one frame body of the page in headless Chromium (fake bridge):
// median and 99th percentile per frame, in deep idle (the pet parked), with
// the pet awake and standing, and busy with every particle list at its cap;
// then with the ranch, the nursery and the pet's card open. Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const FRAMES = 3000;
const env = await openPage();
try {
  const { page } = env;
  const measure = (parked, busy, setup = '') => page.evaluate(`(() => {
    const busy = ${busy};
    petHome = ${parked};
    ${setup}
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
      const t0 = performance.now();
      frameBody(now);
      times.push(performance.now() - t0);
    }
    fx.length = bangs.length = hearts.length = ripples.length = zzzs.length = crumbs.length = gravRings.length = 0;
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  await measure(false, false); // warm-up: the compiler's first passes are not counted
  for (const [name, parked, busy] of [['deep idle', true, false], ['the pet awake', false, false],
    ['busy, lists at their caps', false, true]]) {
    const r = await measure(parked, busy);
    console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  }
  // The panels: twelve owned species animating in their rooms, eight babies
  // bouncing in their cribs, the pet's status card with its live sprite.
  const panels = [
    ['the ranch open, 12 rooms', `owned = SPECIES.slice(0, 12).map((s) => s.id); toggleRanch(true);`],
    ['the nursery, 8 cribs', `toggleRanch(false); for (let k = 0; k < 8; k++) {
      SPECIES.push({ id: 'hyb' + k, name: 'Babe' + k, r: k % 3, shape: 'round', pal: SPECIES[k].pal, top: [], bornAt: Date.now() });
      slotPh.push(0); owned.push('hyb' + k); } toggleNursery(true);`],
    ["the pet's card", `toggleNursery(false); openCard('pet');`],
  ];
  for (const [name, setup] of panels) {
    await measure(false, false, setup);
    const r = await measure(false, false);
    console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  }
  console.log('(the page clock is coarse in Chromium; the mean is the figure to read for cheap frames)');
} finally {
  await env.close();
}
