// The panels in Chromium with a fake bridge and a scripted save: a
// screenshot of each of the fourteen views with the texts each one drew,
// dragging the ranch with the nursery open and the saved spots, and another
// window size opening the panels at their default places.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage } from '../lib/page_browser.mjs';
import { collectionSave } from '../lib/panel_save.mjs';

const OUT = path.join(os.tmpdir(), 'glimmora-panels');
const W = 1280;
const H = 800;

async function openWithSave(width, height, save) {
  const env = await openPage({ width, height, answers: { load_state: JSON.stringify(save), get_monitors: [[0, 0, width, height]] } });
  await env.page.waitForFunction(() => typeof saveReady !== 'undefined' && saveReady);
  // Every text a panel draws, by canvas (rc, nc, kc; the full-window layer
  // draws into the world, "ic" here); the font draws shadows through itself:
  // only the outer call counts. Cached pictures are drawn straight, so every
  // text is drawn every frame (panel_pictures.test.mjs checks the pictures).
  await env.page.evaluate(() => {
    drawPicture = (view, pic, key, box, paint) => paint(view);
    const real = drawText;
    let depth = 0;
    window.__drawn = {};
    drawText = (c, text, ...rest) => {
      const id = c.canvas === rc ? 'rc' : c.canvas === nc ? 'nc' : c.canvas === kc ? 'kc' : c === ctx ? 'ic' : null;
      if (depth === 0 && id) (window.__drawn[id] = window.__drawn[id] || new Set()).add(String(text).toUpperCase());
      depth++;
      try {
        return real(c, text, ...rest);
      } finally {
        depth--;
      }
    };
  });
  return env;
}

let env;
before(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  env = await openWithSave(W, H, collectionSave());
});
after(async () => { await env.close(); });

// A panel's box on the page (its border included), as a screenshot clip.
async function panelBox(key) {
  const [x, y, width, height] = await env.page.evaluate((k) => panelRect(k), key);
  return { x, y, width, height };
}

// Sets the view up, lets frames draw it, screenshots the panel (its key, or
// 'page') and returns the texts drawn on canvas `id` meanwhile.
async function view(name, setup, el, id, wait = 300) {
  const { page } = env;
  await page.evaluate(setup);
  await page.evaluate(() => { window.__drawn = {}; });
  await page.waitForTimeout(wait);
  const file = path.join(OUT, name + '.png');
  if (el === 'page') await page.screenshot({ path: file });
  else await page.screenshot({ path: file, clip: await panelBox(el) });
  console.log('screenshot: ' + file);
  return new Set(await page.evaluate((i) => [...(window.__drawn[i] || [])], id));
}

function has(texts, want, what) {
  for (const t of want) assert.ok(texts.has(t), `${what}: "${t}" in ${[...texts].join('|')}`);
}

