// The real page in Chromium draws sheets of the pet's performances for a
// person to look at: one key frame of every signature act, every legendary
// with its quirks ticking (and its flourish), and every accessory routine at
// a key step with the propeller's flyby. The page's own frame loop is held
// still; each cell is played frame by frame on a clock of its own with a
// seeded random source, so a sheet repeats. A sheet is written to
// tests/e2e/sheets/ only when its pixels differ from the stored one.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage } from '../lib/page_browser.mjs';

const SHEETS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'sheets');
const W = 600;
const H = 400;

let env;
before(async () => {
  env = await openPage({ width: W, height: H, answers: { get_monitors: [[0, 0, W, H]] } });
  await env.page.waitForFunction(() => window.__calls.some((c) => c.cmd === 'set_clickable'));
  await env.page.evaluate(installStage);
});
after(async () => { await env.close(); });

// In the page: a stage that plays one cell and copies the pet's surroundings
// (300 x 240 px above the floor, or around the pet when it flew high) into a
// sheet canvas.
function installStage() {
  // The page's own loop does nothing from here on; the HUD is left out of the cells.
  loopRun = () => {};
  drawHud = () => {};
  let clock = 100000;
  performance.now = () => clock;
  const seed = (n) => {
    let a = n >>> 0;
    Math.random = () => {
      a = (a + 0x6d2b79f5) >>> 0;
      let t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  };
  const reset = (id, acc) => {
    for (const list of [fx, bangs, hearts, ripples, gravRings, zzzs, crumbs]) list.length = 0;
    active = SPECIES.findIndex((s) => s.id === id);
    accEquip = acc ? { [id]: acc } : {};
    clearActs();
    clearFaceTimers();
    petHome = false; flying = false; state = 'idle'; boxHide = cushionNap = 0; petVX = petVY = 0;
    petX = 300; petY = 400; squash = squashV = jigX = jigV = 0; jigPX = 300; lookDir = 1; lookUntil = 0;
    shockUntil = annoyedUntil = 0; nextBlink = 1e15; blinkUntil = 0; nextTraitFx = 0; legFlairT = 0;
    accActNext = 1e15; curX = curY = -9999; curV = 0; stretch = angle = 0; petAlpha = 1; level = 0; sizeMul = 1;
    lastFace = '';
  };
  const step = (ms = 16) => {
    clock += ms;
    frameBody(clock);
    repaintWorld(frameChanges().changed);
  };
  window.__cell = (sheet, k, plan) => {
    seed(1234 + k);
    reset(plan.id, plan.acc);
    if (plan.pointer) { curX = plan.pointer[0]; curY = plan.pointer[1]; }
    step();
    const t0 = clock;
    if (plan.act) {
      sigId = SPECIES[active].sig; sigT0 = t0; sigInit = 0;
      sigWow(t0, SPECIES[active], petX, petY);
    }
    if (plan.run) startAccAct(plan.run, t0);
    if (plan.setup) (0, eval)(plan.setup);
    let extra = null;
    while (clock - t0 < plan.at) {
      step();
      if (plan.flair && clock - t0 >= plan.flair && !extra) {
        extra = true;
        legFlair(SPECIES[active], clock);
      }
      if (plan.until && (0, eval)(plan.until)) break;
    }
    for (let i = 0; i < (plan.after || 0); i += 16) step();
    const cols = 6;
    const cw = 300;
    const chh = 256;
    const x = (k % cols) * cw;
    const y = Math.floor(k / cols) * chh;
    const c = sheet.getContext('2d');
    c.fillStyle = (k + Math.floor(k / cols)) % 2 ? '#7a7684' : '#6a6674';
    c.fillRect(x, y, cw, chh);
    c.fillStyle = '#4e4a58';
    c.fillRect(x, y + 240, cw, 1);
    // The crop follows a pet that rose far above its floor.
    const top = Math.max(0, Math.min(160, Math.round(petY) - 150));
    c.drawImage(document.getElementById('c'), 150 * dpr, top * dpr, 300 * dpr, 240 * dpr, x, y, cw, 240);
    drawText(c, plan.label, x + 6, y + 244, 1, '#f7ecd7');
    return { alpha: petAlpha, sig: sigId, acc: accAct && accAct.id, web: webbing };
  };
  window.__sheet = (n) => {
    const cv = document.createElement('canvas');
    cv.id = 'sheet';
    cv.width = 6 * 300;
    cv.height = Math.ceil(n / 6) * 256;
    cv.style.position = 'absolute';
    cv.style.left = '0';
    cv.style.top = '0';
    cv.style.zIndex = '99';
    document.getElementById('sheet')?.remove();
    document.body.appendChild(cv);
    return cv;
  };
}

// Pixels of two PNG files (base64) compared in the page.
async function samePixels(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const cv = document.createElement('canvas');
      cv.width = img.width;
      cv.height = img.height;
      const c = cv.getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height).data;
    };
    const [x, y] = [await load(a), await load(b)];
    return x.length === y.length && x.every((v, i) => v === y[i]);
  }, [a, b]);
}

async function drawSheet(t, name, cells) {
  const { page } = env;
  const states = await page.evaluate((cells) => {
    const sheet = window.__sheet(cells.length);
    return cells.map((plan, k) => window.__cell(sheet, k, plan));
  }, cells);
  assert.deepEqual(env.errors, []);
  const shot = await page.locator('#sheet').screenshot();
  const file = path.join(SHEETS, name + '.png');
  const old = fs.existsSync(file) ? fs.readFileSync(file) : null;
  if (!old || !(await samePixels(page, old.toString('base64'), shot.toString('base64')))) {
    fs.mkdirSync(SHEETS, { recursive: true });
    fs.writeFileSync(file, shot);
    t.diagnostic(`${file} changed: look at it before committing`);
  }
  return states;
}

