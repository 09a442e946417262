// The real page in Chromium: what the pet wears and carries lands where it
// should on the canvas (the umbrella beside the head, the buff icons above
// it, the tuck-in blanket under the pointer), with a screenshot to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';

let env;
before(async () => { env = await openPage({ width: 800, height: 400, answers: { get_monitors: [[0, 0, 800, 400]] } }); });
after(async () => { await env.close(); });

// Bounding box [x0, y0, x1, y1] of the opaque canvas pixels of one colour, or
// null when there are none.
function colourBox(page, rgb) {
  return page.evaluate((want) => {
    const d = document.getElementById('c').getContext('2d').getImageData(0, 0, 800, 400).data;
    let box = null;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] < 200 || want.some((v, k) => Math.abs(d[i + k] - v) > 10)) continue;
      const x = (i / 4) % 800;
      const y = Math.floor(i / 4 / 800);
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
    }
    return box;
  }, rgb);
}

test('umbrella beside the head, buff icons above it, blanket under the pointer', async () => {
  const { page } = env;
  await page.waitForFunction(() => window.__calls.some((c) => c.cmd === 'set_clickable'));
  await page.evaluate(`petHome = false; petX = 400; petY = floorAt(400); wxRainy = () => true;
    hyperUntil = performance.now() + 60000; noSleepUntil = Date.now() + 300000;
    blanketX = 150; blanketY = 200; blanketUntil = performance.now() + 9000`);
  await page.waitForTimeout(200);
  const file = path.join(os.tmpdir(), 'glimmora-page-pet-props.png');
  await page.screenshot({ path: file, omitBackground: true });
  console.log('screenshot: ' + file);
  const [x, y, top] = await page.evaluate('[petX, petY, petY - SH * petSY]');
  const umbrella = await colourBox(page, [0xe0, 0x5a, 0x6e]);
  const chili = await colourBox(page, [0xe0, 0x3a, 0x2a]);
  const coffee = await colourBox(page, [0xf3, 0xe6, 0xcd]);
  const blanket = await colourBox(page, [0xf0, 0xa0, 0xc0]);
  // The canopy is held up at the height of the head, right of the middle.
  assert.ok(umbrella && umbrella[0] > x && umbrella[1] < top + 4 && umbrella[3] < (top + y) / 2, `umbrella beside the head: ${umbrella}`);
  assert.ok(chili && chili[2] < x && chili[3] < top, `chili above the head, left: ${chili}`);
  assert.ok(coffee && coffee[0] > x && coffee[3] < top, `coffee above the head, right: ${coffee}`);
  assert.ok(blanket && Math.abs((blanket[0] + blanket[2]) / 2 - 150) <= 2 && Math.abs((blanket[1] + blanket[3]) / 2 - 200) <= 3,
    `blanket centred on its point: ${blanket}`);
  // Parked: the icons go with the pet; the blanket stays until it ends.
  await page.evaluate('petHome = true; wxRainy = () => false');
  await page.waitForTimeout(200);
  assert.equal(await colourBox(page, [0xe0, 0x3a, 0x2a]), null, 'no chili icon while parked');
  assert.deepEqual(env.errors, []);
});
