// The real page in Chromium with a collection save: with the panels open,
// the world canvas drawn from the cached pictures (the ranch with a full
// page, the nursery, the status card, the settings, the bestiary card, the
// album) holds the pixels of the same frame drawn straight, with no
// picture, at pixel ratios 1 and 2; and a frame whose panels did not change
// draws no picture anew. The one leeway: where a panel's rounded corner is
// smoothed over what lies under it, a picture blended in one step may round
// a channel up to 2 levels off from its parts blended one by one.
const TOLERANCE = 2;
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openPage } from '../lib/page_browser.mjs';
import { collectionSave } from '../lib/panel_save.mjs';

const W = 1280;
const H = 800;
// Twelve base species beside the save's hybrids (one of them a baby).
const FULL = ['sprout', 'berry', 'pebble', 'tide', 'ember', 'mochi', 'shade', 'prism', 'gold', 'moss', 'candy', 'frost'];

const envs = [];
after(async () => { for (const e of envs) await e.close(); });

// In the page: the loop held, the clock still, and a frame drawn with its
// pictures, then again straight into a canvas of its own; answers the
// pixels that differ (at most a few) and how many pictures were made.
function compareScene([scene, tolerance]) {
  loopRun = () => {};
  const T = performance.now() + 1000;
  performance.now = () => T;
  const made = new Set();
  const realPicture = drawPicture;
  drawPicture = (view, pic, key, box, paint) => realPicture(view, pic, key, box, (c) => {
    made.add(pic);
    paint(c);
  });
  // Sharp faces and a still clock: each draw of the same state draws alike.
  Math.random = () => 0.5;
  const run = (0, eval);
  run(scene);
  frame(T);
  frame(T);
  made.clear();
  frame(T);
  const remade = made.size;
  const shown = cvCtx.getImageData(0, 0, cv.width, cv.height).data;
  // The same frame, every picture drawn straight, replayed whole.
  drawPicture = (view, pic, key, box, paint) => paint(view);
  recordStart();
  drawPasses(T, 0);
  recordEnd();
  const ref = document.createElement('canvas');
  ref.width = cv.width;
  ref.height = cv.height;
  replayDrawList(ref.getContext("2d"), [[0, 0, ref.width, ref.height]]);
  const want = ref.getContext('2d').getImageData(0, 0, ref.width, ref.height).data;
  drawPicture = realPicture;
  const bad = [];
  let drawn = 0;
  let rounded = 0;
  for (let i = 0; i < want.length; i += 4) {
    if (want[i + 3]) drawn++;
    let d = 0;
    for (let k = 0; k < 4; k++) d = Math.max(d, Math.abs(shown[i + k] - want[i + k]));
    if (d > 0 && d <= tolerance) rounded++;
    if (d > tolerance) {
      if (bad.length < 5) bad.push({ x: (i / 4) % cv.width, y: Math.floor(i / 4 / cv.width), got: [...shown.slice(i, i + 4)], want: [...want.slice(i, i + 4)] });
      else bad.push(null);
    }
  }
  return { bad: bad.length, first: bad.slice(0, 5), drawn, remade, rounded };
}

const SCENES = [
  ['the ranch with a full page, the nursery and the pet\'s card',
    "toggleRanch(true); toggleNursery(true); openCard('pet')"],
  ['the ranch with a room\'s accessory picker', 'toggleRanch(true); accPick = 0'],
  ['the ranch in shop mode', 'toggleRanch(true); shopMode = true'],
  ['the settings', 'settingsOpen = true'],
  ['the bestiary card over the ranch', 'toggleRanch(true); infoPick = 1'],
  ['the album', "albumList = ['glimmora_1.png', 'share_2.png']; albumIdx = 1; albumOpen = true"],
];

for (const dpr of [1, 2]) {
  test(`panels from their pictures have the pixels of drawing them straight (pixel ratio ${dpr})`, async (t) => {
    for (const [what, scene] of SCENES) {
      const save = collectionSave(new Date(), { owned: [...FULL, 'hyb0', 'hyb1'], active: 'sprout', petHome: false });
      const env = await openPage({ width: W, height: H, dpr, answers: { load_state: JSON.stringify(save), get_monitors: [[0, 0, W, H]] } });
      envs.push(env);
      await env.page.waitForFunction(() => typeof saveReady !== 'undefined' && saveReady);
      const r = await env.page.evaluate(compareScene, [scene, TOLERANCE]);
      assert.ok(r.drawn > 10000, `${what}: something was drawn (${r.drawn} px)`);
      assert.deepEqual(r.first, [], `${what}: ${r.bad} pixels differ`);
      if (r.rounded) t.diagnostic(`${what}: ${r.rounded} pixels within ${TOLERANCE} levels`);
      assert.equal(r.remade, 0, `${what}: a frame that changed nothing made no picture anew`);
      assert.deepEqual(env.errors, []);
      await env.close();
      envs.pop();
    }
  });
}
