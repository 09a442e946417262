// Texts and icons at the edges of a display, in Chromium with a fake bridge
// and a fake clock, read from the drawn pixels: the sleep letters over the
// menu circle and the wake line under it on several display layouts, and the
// glim icon on the ranch's PULL button, one pull and ten. Each scene is saved
// as a screenshot for a person to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';

const SHOTS = path.join(os.tmpdir(), 'glimmora-edge-shots');
let env;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  env = await openPage({ answers: { get_monitors: [[0, 0, 1280, 720]], load_state: '{"glim": 1000}' },
    clock: Date.UTC(2026, 5, 1, 12) });
  for (let i = 0; i < 50 && !(await env.page.evaluate('saveReady')); i++) await env.page.clock.runFor(100);
  assert.equal(await env.page.evaluate('saveReady'), true, 'the profile loaded');
});
after(async () => { await env.close(); });

// Per colour (#rrggbb), the count and bounding box {n, x0, y0, x1, y1}
// (inclusive) of its mostly opaque pixels in box [x, y, w, h] of canvas id;
// `cols` adds the sorted columns holding it.
function readColours(id, box, colours) {
  return env.page.evaluate(([id, [bx, by, bw, bh], colours]) => {
    // A panel draws into the world canvas at its spot, inside its frame.
    const panel = { rc: 'ranch', nc: 'nursery', kc: 'card' }[id];
    const [ox, oy] = panel ? panelSpot[panel].map((v) => v + PANEL_FRAME) : [0, 0];
    const d = document.getElementById('c').getContext('2d').getImageData(bx + ox, by + oy, bw, bh).data;
    const rgb = colours.map((c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16)));
    const out = colours.map(() => ({ n: 0, x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity, cols: new Set() }));
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] <= 120) continue;
      const k = rgb.findIndex((c) => c.every((v, j) => Math.abs(d[i + j] - v) <= 8));
      if (k < 0) continue;
      const x = bx + ((i / 4) % bw);
      const y = by + Math.floor(i / 4 / bw);
      const o = out[k];
      o.n++;
      o.x0 = Math.min(o.x0, x); o.y0 = Math.min(o.y0, y); o.x1 = Math.max(o.x1, x); o.y1 = Math.max(o.y1, y);
      o.cols.add(x);
    }
    return out.map((o) => ({ ...o, cols: [...o.cols].sort((a, b) => a - b) }));
  }, [id, box, colours]);
}

const Z_INK = ['#5c86c9', '#8aa8d9'];
const WAKE_INK = ['#fff6e8', '#5c4632'];
// Set pixels of the font's "Z".
const Z_PIXELS = 15;

// [layout, work areas, saved menu spot (null: the default), left x of the wake line]
const LAYOUTS = [
  // Fits: the line stays where it always was.
  ['one display', [[0, 0, 1280, 720]], null, 1115],
  ['a lower display on the right', [[0, 0, 640, 720], [640, 200, 640, 520]], null, 1115],
  ['a panel along the right side', [[0, 0, 1240, 720]], null, 1075],
  ['the left of two displays, the right one lower', [[0, 0, 800, 720], [800, 100, 480, 620]], [772, 28], 635],
];

test('the sleep letters and the wake line stay whole inside the work area under the menu circle', async () => {
  const { page } = env;
  for (const [name, areas, spot, wakeLeft] of LAYOUTS) {
    const [fx, fy, area] = await page.evaluate(([areas, spot]) => {
      applyMonitorPlatforms(areas);
      seen = true; petHome = true; fabOpen = false; settingsOpen = false; hintUntil = 0; hintDrip = 1e12;
      awayReport = null; curX = curY = -9999;
      [fabX, fabY] = spot || [null, null];
      const [x, y] = fabPos();
      return [x, y, usableRectAt(x, y)];
    }, [areas, spot]);
    const inside = (o) => o.n > 0 && o.x0 >= area.left && o.x1 < area.right && o.y0 >= area.top && o.y1 < area.bottom;
    // The parked pet's page may draw every fourth display frame only.
    await page.clock.runFor(300);
    // One bob of the letters (2.1 s) in 70 ms steps.
    let top = Infinity;
    for (let k = 0; k < 32; k++) {
      await page.clock.runFor(70);
      const zs = await readColours('c', [fx, fy - 40, 30, 30], Z_INK);
      const [ink, shadow] = await readColours('c', [0, fy + 26, 1280, 16], WAKE_INK);
      const at = `${name}, step ${k}`;
      // The lower letter crosses the circle's "+" and is read for its place only.
      assert.ok(inside(zs[0]) && inside(zs[1]), `${at}: both Zs inside ${JSON.stringify([area, ...zs])}`);
      assert.equal(zs[1].n, Z_PIXELS, `${at}: the upper Z whole`);
      assert.ok(inside(ink) && inside(shadow), `${at}: the wake line ${[ink.x0, shadow.x1]} inside`);
      assert.equal(ink.x0, wakeLeft, `${at}: where the wake line starts`);
      if (zs[1].y0 < top) {
        top = zs[1].y0;
        const clip = { x: Math.max(0, fx - 180), y: Math.max(0, fy - 40), width: 210, height: 90 };
        await page.screenshot({ path: path.join(SHOTS, name.replace(/\W+/g, '-') + '.png'), clip, omitBackground: true });
      }
    }
    // The upper letter rose as far as the top of the area at least once.
    assert.equal(top, area.top, `${name}: the upper Z reached the top`);
  }
});

test('the glim icon on the PULL button covers no label: beside the single price, left out beside the ten pulls\' longer one', async () => {
  const { page } = env;
  for (const armed of [false, true]) {
    const [px, py, pw, ph] = await page.evaluate(`petHome = false; pull10 = ${armed}; glim = 1000; toggleRanch(true); PULL_R`);
    await page.clock.runFor(200);
    const [rx, ry, rw, rh] = await page.evaluate("panelRect('ranch')");
    await page.screenshot({ path: path.join(SHOTS, armed ? 'ranch-pull10.png' : 'ranch-pull.png'), clip: { x: rx, y: ry, width: rw, height: rh } });
    const [icon, ink] = await readColours('rc', [px, py, pw, ph], ['#8fe8c0', '#10231a']);
    const at = armed ? 'x10' : 'x1';
    assert.deepEqual(icon.cols.filter((x) => ink.cols.includes(x)), [], `${at}: no column holds both the icon and a label`);
    if (armed) {
      assert.equal(icon.n, 0, `${at}: no icon`);
      continue;
    }
    assert.ok(icon.n > 80, `${at}: the icon is drawn (${icon.n} px)`);
    const price = ink.cols.find((x) => x > icon.x1);
    assert.equal(price - icon.x1, 2, `${at}: one blank column between the icon and the price`);
    assert.ok(ink.cols.some((x) => x < icon.x0), `${at}: the PULL label left of the icon`);
  }
});