test('each of the fourteen views, drawn with its texts', async () => {
  const { page } = env;
  await page.evaluate('petHome = false; petX = 640; petY = floorAt(640); toggleRanch(true)');
  has(await view('01-ranch-rooms', '', 'ranch', 'rc'), ['RANCH', '1234', 'BREED', 'X1', 'PULL', '50', 'SHOP', 'WEEK: ' +
    await page.evaluate('spName(spotIdx()).toUpperCase()'), 'SPROUT', 'BOB', 'DROPLET', '1/1', 'NURSERY 1', 'SORT:DEX', 'FILT:OWNED'], 'rooms');
  has(await view('02-breed-mode', 'breedMode = true; breedSel = [3]', 'ranch', 'rc'), ['PICK 2', 'BREED'], 'breed mode');
  has(await view('03-shop', 'breedMode = false; breedSel = []; shopMode = true', 'ranch', 'rc'),
    ['BACK', 'CAP', 'OWNED', '300', 'ACCESSORY SHOP', '1/3'], 'shop');
  has(await view('04-accessory-picker', 'shopMode = false; accPick = 3', 'ranch', 'rc'), ['EQUIP', '-'], 'picker');
  // The reveals start their clocks again once the first sound has set the
  // audio up (that alone can take most of a second here).
  has(await view('05-pull-reveal', 'accPick = null; Math.random = () => 0.05; doPull(); pullAnim.t0 = performance.now()',
    'ranch', 'rc', 1000), ['...', 'SPROUT +15', 'BONUS TOPHAT'], 'pull reveal');
  await page.waitForFunction('pullAnim === null');
  assert.equal(await page.evaluate('glim'), 1234 - 50 + 15);
  has(await view('06-birth-reveal', 'glim = 1000; breedSel = [0, 1]; doBreed(); pullAnim.t0 = performance.now(); toggleNursery(false)', 'ranch', 'rc', 1000),
    ['BORN! SPRRRY'], 'birth reveal');
  await page.waitForFunction('pullAnim === null');
  has(await view('07-ten-pull-sheet', 'glim = 1000; Math.random = () => 0.3; doPull10(); pullResults.t0 = performance.now()', 'ranch', 'rc', 1000),
    ['10 PULLS!', 'MUD', 'NEW!', '+15', 'DUP REFUNDS +120 GLIM  -  1 RARE+ GUARANTEED  -  CLICK TO CLOSE'], 'ten-pull sheet');
  has(await view('08-nursery', 'pullResults = null; toggleRanch(false); toggleNursery(true)', 'nursery', 'nc'),
    ['NURSERY', '2 BABIES', 'SPRRY', 'SPRRRY', 'BABY', '50MIN', '60MIN'], 'nursery');
  has(await view('09-nursery-empty', "SPECIES.forEach((s) => { if (s.id.startsWith('hyb')) s.bornAt = 1; })", 'nursery', 'nc'),
    ['EMPTY', 'NO BABIES', 'BREED TO MAKE ONE'], 'empty nursery');
  has(await view('10-pet-card', "toggleNursery(false); openCard('pet')", 'card', 'kc'),
    ['DROPLET', 'MOOD', 'STATUS', 'RARE', 'NATURE', 'CALM', 'DRIPS WATER AS IT HOPS', 'BOND', 'MORA', 'LEVEL', '2  (645 XP)', 'GEAR',
      'CHANGE', 'SEND HOME'], 'pet card');
  await page.screenshot({ path: path.join(OUT, '10-pet-card-page.png') });
  has(await view('11-companion-card',
    "moras.push({ sp: 1, x: 400, y: floorAt(400), vx: 0, vy: 0, fly: false, plat: plats[0], walkT: null, restUntil: performance.now() + 60000, nextT: performance.now() + 60000, squash: 0, squashV: 0, ph: 1, faceId: 'love', faceT: performance.now() + 60000 }); openCard(moras[0])",
    'card', 'kc'), ['BOB', 'IN LOVE', 'NAPPING', 'COMMON', 'BOUNCY', 'FRIEND', 'DRAG ME', 'SEND HOME'], 'companion card');
  has(await view('12-gear-picker', 'accOwned = ACCS.map((a) => a.id); cardAccModal = true', 'card', 'kc'), ['EQUIP', '-'], 'gear picker');
  has(await view('13-bestiary-owned', 'moras.length = 0; closeCard(); infoPick = 3', 'page', 'ic'),
    ['DROPLET', 'CALM - SLOW AND STEADY', 'WADDLES ABOUT', 'ALWAYS', '"A DROP THAT GOT LOST"', 'CLICK TO CLOSE'], 'bestiary, owned');
  has(await view('14-bestiary-not-owned', "infoPick = SPECIES.findIndex((s) => s.id === 'pumkin')", 'page', 'ic'),
    ['???', 'RARITY', 'NOT COLLECTED YET', '"?????"', 'CLICK TO CLOSE'], 'bestiary, not owned');
  await page.evaluate('infoPick = null');
  assert.deepEqual(env.errors, []);
});

// The object of the next save.
async function nextSave(page) {
  return page.evaluate(async () => {
    await persist();
    const all = window.__calls.filter((c) => c.cmd === 'save_state');
    return JSON.parse(all[all.length - 1].args.json);
  });
}

test('dragging the ranch title carries the nursery; the save holds both spots and the window size', async () => {
  const { page } = env;
  await page.evaluate(`SPECIES.find((s) => s.id === 'hyb0').bornAt = Date.now() - 600000;
    petHome = false; petX = 640; petY = 700; panelPos = {}; toggleRanch(true); toggleNursery(true)`);
  const box = panelBox;
  const r0 = await box('ranch');
  const n0 = await box('nursery');
  await page.mouse.move(r0.x + 103, r0.y + 23);
  await page.mouse.down();
  await page.mouse.move(r0.x + 60, r0.y + 13, { steps: 5 });
  await page.mouse.move(r0.x + 3, r0.y - 77, { steps: 5 });
  await page.mouse.up();
  const r1 = await box('ranch');
  const n1 = await box('nursery');
  const dx = r1.x - r0.x;
  const dy = r1.y - r0.y;
  assert.deepEqual([dx, dy], [-100, -100]);
  assert.deepEqual([n1.x - n0.x, n1.y - n0.y], [dx, dy], 'the nursery moved alike');
  const saved = (await nextSave(page)).panelPos;
  assert.deepEqual(saved, { ranch: { x: r1.x, y: r1.y }, nursery: { x: n1.x, y: n1.y }, _res: `${W}x${H}` });
  await page.screenshot({ path: path.join(OUT, 'drag-ranch-and-nursery.png') });
  assert.deepEqual(env.errors, []);
});

test('at another window size the saved spots are ignored: both panels open at their defaults', async () => {
  const save = collectionSave(new Date(), { panelPos: { _res: `${W}x${H}`, ranch: { x: 10, y: 10 }, nursery: { x: 10, y: 420 } } });
  const same = await openWithSave(W, H, save);
  const other = await openWithSave(1000, 700, save);
  try {
    const spots = (e) => e.page.evaluate(`petHome = false; petX = 500; petY = 600; toggleRanch(true); toggleNursery(true);
      [panelSpot.ranch, panelSpot.nursery]`);
    assert.deepEqual(await spots(same), [[10, 10], [10, 420]]);
    assert.deepEqual(await spots(other), [[265, 600 - 386 - 40], [265, 700 - 168 - 4]]);
    await other.page.screenshot({ path: path.join(OUT, 'other-size-defaults.png') });
  } finally {
    await same.close();
    await other.close();
  }
});
