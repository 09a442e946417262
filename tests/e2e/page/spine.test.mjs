// The real page in Chromium with a fake bridge: document, start-up, events
// and the frame loop drawing the effect layers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';

let env;
const MONITORS = [[0, 0, 1280, 680]];
before(async () => { env = await openPage({ answers: { get_monitors: MONITORS } }); });
after(async () => { await env.close(); });

test('the document, its style and the start-up calls', async () => {
  const { page } = env;
  assert.equal(await page.title(), 'Glimmora');
  const ids = await page.evaluate(() => [...document.body.children].map((e) => e.id + '>' + [...e.children].map((c) => c.id).join('')));
  // The world canvas alone: the panels are drawn into it, with their frames.
  assert.deepEqual(ids, ['c>']);
  const style = await page.evaluate(() => {
    document.body.style.background = 'red';
    return { body: getComputedStyle(document.body).backgroundColor, canvas: getComputedStyle(document.getElementById('c')).imageRendering };
  });
  assert.deepEqual(style, { body: 'rgba(0, 0, 0, 0)', canvas: 'pixelated' });
  await page.waitForFunction(() => window.__calls.filter((c) => c.cmd === 'set_clickable').length >= 3);
  const cmds = await page.evaluate(() => window.__calls.map((c) => c.cmd));
  assert.equal(cmds[0], 'get_monitors');
  assert.ok(!cmds.includes('log_crash'), 'no crash line at start: ' + JSON.stringify(await page.evaluate(() => window.__calls)));
  assert.deepEqual(env.errors, []);
  assert.equal(await page.evaluate('monPlats[0].y'), 680, 'floors from get_monitors');
});

test('events reach the page through the bridge', async () => {
  const { page } = env;
  await page.evaluate(() => {
    window.__emit('cursor', [200, 300]);
    window.__emit('focus', ['Some Video', 'mpv']);
    window.__emit('platforms', [[100, 400, 300]]);
  });
  assert.deepEqual(await page.evaluate('[curX, curY, focusKind(), plats.length]'), [200, 300, 'media', 2]);
});

test('the frame loop draws the effect layers; a screenshot for a person to look at', async () => {
  const { page } = env;
  await page.evaluate(`petHome = false;
    for (let i = 0; i < 40; i++) fx.push({ x: 100 + i * 6, y: 100, vx: 0, vy: 0, life: 1, c: '#ff00ff' });
    crumbs.push({ x: 400, y: 100, vy: 0, life: 1, floor: 600 });
    fx.push({ x: 60, y: 60, vx: 0, vy: 0, life: 1, spr: 'star5' }, { x: 80, y: 60, vx: 0, vy: 0, life: 1, spr: 'ember' });
    ripples.push({ x: 120, y: 180, r: 20, life: 1 }); gravRings.push({ x: 220, y: 160, r: 30, life: 1 });
    zzzs.push({ x: 300, y: 150, life: 1 }); hearts.push({ x: 360, y: 160, life: 1 });
    bangs.push({ x: 40, y: 150, life: 1, t: 'hey!' }, { x: 100, y: 150, life: 1, t: '♪' })`);
  const file = path.join(os.tmpdir(), 'glimmora-page-effects.png');
  const buf = await page.screenshot({ path: file, omitBackground: true });
  console.log('screenshot: ' + file);
  assert.ok(buf.length > 0);
  // The squares are on the canvas: read them back from it.
  const px = await page.evaluate(() => {
    const d = document.getElementById('c').getContext('2d').getImageData(0, 0, 400, 200).data;
    let magenta = 0;
    let pink = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] > 200 && d[i + 3] > 100) magenta++;
      if (d[i] > 240 && Math.abs(d[i + 1] - 143) < 12 && Math.abs(d[i + 2] - 184) < 12 && d[i + 3] > 100) pink++;
    }
    return { magenta, pink };
  });
  assert.ok(px.magenta > 0, 'effect squares drawn');
  assert.ok(px.pink > 0, 'the heart doodad drawn');
  // The particles run out: the canvas is cleared again by the frame body.
  await page.waitForFunction(`[fx, crumbs, ripples, gravRings, zzzs, hearts, bangs].every((l) => l.length === 0)`, null,
    { timeout: 10000 });
  await page.waitForTimeout(100);
  const left = await page.evaluate(() => {
    const d = document.getElementById('c').getContext('2d').getImageData(0, 0, 400, 200).data;
    return d.some((v, i) => i % 4 === 3 && v > 0);
  });
  assert.equal(left, false, 'nothing left on the canvas after the particles ended');
  assert.deepEqual(env.errors, []);
});
