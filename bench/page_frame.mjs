// Cost of one frame body of the page in headless Chromium (fake bridge):
// median and 99th percentile per frame, in deep idle (the pet parked), with
// the pet awake and standing, and busy with every particle list at its cap. Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const FRAMES = 3000;
const env = await openPage();
try {
  const { page } = env;
  const measure = (parked, busy, setup = '', teardown = '') => page.evaluate(`(() => {
    const busy = ${busy};
    petHome = ${parked};
    ${setup};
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
    ${teardown};
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  await measure(false, false); // warm-up: the compiler's first passes are not counted
  for (const [name, parked, busy, setup, teardown] of [['deep idle', true, false], ['the pet awake', false, false],
    ['busy, lists at their caps', false, true],
    // The HUD: the menu unfolded with the toy strip, the settings panel, the pomodoro arc.
    ['the pet awake, menu and toy strip open', false, false, 'fabOpen = toyboxOpen = true', 'fabOpen = toyboxOpen = false'],
    ['the pet awake, settings panel open', false, false, 'settingsOpen = true', 'settingsOpen = false'],
    ['the pet awake, pomodoro arc', false, false, "pomo = true; pomoPhase = 'focus'; pomoLen = 1500000; pomoUntil = Date.now() + 600000",
      'pomo = false']]) {
    const r = await measure(parked, busy, setup, teardown);
    console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  }
  console.log('(the page clock is coarse in Chromium; the mean is the figure to read for cheap frames)');
} finally {
  await env.close();
}
