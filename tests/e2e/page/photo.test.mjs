// The album, the share card and the weather props in Chromium with a fake
// bridge and a fake clock: each drawn on the real canvases, checked by their
// colours and saved as pictures for a person to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';
import { bandsPng } from '../lib/png_file.mjs';

const SHOTS = path.join(os.tmpdir(), 'glimmora-photo-shots');
let env;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  env = await openPage({
    answers: {
      get_monitors: [[0, 0, 1280, 720]], load_state: '{"ver":2,"seen":true,"petHome":false}',
      list_photos: ['selfie_1.png', 'glimmora_1.png', 'share_1.png'],
      load_photo: bandsPng(160, 90, [[200, 60, 60], [60, 200, 60], [60, 60, 200]]).toString('base64'), save_png: '/photos/x.png',
    },
    clock: Date.UTC(2026, 5, 1, 12),
  });
  await env.page.clock.pauseAt(await env.page.evaluate('Date.now()') + 1000);
  for (let i = 0; i < 50 && !(await env.page.evaluate('saveReady')); i++) await env.page.clock.runFor(100);
  assert.equal(await env.page.evaluate('saveReady'), true, 'the profile loaded');
  await env.page.evaluate('for (const k of Object.keys(sfx)) sfx[k] = () => {}');
});
after(async () => { await env.close(); });

const hex = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));

// Pixels of colour rgb (within 8 per channel, mostly opaque) in box [x, y, w, h] of canvas id (the
// world's "c" holds the panels and the full-window layer too).
async function pixels(id, box, rgb) {
  return env.page.evaluate(([cid, b, c]) => {
    const d = document.getElementById(cid).getContext('2d').getImageData(b[0], b[1], b[2], b[3]).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] > 120 && Math.abs(d[i] - c[0]) <= 8 && Math.abs(d[i + 1] - c[1]) <= 8 && Math.abs(d[i + 2] - c[2]) <= 8) n++;
    }
    return n;
  }, [id, box, typeof rgb === 'string' ? hex(rgb) : rgb]);
}

async function shot(name, clip) {
  await env.page.clock.runFor(120);
  const file = path.join(SHOTS, name + '.png');
  await env.page.screenshot({ path: file, omitBackground: true, clip });
  console.log('screenshot: ' + file);
}

test('the album: 3/3 on the share card, SURE? on its DELETE, PHOTO LOAD FAILED with its retry', async () => {
  assert.equal(await env.page.evaluate('openAlbum()'), true);
  // Each photo decodes before the next frame.
  for (let i = 0; i < 10; i++) await env.page.clock.runFor(50);
  assert.deepEqual(await env.page.evaluate('[albumShownName(), albumList.length, Object.keys(albumImgs).length]'),
    ['share_1.png', 3, 3]);
  const [bx, by, bw, bh] = await env.page.evaluate('albumRect()');
  await shot('album', { x: 0, y: 0, width: 1280, height: 720 });
  assert.equal(await env.page.evaluate('infoShown'), true);
  // The 160 x 90 photo fills the 660 x 371 area in its three bands.
  assert.ok(await pixels('c', [bx, by + 100, bw / 3 - 4, 100], [200, 60, 60]) > 15000, 'red band');
  assert.ok(await pixels('c', [bx + bw * 2 / 3 + 4, by + 100, bw / 3 - 4, 100], [60, 60, 200]) > 15000, 'blue band');
  assert.ok(await pixels('c', [bx + bw / 2 - 20, by + bh + 14, 40, 12], '#5c4632') > 20, 'the page text');

  await env.page.evaluate(`albumClick(${bx + bw - 30}, ${by + bh + 32})`);
  await shot('album-sure', { x: bx - 10, y: by + bh - 10, width: bw + 20, height: 60 });
  assert.ok(await pixels('c', [bx + bw - 76, by + bh + 26, 64, 12], '#e05a6e') > 20, 'SURE? in red');

  await env.page.evaluate('albumImgs[albumShownName()] = "failed"');
  await shot('album-load-failed', { x: bx - 10, y: by - 40, width: bw + 20, height: bh + 100 });
  assert.ok(await pixels('c', [bx, by + bh / 2 - 12, bw, 12], '#e05a6e') > 100, 'PHOTO LOAD FAILED');
  assert.ok(await pixels('c', [bx, by + bh / 2 + 6, bw, 12], '#b09a78') > 100, 'CLICK TO RETRY');
  await env.page.evaluate(`albumClick(${bx + 20}, ${by + 50})`);
  for (let i = 0; i < 4; i++) await env.page.clock.runFor(50);
  assert.ok(await pixels('c', [bx, by + 100, bw / 3 - 4, 100], [200, 60, 60]) > 15000, 'retried and shown');
  await env.page.evaluate('onKey({ key: "Escape" })');
  await env.page.clock.runFor(60);
  assert.equal(await env.page.evaluate('infoShown'), false);
});

test('the share card PNG', async () => {
  await env.page.evaluate(`owned = SPECIES.filter((s) => !s.id.startsWith('hyb')).slice(0, 10).map((s) => s.id);
    active = speciesIndexOf(owned[3]); shinyOwned = { [owned[3]]: true }; accEquip = { [owned[3]]: 'crown' };
    glim = 4321; stats.pulls = 12; stats.breeds = 3; stats.plays = 40`);
  assert.equal(await env.page.evaluate('shareCard()'), true);
  const data = await env.page.evaluate('window.__calls.filter((c) => c.cmd === "save_png").pop().args');
  assert.match(data.name, /^share_\d{13}$/);
  const file = path.join(SHOTS, 'share-card.png');
  fs.writeFileSync(file, Buffer.from(data.data, 'base64'));
  console.log('share card: ' + file);
  const png = fs.readFileSync(file);
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [800, 450]);
  assert.equal(await env.page.evaluate('window.__calls.filter((c) => c.cmd === "open_photos").length'), 1);
});

test('the umbrella in rain and the snowflake glint at a fixed clock', async () => {
  await env.page.evaluate(`petHome = false; petX = 640; petY = floorAt(640); petVX = petVY = 0; flying = false;
    bangs.length = hearts.length = 0; chooserStep = () => {}; wxCode = 61; wxAt = Date.now()`);
  const box = { x: 560, y: 520, width: 160, height: 200 };
  await shot('umbrella', box);
  assert.ok(await pixels('c', [560, 520, 160, 200], '#e05a6e') > 60, 'the umbrella canopy');
  await env.page.evaluate('wxCode = 3');
  await shot('no-umbrella', box);
  assert.ok(await pixels('c', [560, 520, 160, 200], '#e05a6e') < 10, 'clear weather: no umbrella');
  // Snow: the glint shows in the first 80 ms of every 2.2 s.
  await env.page.evaluate('wxCode = 71');
  const now = await env.page.evaluate('performance.now()');
  await env.page.clock.runFor(2200 - (now % 2200) + 30);
  const file = path.join(SHOTS, 'snow-glint.png');
  await env.page.screenshot({ path: file, omitBackground: true, clip: box });
  console.log('screenshot: ' + file);
  assert.ok(await pixels('c', [560, 520, 160, 200], '#e8f4ff') > 8, 'the flake above the head');
  await env.page.clock.runFor(300);
  assert.equal(await pixels('c', [560, 520, 160, 200], '#e8f4ff'), 0, 'gone after its 80 ms');
  assert.deepEqual(env.errors, []);
});
