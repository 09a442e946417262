'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, run } = require('./helper.js');

// A fake audio context that records the oscillators and gain ramps it is asked for.
const FAKE_AUDIO = `
class FakeParam {
  constructor() { this.events = []; }
  setValueAtTime(v, t) { this.events.push(['set', v, t]); }
  linearRampToValueAtTime(v, t) { this.events.push(['lin', v, t]); }
  exponentialRampToValueAtTime(v, t) { this.events.push(['exp', v, t]); }
}
let audioLog = { made: 0, oscs: [], resumes: 0 };
let audioFails = '';
globalThis.AudioContext = class {
  constructor() {
    if (audioFails === 'create') throw new Error('no audio device');
    audioLog.made++;
    this.state = 'suspended';
    this.currentTime = 5;
    this.destination = {};
  }
  resume() { audioLog.resumes++; this.state = 'running'; return Promise.resolve(); }
  createOscillator() {
    if (audioFails === 'note') throw new Error('refused');
    const o = { frequency: new FakeParam(), connect() {}, start(t) { o.t0 = t; }, stop(t) { o.t1 = t; } };
    audioLog.oscs.push(o);
    return o;
  }
  createGain() { const g = { gain: new FakeParam(), connect() {} }; audioLog.oscs.at(-1).g = g; return g; }
};
let vol = 1;
let awakeAt = 0;
`;

function fresh(extra = '') {
  const ctx = loadScripts(['render/sound.js'], FAKE_AUDIO + extra);
  run(ctx, 'Date.now = () => 100000; lastUiTap = 99900;');
  return ctx;
}
const oscs = (ctx) => run(ctx, 'audioLog.oscs.length');

test('each effect schedules its notes with the envelope and the volume', () => {
  const ctx = fresh();
  run(ctx, 'vol = 0.5; sfx.heart();');
  const o = run(ctx, 'audioLog.oscs');
  assert.equal(o.length, 2);
  assert.equal(o[1].type, 'sine');
  // second note at +0.07: 1174 gliding to 1568 over 0.1 s
  assert.deepEqual(JSON.parse(JSON.stringify(o[1].frequency.events)), [['set', 1174, 5.07], ['exp', 1568, 5.07 + 0.1]]);
  const g = JSON.parse(JSON.stringify(o[1].g.gain.events));
  assert.deepEqual(g, [['set', 0.0001, 5.07], ['lin', 0.045 * 0.5, 5.07 + 0.008], ['exp', 0.0001, 5.07 + 0.1]]);
  assert.equal(o[1].t0, 5.07);
  assert.ok(Math.abs(o[1].t1 - (5.07 + 0.12)) < 1e-9);
  // steady pitches glide nowhere
  run(ctx, 'audioLog.oscs = []; sfx.reveal();');
  assert.equal(oscs(ctx), 4);
  assert.ok(run(ctx, 'audioLog.oscs.every((x) => x.frequency.events.length === 1)'));
  const counts = {};
  for (const name of ['munch', 'pop', 'boing', 'heart', 'giggle', 'shock', 'angry', 'drop', 'reveal', 'zzz']) {
    run(ctx, `audioLog.oscs = []; sfx.${name}();`);
    counts[name] = oscs(ctx);
  }
  assert.deepEqual(counts, { munch: 2, pop: 1, boing: 1, heart: 2, giggle: 3, shock: 1, angry: 2, drop: 1, reveal: 4, zzz: 1 });
});

test('a muted volume creates no oscillator at all', () => {
  for (const v of [0, 0.001]) {
    const ctx = fresh();
    run(ctx, `vol = ${v}; sfx.pop(); sfx.giggle();`);
    assert.equal(oscs(ctx), 0, 'vol ' + v);
  }
});

test('the ambient budget while the user is away', () => {
  const ctx = fresh();
  // away: last activity long ago
  run(ctx, 'lastUiTap = 0; awakeAt = 0;');
  const steps = [[100000, 1], [102000, 1], [102300, 2], [104400, 2], [104600, 3]];
  for (const [now, total] of steps) {
    run(ctx, `Date.now = () => ${now}; sfx.pop();`);
    assert.equal(oscs(ctx), total, 'at ' + now);
  }
  assert.equal(run(ctx, 'lastAmbSfx'), 104600);
});

