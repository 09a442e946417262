// Cost of one frame body of the page in headless Chromium (fake bridge):
// median and 99th percentile per frame, in deep idle (the pet parked), with
// the pet awake and standing, busy with every particle list at its cap, and
// at play: all eight pieces of furniture animating, the ball bouncing, one
// treat flying and one landed, and the egg. Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const FRAMES = 3000;
const env = await openPage();
try {
  const { page } = env;
  const measure = (parked, busy, play = false) => page.evaluate(`(() => {
    const busy = ${busy};
    const play = ${play};
    petHome = ${parked};
    // Every piece on the floor 90 px apart, each kept in its animated state.
    const floor = plats[0];
    const kinds = ['bowl', 'cushion', 'box', 'plant', 'music', 'mirror', 'mat', 'jar'];
    if (play) kinds.forEach((k, i) => setProp(k, { x: 200 + 90 * i, y: floor.y, plat: floor, fill: 3 }));
    const animate = (now) => {
      bowl.steamUntil = now + 1000;
      cushionPoof = now + 500;
      matPoof = now + 500;
      boxHide = now + 1000;
      plant.steamUntil = music.spinUntil = jar.raidUntil = Date.now() + 1000;
      if (!ball || (ball.vy === 0 && Math.abs(ball.vx) < 5)) ball = { x: 1100, y: 60, vx: 160, vy: 0, r: 9, rot: 0 };
      if (!treatFly) treatFly = { x: 300, y: floor.y - 40, vx: 120, vy: -700, kind: 1 };
      if (!treat || now - treat.t0 > 9000) treat = { x: 1300, y: floor.y, t0: now, kind: 0 };
      if (!egg) egg = { x: 1500, y: floor.y, plat: floor, t0: now - 100000, wob: 1 };
      egg.t0 = Math.max(egg.t0, now - 140000);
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
      if (play) animate(now);
      const t0 = performance.now();
      frameBody(now);
      times.push(performance.now() - t0);
    }
    fx.length = bangs.length = hearts.length = ripples.length = zzzs.length = crumbs.length = gravRings.length = 0;
    if (play) {
      kinds.forEach((k) => setProp(k, null));
      ball = treat = treatFly = egg = null;
      boxHide = 0;
    }
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  await measure(false, false); // warm-up: the compiler's first passes are not counted
  for (const [name, parked, busy, play] of [['deep idle', true, false], ['the pet awake', false, false],
    ['busy, lists at their caps', false, true], ['at play: furniture, ball, treats and egg', false, false, true]]) {
    const r = await measure(parked, busy, play);
    console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  }
  console.log('(the page clock is coarse in Chromium; the mean is the figure to read for cheap frames)');
} finally {
  await env.close();
}
