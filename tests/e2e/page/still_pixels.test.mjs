// The real page in Chromium with a stand-in presenter that keeps what each
// island shows: parked, the menu circle's letters bob through a few
// pictures, most of them put again from the pixels kept of them without
// drawing. After every frame each island shows exactly what a full redraw
// of that frame gives there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openPage } from '../lib/page_browser.mjs';

// Keeps each slot's pixels as the calls put them: [x, y, w, h] and RGBA.
function islandsKept() {
  const shown = [];
  window.__islands = shown;
  window.__puts = 0;
  window.glimmoraPresent = (meta, ...pixels) => {
    window.__puts++;
    for (let i = 0; i < meta.length; i += 9) {
      const [k, x, y, w, h, px, py, pw, ph] = meta.slice(i, i + 9);
      if (w === 0) {
        shown[k] = null;
        continue;
      }
      let s = shown[k];
      if (!s || s.x !== x || s.y !== y || s.w !== w || s.h !== h) s = shown[k] = { x, y, w, h, rgba: new Uint8ClampedArray(w * h * 4) };
      const src = pixels[i / 9];
      for (let row = 0; row < ph; row++) {
        s.rgba.set(src.subarray(row * pw * 4, (row + 1) * pw * 4), ((py + row) * w + px) * 4);
      }
    }
    return 0;
  };
  window.glimmoraPresent.slots = 4;
}

const day = new Date(Date.UTC(2026, 5, 1, 12));
const TODAY = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;

let env;
before(async () => {
  env = await openPage({
    answers: { get_monitors: [[0, 0, 1280, 720]], load_state: JSON.stringify({ petHome: true, seen: true, lastEgg: TODAY }) },
    clock: day.getTime(), init: islandsKept,
  });
});
after(async () => { await env.close(); });

test('parked, the islands show a full redraw after every frame, kept pictures put without drawing included', async () => {
  const { page } = env;
  await page.waitForFunction(() => typeof frame === 'function' && cv.width > 0 && islandsOn);
  await page.evaluate(() => {
    window.__draws = 0;
    const realStart = recordStart;
    recordStart = () => { window.__draws++; realStart(); };
    window.__ref = document.createElement('canvas');
  });
  const seen = { served: 0, frames: 0, drawn: 0 };
  let stillBefore = null;
  // 16 s in body steps of four display frames.
  for (let i = 0; i < 240; i++) {
    await page.clock.runFor(67);
    const r = await page.evaluate(() => {
      const draws = window.__draws;
      const puts = window.__puts;
      window.__draws = 0;
      window.__puts = 0;
      // A full redraw of the picture of the last body, from the same state.
      const ref = window.__ref;
      ref.width = cv.width;
      ref.height = cv.height;
      recordStart();
      drawPasses(lastBodyAt, 0);
      recordEnd();
      replayDrawList(ref.getContext('2d'), [[0, 0, ref.width, ref.height]]);
      const rc = ref.getContext('2d');
      let diff = 0;
      for (const s of window.__islands) {
        if (!s) continue;
        const want = rc.getImageData(s.x, s.y, s.w, s.h).data;
        for (let p = 0; p < want.length; p++) if (want[p] !== s.rgba[p]) diff++;
      }
      window.__draws = 0;
      return { draws, puts, diff, shown: window.__islands.filter(Boolean).length, still: stillDrawn };
    });
    // (While something moves, and in the frame after, the islands may show
    // a frame late: the save notice slides in and out.)
    const rested = r.still !== null && stillBefore !== null;
    stillBefore = r.still;
    if (!rested) continue;
    seen.frames++;
    if (r.draws) seen.drawn++;
    else if (r.puts) seen.served++;
    assert.equal(r.diff, 0, `frame ${i}: the islands show what a full redraw gives (${JSON.stringify(r)})`);
    assert.ok(r.shown > 0, `frame ${i}: an island shows the menu circle`);
  }
  assert.ok(seen.frames >= 200 && seen.served >= 20, `kept pictures put: ${JSON.stringify(seen)}`);
  assert.deepEqual(env.errors, []);
});
