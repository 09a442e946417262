// The real page in Chromium: what the pet wears and carries lands where it
// should on the canvas (the umbrella beside the head, the buff icons above
// it, the tuck-in blanket under the pointer), with a screenshot to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';

let env;
// A loaded (empty) profile: a failed load would put the not-saving notice,
// whose paper is the coffee icon's colour, at the top of the canvas.
before(async () => {
  env = await openPage({ width: 800, height: 400, answers: { get_monitors: [[0, 0, 800, 400]], load_state: '{}' } });
});
after(async () => { await env.close(); });

// Bounding boxes [x0, y0, x1, y1] of the opaque canvas pixels of each colour
// (null for one with none), read with the pet's frame values in one go: the
// pet lives on between two evaluations, so a box and a position read apart
// may come from different frames.
function colourBoxes(page, colours) {
  return page.evaluate((wants) => {
    const d = document.getElementById('c').getContext('2d').getImageData(0, 0, 800, 400).data;
    const boxes = wants.map(() => null);
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] < 200) continue;
      const x = (i / 4) % 800;
      const y = Math.floor(i / 4 / 800);
      wants.forEach((want, n) => {
        if (want.some((v, k) => Math.abs(d[i + k] - v) > 10)) return;
        const b = boxes[n];
        boxes[n] = b ? [Math.min(b[0], x), Math.min(b[1], y), Math.max(b[2], x), Math.max(b[3], y)] : [x, y, x, y];
      });
    }
    return { boxes, pet: [petX, petY, petY - SH * petSY] };
  }, colours);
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
  const CHILI = [0xe0, 0x3a, 0x2a];
  const { boxes, pet } = await colourBoxes(page, [[0xe0, 0x5a, 0x6e], CHILI, [0xf3, 0xe6, 0xcd], [0xf0, 0xa0, 0xc0]]);
  const [umbrella, chili, coffee, blanket] = boxes;
  const [x, y, top] = pet;
  // The canopy is held up at the height of the head, right of the middle.
  assert.ok(umbrella && umbrella[0] > x && umbrella[1] < top + 4 && umbrella[3] < (top + y) / 2, `umbrella beside the head: ${umbrella}`);
  assert.ok(chili && chili[2] < x && chili[3] < top, `chili above the head, left: ${chili}`);
  assert.ok(coffee && coffee[0] > x && coffee[3] < top, `coffee above the head, right: ${coffee}`);
  assert.ok(blanket && Math.abs((blanket[0] + blanket[2]) / 2 - 150) <= 2 && Math.abs((blanket[1] + blanket[3]) / 2 - 200) <= 3,
    `blanket centred on its point: ${blanket}`);
  // Parked: the icons go with the pet; the blanket stays until it ends.
  await page.evaluate('petHome = true; wxRainy = () => false');
  await page.waitForTimeout(200);
  assert.equal((await colourBoxes(page, [CHILI])).boxes[0], null, 'no chili icon while parked');
  assert.deepEqual(env.errors, []);
});
