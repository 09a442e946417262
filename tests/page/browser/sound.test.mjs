// Renders every sound effect offline in Chromium and checks its length and level.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openHarness } from './browser.mjs';

test('every effect renders a sound of its length', async (t) => {
  const h = await openHarness();
  t.after(() => h.close());
  const names = await h.page.evaluate(() => Object.keys(SFX_DEFS));
  assert.equal(names.length, 10);
  for (const name of names) {
    const r = await h.page.evaluate(async (name) => {
      const rate = 44100;
      AC = new OfflineAudioContext(1, rate, rate);
      vol = 1;
      lastUiTap = Date.now();
      sfx[name]();
      const buf = await AC.startRendering();
      const d = buf.getChannelData(0);
      let peak = 0;
      let last = -1;
      for (let i = 0; i < d.length; i++) {
        const a = Math.abs(d[i]);
        if (a > peak) peak = a;
        if (a > 1e-3) last = i;
      }
      const notes = SFX_DEFS[name];
      const end = Math.max(...notes.map((n) => (n.at ?? 0) + (n.d ?? 0.08)));
      let tail = 0;
      for (let i = Math.ceil((end + 0.021) * rate); i < d.length; i++) tail = Math.max(tail, Math.abs(d[i]));
      let fade = 0;
      for (let i = Math.ceil(end * rate); i < Math.ceil((end + 0.021) * rate); i++) fade = Math.max(fade, Math.abs(d[i]));
      return { peak, last: last / rate, end, tail, fade, vmax: Math.max(...notes.map((n) => n.v)),
        vsum: notes.reduce((s, n) => s + n.v, 0) };
    }, name);
    assert.ok(r.peak > 0.5 * r.vmax && r.peak <= r.vsum + 1e-3, `${name}: peak ${r.peak}`);
    assert.ok(r.last > 0.5 * r.end && r.last <= r.end, `${name}: sounds until ${r.last}, notes end ${r.end}`);
    assert.ok(r.fade < 2e-4, `${name}: level ${r.fade} after its fade`);
    assert.equal(r.tail, 0, `${name}: still sounding after its notes stopped`);
  }
  assert.deepEqual(h.errors, []);
});

test('volume scales the level and a muted page renders silence', async (t) => {
  const h = await openHarness();
  t.after(() => h.close());
  const peaks = await h.page.evaluate(async () => {
    const out = [];
    for (const v of [1, 0.25, 0]) {
      AC = new OfflineAudioContext(1, 22050, 44100);
      vol = v;
      lastUiTap = Date.now();
      sfx.pop();
      const d = (await AC.startRendering()).getChannelData(0);
      out.push(d.reduce((m, x) => Math.max(m, Math.abs(x)), 0));
    }
    return out;
  });
  assert.ok(Math.abs(peaks[1] / peaks[0] - 0.25) < 0.02, String(peaks));
  assert.equal(peaks[2], 0);
});

test('the first effect creates the live audio context without a page error', async (t) => {
  const h = await openHarness();
  t.after(() => h.close());
  const state = await h.page.evaluate(() => {
    lastUiTap = Date.now();
    sfx.pop();
    sfx.giggle();
    return AC ? AC.constructor.name : null;
  });
  assert.equal(state, 'AudioContext');
  assert.deepEqual(h.errors, []);
});
