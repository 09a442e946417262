// How long photo mode's snapshot blocks the page, in headless Chromium (fake
// bridge) at 1920 x 1080 and 3840 x 2160: the synchronous part of takePhoto
// (the PNG encoding of the main canvas and the save request handed to the
// bridge), on a frame drawn with the HUD hidden, once with the pet alone on
// the floor and once with every particle list at its cap. The bridge's own
// copy of the request is left out (the fake one copies it through JSON,
// which the real one does not). Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const RUNS = 15;

for (const [width, height] of [[1920, 1080], [3840, 2160]]) {
  const env = await openPage({ width, height, answers: { load_state: '{"ver":2,"seen":true,"petHome":false}' } });
  try {
    const { page } = env;
    await page.waitForFunction('saveReady === true');
    const run = (busy) => page.evaluate(`(async () => {
      invokeAsync = () => Promise.resolve('/photos/x.png');
      popText = () => {};
      for (const k of Object.keys(sfx)) sfx[k] = () => {};
      petHome = false;
      const fill = () => {
        while (fx.length < 80) fx.push({ x: Math.random() * winW, y: Math.random() * winH, vx: 20, vy: -20, life: 1, c: '#ffd75e' });
        while (bangs.length < 90) bangs.push({ x: Math.random() * winW, y: 300, life: 1, t: 'HEY!' });
        while (hearts.length < 50) hearts.push({ x: Math.random() * winW, y: 300, life: 1 });
        while (ripples.length < 70) ripples.push({ x: Math.random() * winW, y: 500, r: 0, life: 1 });
      };
      const times = [];
      for (let i = 0; i < ${RUNS}; i++) {
        if (${busy}) fill();
        photoMode();
        clearTimeout(photoTimer);
        frameBody(performance.now());
        const t0 = performance.now();
        const saving = takePhoto();
        times.push(performance.now() - t0);
        await saving;
        await new Promise((r) => setTimeout(r, 50));
      }
      fx.length = bangs.length = hearts.length = ripples.length = 0;
      times.sort((a, b) => a - b);
      return { w: cv.width, h: cv.height, median: times[times.length >> 1], max: times[times.length - 1] };
    })()`);
    await run(false); // warm-up
    for (const [name, busy] of [['the pet alone', false], ['the lists at their caps', true]]) {
      const r = await run(busy);
      console.log(`photo snapshot ${r.w} x ${r.h}, ${name} (n=${RUNS}): median ${r.median.toFixed(1)} ms, max ${r.max.toFixed(1)} ms`);
    }
  } finally {
    await env.close();
  }
}