test('effects right after user activity always play and leave the budget alone', () => {
  for (const who of ['lastUiTap', 'awakeAt']) {
    const ctx = fresh();
    run(ctx, `lastUiTap = 0; lastAmbSfx = 99000; ${who} = 99000;`);
    run(ctx, 'sfx.pop(); sfx.pop(); sfx.boing();');
    assert.equal(oscs(ctx), 3, who);
    assert.equal(run(ctx, 'lastAmbSfx'), 99000, who);
    // 1.5 s later it counts as away again, and the budget still holds the old play
    run(ctx, 'Date.now = () => 100501; sfx.pop();');
    assert.equal(oscs(ctx), 3, who);
  }
});

test('munch starts its first note from 470 up to, not including, 590 Hz', () => {
  for (const [u, f] of [[0, 470], [0.5, 530], [0.999999, 589.99988]]) {
    const ctx = fresh();
    run(ctx, `Math.random = () => ${u}; sfx.munch();`);
    const got = run(ctx, 'audioLog.oscs[0].frequency.events[0][1]');
    assert.ok(Math.abs(got - f) < 1e-3, `${u} gave ${got}`);
    assert.equal(run(ctx, 'audioLog.oscs[1].frequency.events[0][1]'), 620);
  }
});

test('the context is created once and resumed when suspended', () => {
  const ctx = fresh();
  run(ctx, 'ac(); ac(); sfx.pop(); AC.state = "suspended"; ac();');
  assert.equal(run(ctx, 'audioLog.made'), 1);
  assert.equal(run(ctx, 'audioLog.resumes'), 2);
});

test('the warm-up makes the context and each wave type once, plays nothing, and the first press resumes it', () => {
  const ctx = fresh();
  run(ctx, 'warmAudio(); warmAudio();');
  assert.equal(run(ctx, 'audioLog.made'), 1);
  // one oscillator a wave type the effects use, none connected or started
  assert.equal(run(ctx, 'audioLog.oscs.map((o) => o.type).sort().join()'), 'sine,triangle');
  assert.ok(run(ctx, 'audioLog.oscs.every((o) => o.t0 === undefined && !o.g)'));
  assert.equal(run(ctx, 'audioLog.resumes'), 0, 'nothing resumes it outside a gesture');
  run(ctx, 'audioLog.oscs = []; ac(); sfx.pop();');
  assert.equal(run(ctx, 'audioLog.made'), 1, 'the effects use the warmed context');
  assert.equal(run(ctx, 'audioLog.resumes'), 1);
  assert.equal(run(ctx, 'audioLog.oscs.filter((o) => o.t0 !== undefined).length'), 1);
  for (const mode of ['create', 'note']) {
    const failing = fresh(`audioFails = '${mode}';`);
    assert.doesNotThrow(() => run(failing, 'warmAudio(); sfx.pop();'), mode);
  }
});

test('an audio system that cannot start or refuses a note stays silent', () => {
  for (const mode of ['create', 'note']) {
    const ctx = fresh(`audioFails = '${mode}';`);
    assert.doesNotThrow(() => run(ctx, 'ac(); sfx.pop(); sfx.giggle();'), mode);
    assert.equal(oscs(ctx), 0, mode);
  }
  const none = loadScripts(['render/sound.js'], 'let vol = 1; let awakeAt = Date.now();');
  assert.equal(run(none, 'ac()'), null);
  assert.doesNotThrow(() => run(none, 'sfx.pop()'));
  // a resume that is refused later is swallowed too
  const refused = fresh('AudioContext.prototype.resume = () => Promise.reject(new Error("not allowed"));');
  assert.doesNotThrow(() => run(refused, 'sfx.pop()'));
});

