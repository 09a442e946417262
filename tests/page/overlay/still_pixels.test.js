'use strict';
// Kept still pictures: parked, the menu circle's letters bob through a few
// pictures; once drawn, a picture that comes back is put from its kept
// pixels without drawing, the next frame that draws puts those islands
// whole, and a kept picture that differs from a drawing of its key is
// found.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const EVERY = 4 * 1000 / 60;
// The local day of the page's wall clock, so today's egg is spent.
const day = new Date(1.7e12);
const TODAY = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;

// A returning player's pet parked, with a presenter of four slots that
// records each call ({ records: [slot, place, part], pixels }).
async function parkedWithIslands() {
  const calls = [];
  const fake = (meta, ...pixels) => {
    const m = Array.from(meta);
    const records = [];
    for (let i = 0; i < m.length; i += 9) records.push({ slot: m[i], place: m.slice(i + 1, i + 5), part: m.slice(i + 5, i + 9) });
    calls.push({ records, pixels });
    return 0;
  };
  fake.slots = 4;
  const page = loadPage({ width: 1000, height: 600, presenter: fake,
    answers: { load_state: JSON.stringify({ ver: 2, petHome: true, seen: true, lastEgg: TODAY }) } });
  await page.flush();
  // The stand-in canvas draws nothing: reads of it give pixels that stand
  // for the still picture drawn last (plus drift, for a picture that
  // changes without its key).
  page.run(`var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); };
    var drift = 0;
    const realRead = cvCtx.getImageData.bind(cvCtx);
    cvCtx.getImageData = (...a) => {
      const d = realRead(...a);
      let h = drift;
      for (const ch of String(stillDrawn)) h = (h * 31 + ch.charCodeAt(0)) & 255;
      d.data.fill(h);
      return d;
    }`);
  page.calls = calls;
  page.setNow(16);
  page.frame();
  return page;
}

const missed = (page) => page.callsOf('log_crash').map((a) => JSON.stringify(a)).filter((l) => l.includes('STILL-KEY'));

test('parked, a picture shown before is put from its kept pixels, whole, without drawing', async () => {
  const page = await parkedWithIslands();
  page.run('stillCheckMs = Infinity');
  // 16 s of bodies, the letters stepping four times a second: each picture
  // is drawn once, then put again from what was kept.
  page.advance(240 * EVERY);
  page.run('draws = 0');
  page.calls.length = 0;
  page.advance(120 * EVERY);
  assert.equal(page.run('draws'), 0, 'nothing drawn once every picture was kept');
  assert.ok(page.calls.length >= 16, `${page.calls.length} puts of kept pictures in 8 s`);
  for (const { records, pixels } of page.calls) {
    records.forEach((r, i) => {
      assert.deepEqual(r.part, [0, 0, r.place[2], r.place[3]], 'kept pixels are put whole');
      assert.equal(pixels[i].length, r.place[2] * r.place[3] * 4);
    });
  }
  assert.ok(page.run('stillPixels.size') <= 24);
  // A frame asked to draw puts the islands it showed kept pixels in whole.
  page.calls.length = 0;
  page.run('requestFrame(); idleFrame()');
  assert.equal(page.run('draws'), 1);
  const put = page.calls.flatMap((c) => c.records);
  assert.ok(put.length > 0 && put.every((r) => r.part[2] === r.place[2] && r.part[3] === r.place[3]), JSON.stringify(put));
  // A resize leaves every kept picture behind.
  page.window.dispatch('resize');
  assert.equal(page.run('stillPixels.size'), 0);
  assert.deepEqual(missed(page), []);
});

test('a check draws a kept picture once a second; pixels that differ are found, said once, and drawn from then on', async () => {
  const page = await parkedWithIslands();
  page.run('stillCheckMs = 1000');
  page.advance(120 * EVERY);
  page.run('draws = 0');
  page.advance(60 * EVERY);
  const draws = page.run('draws');
  assert.ok(draws >= 3 && draws <= 5, `${draws} checks in 4 s`);
  assert.deepEqual(missed(page), []);
  // From now on the canvas reads other pixels than those kept.
  page.run('drift = 1');
  page.advance(60 * EVERY);
  assert.equal(missed(page).length, 1);
  assert.equal(page.run('stillTrusted'), false);
  page.run('draws = 0');
  page.advance(20 * EVERY);
  assert.ok(page.run('draws') >= 5, 'every changed picture is drawn');
});
