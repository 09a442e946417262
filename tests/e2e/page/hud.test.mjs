// The HUD and the settings panel in Chromium with a fake bridge and a fake
// clock: each state drawn on the real canvas, checked by its colours and
// saved as a screenshot for a person to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';

const SHOTS = path.join(os.tmpdir(), 'glimmora-hud-shots');
let env;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  env = await openPage({ answers: { get_monitors: [[0, 0, 1280, 720]], load_state: '{}' }, clock: Date.UTC(2026, 5, 1, 12) });
  // The fake clock holds the page's own timers and frames: move it on until the load is in.
  for (let i = 0; i < 50 && !(await env.page.evaluate('saveReady')); i++) await env.page.clock.runFor(100);
  assert.equal(await env.page.evaluate('saveReady'), true, 'the profile loaded');
});
after(async () => { await env.close(); });

const hex = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));

// Pixels of colour c (within 8 per channel, mostly opaque) in box [x, y, w, h]
// of the visible canvas.
async function pixels(box, c) {
  return env.page.evaluate(([b, rgb]) => {
    const d = document.getElementById('c').getContext('2d').getImageData(b[0], b[1], b[2], b[3]).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] > 120 && Math.abs(d[i] - rgb[0]) <= 8 && Math.abs(d[i + 1] - rgb[1]) <= 8 && Math.abs(d[i + 2] - rgb[2]) <= 8) n++;
    }
    return n;
  }, [box, hex(c)]);
}

// Puts the page into a state, lets a few frames draw it and saves a picture.
async function shot(name, setup, clip) {
  await env.page.evaluate(setup);
  await env.page.clock.runFor(120);
  const file = path.join(SHOTS, name + '.png');
  await env.page.screenshot({ path: file, omitBackground: true, clip });
  console.log('screenshot: ' + file);
}

// Back to a plain desktop: pet out, nothing open or held, no first-run lines.
const RESET = `seen = true; petHome = false; fabOpen = false; toyboxOpen = false; fabX = fabY = null; held = false;
  propHeld = null; ballHeld = false; moraHeld = null; treatAim = false; settingsOpen = false; awayReport = null;
  hintUntil = 0; hintText = ''; hintDrip = 1e12; pomo = false; ball = null; bowl = null; mat = null; curX = curY = -9999;
  newVer = ''; resetArm = 0; setScroll = 0; petX = 640; petY = floorAt(640); petVX = petVY = 0; flying = false;`;
const TOP_RIGHT = { x: 780, y: 0, width: 500, height: 340 };
const TOP_MID = { x: 440, y: 0, width: 400, height: 160 };

test('the menu circle, its glim chip and the home badge', async () => {
  await shot('circle-chip', RESET + 'glim = 1234', TOP_RIGHT);
  assert.ok(await pixels([1180, 0, 100, 60], '#f3e6cd') > 300, 'disc and chip');
  await shot('home-badge', RESET + 'petHome = true', TOP_RIGHT);
  assert.ok(await pixels([1250, 0, 30, 20], '#5c86c9') > 0, 'a sleep letter');
  assert.ok(await pixels([1100, 50, 180, 20], '#fff6e8') > 40, 'the wake line');
});

test('the menu unfolded down and up, and the toy strip', async () => {
  await shot('menu-down', RESET + 'fabOpen = true; petHome = true; curX = 1252; curY = 110', TOP_RIGHT);
  assert.ok(await pixels([1235, 54, 34, 34], '#ffe9b0') > 500, 'recall lit while parked');
  await shot('menu-up', RESET + 'fabOpen = true; fabX = 1000; fabY = 690; treatAim = true',
    { x: 800, y: 400, width: 400, height: 320 });
  assert.ok(await pixels([983, 588, 34, 34], '#ffe9b0') > 500, 'snack lit while aiming, first above the circle');
  await shot('toy-strip', RESET + "fabOpen = true; toyboxOpen = true; ball = newBall(); bowl = spawnProp('bowl')",
    { x: 880, y: 0, width: 400, height: 300 });
  const [sx, sy] = await env.page.evaluate('toyboxStripRect()');
  assert.ok(await pixels([sx, sy, 36, 34], '#ffe9b0') > 300, 'the ball slot marked out');
  assert.ok(await pixels([sx + 36, sy, 36, 34], '#ffe9b0') > 300, 'the bowl slot marked out');
  assert.ok(await pixels([sx + 72, sy, 36, 34], '#ffe9b0') < 50, 'the cushion slot not');
});