// A live context whose clock runs with the page clock while it runs and
// stands still while suspended; suspend and resume settle a little later,
// as a real audio system does.
const LIVE_AUDIO = `
var audioLog = { oscs: [], ops: [] };
globalThis.AudioContext = class {
  constructor() { this.state = 'running'; this.base = 0; this.since = performance.now(); this.destination = {}; }
  get currentTime() { return this.state === 'running' ? this.base + (performance.now() - this.since) / 1000 : this.base; }
  suspend() {
    audioLog.ops.push('suspend');
    return new Promise((r) => setTimeout(() => { this.base = this.currentTime; this.state = 'suspended'; r(); }, 30));
  }
  resume() {
    audioLog.ops.push('resume');
    return new Promise((r) => setTimeout(() => { this.since = performance.now(); this.state = 'running'; r(); }, 40));
  }
  createOscillator() {
    const ac = this;
    const o = { frequency: { setValueAtTime() {}, exponentialRampToValueAtTime() {} }, connect() {},
      start(t) { o.t0 = t; o.state = ac.state; o.now = ac.currentTime; }, stop(t) { o.t1 = t; } };
    audioLog.oscs.push(o);
    return o;
  }
  createGain() { return { gain: { setValueAtTime() {}, linearRampToValueAtTime() {}, exponentialRampToValueAtTime() {} }, connect() {} }; }
};
vol = 1;`;

// Moves the clocks on in small steps, letting promise callbacks run between
// them as they would between the page's timers.
async function pass(page, ms) {
  for (let t = 0; t < ms; t += 10) {
    page.advance(10);
    await page.flush();
  }
}

test('the context rests a second after the last note and comes back for the next effect, which loses nothing', async () => {
  const { loadPage } = require('../lib/loader');
  const page = loadPage({ until: 'main.js' });
  page.run(LIVE_AUDIO);
  const played = () => page.get('audioLog.oscs.map((o) => [o.state, +(o.t0 - o.now).toFixed(3)])');
  page.run('lastUiTap = Date.now(); sfx.heart()');
  // The last note stops 0.19 s in: the context runs until a second after.
  page.advance(1150);
  assert.deepEqual(page.get('[AC.state, audioLog.ops]'), ['running', []]);
  page.run('lastUiTap = Date.now(); sfx.pop()');
  page.advance(1000);
  assert.deepEqual(page.get('audioLog.ops'), [], 'a new effect puts the rest off');
  page.advance(200);
  await page.flush();
  assert.deepEqual(page.get('audioLog.ops'), ['suspend']);

  // Right after the suspend was asked for, and again once it is suspended.
  for (const wait of [0, 100]) {
    page.advance(wait);
    page.run('audioLog.oscs = []; lastUiTap = Date.now(); sfx.giggle(); sfx.pop()');
    assert.deepEqual(played(), [], 'nothing is scheduled on a stopped clock');
    await pass(page, 100);
    assert.equal(page.run('AC.state'), 'running');
    assert.deepEqual(played(), [['running', 0], ['running', 0.06], ['running', 0.12], ['running', 0]],
      'every note, at its own offset from when the context runs again');
    await pass(page, 1500);
  }
  assert.deepEqual(page.get('audioLog.ops'), ['suspend', 'resume', 'suspend', 'resume', 'suspend']);
  // A press resumes it (inside the user's gesture); it rests again after.
  await pass(page, 100);
  page.run('ac()');
  await pass(page, 100);
  assert.equal(page.run('AC.state'), 'running');
  await pass(page, 1300);
  assert.equal(page.run('AC.state'), 'suspended');
});

test('a context that refuses to come back leaves the effect silent, and the next one tries again', async () => {
  const { loadPage } = require('../lib/loader');
  const page = loadPage({ until: 'main.js' });
  page.run(LIVE_AUDIO);
  page.run('lastUiTap = Date.now(); sfx.pop()');
  page.advance(1300);
  await page.flush();
  page.advance(100);
  page.run('var realResume = AC.resume; AC.resume = () => Promise.reject(new Error("refused"))');
  page.run('audioLog.oscs = []; lastUiTap = Date.now(); sfx.pop()');
  await page.flush();
  assert.equal(page.run('audioLog.oscs.length'), 0);
  page.run('AC.resume = realResume; lastUiTap = Date.now(); sfx.boing()');
  await pass(page, 100);
  assert.deepEqual(page.get('audioLog.oscs.map((o) => o.state)'), ['running']);
});