// One key frame of every act: [species, ms into the act, label, extras].
const ACT_CELLS = [
  ['kitty', 510, 'POUNCE AT ITS APEX'], ['bolt', 400, 'ZAP'], ['void', 600, 'VOIDPULL'], ['aurora', 1000, 'VEIL'],
  ['toxic', 900, 'BUBBLEUP'], ['mecha', 210, 'BEEP'], ['ghost', 700, 'PHASE AT 0.35'], ['astro', 900, 'ORBIT'],
  ['ninja', 200, 'SMOKEBOMB PUFF'], ['gold', 700, 'SHOWER'], ['stella', 250, 'STARBURST MID-TURN'],
  ['comet', 300, 'REENTRY RISING'], ['molten', 700, 'ERUPTION'], ['siren', 1100, 'SONG'],
  ['spidr', 1000, 'WEBSHOT ON ITS LINE', { pointer: [300, 170] }], ['drago', 800, 'FIREBREATH CONE'],
  ['pulsar', 1200, 'SINGULARITY'], ['rex', 240, 'DECREE AT ITS APEX'], ['pinata', 330, 'BURST'],
  ['lant', 700, 'FLARE'], ['dice', 200, 'ROLLOUT'], ['frog', 550, 'RIBBIT'],
  ['cliff', 3000, 'LANDSLIDE SLAM', { until: "bangs.some((b) => b.t === 'SLAM')", after: 80 }],
  ['bites', 500, 'FRENZY'], ['shade', 800, 'UMBRAL'], ['prism', 1000, 'SPECTRUM'], ['yule', 300, 'JINGLE'],
];

test('the acts sheet: one key frame of each of the 27 acts', async (t) => {
  const cells = ACT_CELLS.map(([id, at, label, more]) => ({ id, at, label, act: true, ...(more || {}) }));
  const states = await drawSheet(t, 'acts', cells);
  ACT_CELLS.forEach(([id, , label], k) => {
    // The webshot act ends as the pet takes to its line; the slam is its last frame.
    if (id === 'spidr') assert.ok(states[k].web, 'spidr: on its line');
    else if (id !== 'cliff') assert.ok(states[k].sig !== null, `${id}: still mid-act at its key frame`);
  });
  assert.ok(states[6].alpha < 0.36, 'the ghost near its faintest');
});

// Every legendary standing with its quirks ticking for 1.8 s, its flourish
// at 1.2 s; the drake also in the air, the spider on its silk line.
const LEGEND_CELLS = [
  ['stella'], ['drago'], ['gold'], ['rex'], ['comet'], ['molten'], ['siren'], ['cliff'], ['bites'], ['pulsar'],
  ['spidr', 'SPIDR ON ITS LINE', { pointer: [300, 190], setup: `webbing = true; webUntil = performance.now() + 9000;
    webT0 = performance.now() - 400; webFromX = petX; webFromY = petY; webLen = 92; webAng = 0.3` }],
  ['drago', 'DRAGO FLAPPING', { setup: 'flying = true; petY = 380; petVY = -420', at: 120 }],
  ['stella', 'STELLA WALKING', { setup: 'walkTarget = 600', at: 900 }],
];

test('the legendaries sheet: each with its quirks and flourish, wings, legs on the line', async (t) => {
  const cells = LEGEND_CELLS.map(([id, label, more]) => ({
    id, at: 1800, flair: label ? 0 : 1200, label: label || id.toUpperCase() + ' QUIRKS AND FLOURISH', ...(more || {}),
  }));
  await drawSheet(t, 'legendaries', cells);
});

// Every script at a key step, then the flyby: [accessory, script, ms, label].
const RUN_CELLS = [
  ['monocle', 'inspect', 1500, 'INSPECT: HMM...'], ['stache', 'strut', 800, 'STRUT: HMPH!'],
  ['phones', 'jam', 1000, 'JAM'], ['halo', 'bless', 700, 'BLESS'], ['antenna', 'signal', 1600, 'SIGNAL'],
  ['leaf', 'bask', 1300, 'BASK'], ['scarf', 'hero', 1550, 'HERO'], ['shades', 'cool', 950, 'COOL'],
  ['crown', 'royal', 950, 'ROYAL'], ['wiz', 'spell', 1350, 'SPELL'], ['flower', 'sniff', 1560, 'SNIFF: ACHOO!'],
  ['horns', 'stamp', 560, 'STAMP'], ['party', 'party', 460, 'PARTY'], ['wings', 'flutter', 560, 'FLUTTER'],
  ['prop', 'flyby', 300, 'FLYBY: BLADES SPINNING'], ['prop', 'flyby', 900, 'FLYBY: STEERING'],
];

test('the routines sheet: the 14 scripts at their key steps and the flyby', async (t) => {
  const cells = RUN_CELLS.map(([acc, run, at, label]) => ({ id: 'sprout', acc, run, at, label, pointer: [520, 300] }));
  const states = await drawSheet(t, 'routines', cells);
  RUN_CELLS.forEach(([acc, run], k) => assert.equal(states[k].acc, run, `${acc}: still running at its key step`));
});