test('the HOME slot: unlit, SEND HOME lit, PUT AWAY', async () => {
  await shot('slot-unlit', RESET + 'held = true; curX = 640; curY = 53', TOP_MID);
  assert.ok(await pixels([574, 6, 132, 42], '#f3e6cd') > 2000);
  assert.equal(await pixels([574, 6, 132, 42], '#cfe8b8'), 0, 'just below the reach: not lit');
  await shot('slot-send-home', RESET + 'held = true; curX = 640; curY = 50', TOP_MID);
  assert.ok(await pixels([574, 6, 132, 42], '#cfe8b8') > 2000, 'lit where a release counts');
  await shot('slot-put-away', RESET + "bowl = spawnProp('bowl'); propHeld = 'bowl'; curX = 700; curY = 20", TOP_MID);
  assert.ok(await pixels([574, 6, 132, 42], '#2f7a36') > 40, 'the label in the lit green');
});

test('the away report, the first-run lines, a hint and the crosshair', async () => {
  await shot('away-report', RESET + 'awayReport = { mins: 95, gems: 9, until: performance.now() + 5000 }', TOP_MID);
  assert.ok(await pixels([545, 54, 190, 78], '#f7ecd7') > 8000);
  assert.ok(await pixels([545, 90, 190, 20], '#2f9e63') > 20, 'the glim credited');
  const pet = { x: 340, y: 500, width: 600, height: 220 };
  await shot('first-run', RESET + 'seen = false', pet);
  assert.ok(await pixels([500, 630, 280, 40], '#fff6e8') > 100);
  await shot('hint', RESET + 'seen = false; hintText = HINTS[0].text; hintUntil = performance.now() + 4000', pet);
  assert.ok(await pixels([400, 630, 480, 40], '#ffd75e') > 100, 'the hint in gold');
  assert.equal(await pixels([400, 630, 480, 40], '#fff6e8'), 0, 'the first-run lines give way to it');
  await shot('crosshair', RESET + 'treatAim = true; curX = 300; curY = 300', { x: 200, y: 200, width: 200, height: 200 });
});

const PANEL = { x: 530, y: 100, width: 220, height: 520 };

test('the settings panel: full, RESET armed, a newer version', async () => {
  await shot('panel', RESET + 'settingsOpen = true; curX = 640; curY = 200', PANEL);
  const [x, y, w, ph] = await env.page.evaluate('settingsRect()');
  assert.deepEqual([x, y, w, ph], [545, 123, 190, 474]);
  assert.ok(await pixels([x + 16, y + 30 + 26 * 12, 158, 20], '#e05a6e') > 2000, 'QUIT in red');
  await shot('panel-reset-armed', RESET + 'settingsOpen = true; resetArm = Date.now() + 3000', PANEL);
  assert.ok(await pixels([x + 16, y + 30 + 26 * 11, 158, 20], '#e05a6e') > 2000, 'RESET armed in red');
  await shot('panel-new-version', RESET + "settingsOpen = true; newVer = '0.4.0'", PANEL);
  assert.ok(await pixels([x + 110, y + ph - 18, 76, 12], '#d4a017') > 20, 'the new version in the footer');
  assert.equal(await pixels([x, y + 4, w, 20], '#d4a017'), 0, 'nothing gold on the title row');
  assert.equal(await pixels([x, y + ph - 40, w, 20], '#d4a017'), 0, 'nothing gold on the counter lines');
});

test('the countdown arc in focus and in a break', async () => {
  const arc = { x: 560, y: 600, width: 160, height: 120 };
  await shot('arc-focus', RESET + "pomo = true; pomoHeartNext = 1e12; pomoPhase = 'focus'; pomoLen = 25 * 60000; pomoUntil = Date.now() + 10 * 60000", arc);
  assert.ok(await pixels([620, 650, 40, 40], '#58c940') > 10);
  await shot('arc-break', RESET + "pomo = true; hearts.length = bangs.length = 0; pomoPhase = 'break'; pomoLen = 5 * 60000; pomoUntil = Date.now() + 60000", arc);
  assert.ok(await pixels([620, 650, 40, 40], '#48b8d8') > 10);
});

test('the panel scrolled on a 290 px window', async () => {
  await env.page.setViewportSize({ width: 1280, height: 290 });
  await env.page.evaluate('monPlats = [{ x: 0, top: 0, y: 290, w: 1280, h: 290 }]; rebuildPlatforms()');
  await shot('panel-290-top', RESET + 'settingsOpen = true', { x: 530, y: 20, width: 220, height: 250 });
  assert.deepEqual(await env.page.evaluate('[settingsRect(), setMaxScroll()]'), [[545, 35, 190, 220], 176]);
  assert.ok(await pixels([727, 61, 5, 40], '#8a6b4a') > 60, 'the thumb at the top');
  await shot('panel-290-scrolled', RESET + 'settingsOpen = true; setScroll = 176', { x: 530, y: 20, width: 220, height: 250 });
  assert.ok(await pixels([561, 61, 158, 160], '#e05a6e') > 2000, 'QUIT scrolled into view');
  assert.deepEqual(env.errors, []);
});
