'use strict';
// Signature acts: every act played on its own species through whole frames,
// with the pointer known or not; the timing rules of beep, frenzy and the
// shower's lucky glim; the entrance burst; and the two repaired faults (an
// act cut off leaves the pet visible; singularity is not undone by platform
// reports).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { stage, startAct, framesUntil, seeded } = require('./stage');

// Plays the act of species `id` from its start to its end in 16 ms frames,
// the trait particles and quirks held still so only the act's own effects
// are recorded. The pointer, when known, is 300 px left of the pet and
// above it.
function playAct(id, { pointer = false, seed = 7 } = {}) {
  const page = stage({ id, seed });
  page.run('petTraitFx = () => {}; petQuirkStep = () => {}');
  if (pointer) page.run('curX = 300; curY = 700');
  page.setNow(page.now + 16);
  const t0 = page.now;
  startAct(page);
  const wow = page.get('rec');
  page.run('clearRec()');
  const x0 = page.run('petX');
  const trace = { minAlpha: 1, lift: 0, maxAngle: 0, minStretch: 0, maxStretch: 0, flew: false };
  const ended = framesUntil(page, (p) => {
    const [a, y, ang, f, s] = p.get('[petAlpha, petY, angle, flying, stretch]');
    trace.minAlpha = Math.min(trace.minAlpha, a);
    trace.lift = Math.max(trace.lift, 860 - y);
    trace.maxAngle = Math.max(trace.maxAngle, Math.abs(ang));
    trace.minStretch = Math.min(trace.minStretch, s);
    trace.maxStretch = Math.max(trace.maxStretch, s);
    trace.flew = trace.flew || f;
    return p.run('sigT0') === 0;
  }, 16, 6000);
  assert.ok(ended, `${id}: the act ends`);
  const rec = page.get('rec');
  return {
    page, wow, rec, ...trace, end: page.now - t0, dx: page.run('petX') - x0,
    colours: new Set(rec.fx.map((c) => c.split(':')[0])), pops: new Set(rec.pops),
  };
}

const has = (set, list) => list.every((v) => set.has(v));

// [species, act, end (ms: exact, or [min, max] for a landing), what it leaves]
// The trace: pops, colours (each must show), minAlpha (lowest opacity),
// travel ([min, max] of |dx|), flight (it leaves the ground), rings (gravity
// rings), angle/stretch (largest tilt or stretch it sets).
const ACTS = [
  ['kitty', 'pounce', [600, 1100], { flight: true, minStretch: -0.18, travel: [60, 200] }],
  ['bolt', 'zap', 704, { pops: ['!'], colours: ['#8fd4f0'], sfx: 'shock' }],
  ['void', 'voidpull', 912, { pops: ['✦'], colours: ['#6b5a9e'], sfx: 'reveal' }],
  ['aurora', 'veil', 1504, { colours: ['#5ad4c4', '#b88ad4', '#7a9fe8'] }],
  ['toxic', 'bubbleup', 1200, { colours: ['#8ee03f'], sfx: 'pop' }],
  ['mecha', 'beep', 1008, { sfx: 'pop' }],
  ['ghost', 'phase', 1408, { minAlpha: [0.35, 0.37] }],
  ['astro', 'orbit', 1808, { colours: ['#ffd75e'] }],
  ['ninja', 'smokebomb', 912, { minAlpha: [0, 0], travel: [80, 160], colours: ['#4a545e'] }],
  ['gold', 'shower', 1200, { colours: ['#ffd75e'], angle: 0.119 }],
  ['stella', 'starburst', 912, { colours: ['#9aadff'], angle: 6.2 }],
  ['comet', 'reentry', [900, 1600], { flight: true, travel: [0, 250], colours: ['#ff7a3f', '#e85a2a'], angle: 10 }],
  ['molten', 'eruption', 1008, { colours: ['#e85a2a', '#ff8a2a'], maxStretch: 0.11 }],
  ['siren', 'song', 1616, { pops: ['♪'], angle: 0.09, maxStretch: 0.07 }],
  ['spidr', 'webshot', 432, { minStretch: -0.15 }],
  ['drago', 'firebreath', 1264, { colours: ['#ff8a2a', '#e85a2a', '#ffd75e', '#ff5a3a'], sfx: 'drop' }],
  ['pulsar', 'singularity', 1312, { rings: [60], colours: ['#8ad4f0', '#b88ad4', '#dfe6ee'], lift: [18, 19], sfx: 'shock' }],
  ['rex', 'decree', [500, 900], { pops: ['★'], flight: true, colours: ['#ffd75e'] }],
  ['pinata', 'burst', 704, { pops: ['POP!'], colours: ['#ff5a6e', '#ffd75e', '#5ad4c4', '#b88ad4', '#ff8a2a'], minStretch: -0.22 }],
  ['lant', 'flare', 1104, { minAlpha: [0.7, 0.72], colours: ['#ffe9a8'], sfx: 'reveal' }],
  ['dice', 'rollout', 912, { travel: [130, 240], colours: ['#e8e2d4'], angle: 6.2, pip: true }],
  ['frog', 'ribbit', 576, { pops: ['RIBBIT'], colours: ['#7ec860'], minStretch: -0.3 }],
  ['cliff', 'landslide', [700, 1100], { pops: ['SLAM'], flight: true, ripples: [14, 6], colours: ['#d8c8ae'] }],
  ['bites', 'frenzy', 1200, { travel: [0, 10], pops: ['BURP'], hearts: 1, colours: ['#e8d8bc', '#f5e6c8', '#ffb0a0'] }],
  ['shade', 'umbral', 1408, { minAlpha: [0.5, 0.5], travel: [130, 140], colours: ['#43346b'], minStretch: -0.5 }],
  ['prism', 'spectrum', 1408, { pops: ['SHINE', '✦'], colours: ['#ff5a6e', '#5aa8f0'], sfx: 'reveal' }],
  ['yule', 'jingle', 1104, { flight: true, colours: ['#ffd75e'], flakes: true, sfx: 'reveal' }],
];

test('every act plays on its species, ends on its own clock and leaves its trace', () => {
  assert.equal(ACTS.length, 27);
  for (const pointer of [false, true]) {
    for (const [id, act, end, want] of ACTS) {
      const r = playAct(id, { pointer });
      const why = `${act} (pointer ${pointer ? 'known' : 'unknown'})`;
      assert.equal(r.page.run('SPECIES[active].sig'), act, why);
      if (Array.isArray(end)) assert.ok(r.end >= end[0] && r.end <= end[1], `${why}: ended at ${r.end}`);
      else assert.equal(r.end, end, `${why}: ended at ${r.end}`);
      assert.deepEqual(r.page.get('[petAlpha, sigId, sigInit]'), [1, null, 0], `${why}: opaque and idle after`);
      assert.ok(r.page.run('nextWander') >= r.page.now + 900, `${why}: a calm beat follows`);
      assert.ok(has(r.pops, want.pops || []), `${why}: pop-ups ${[...r.pops]}`);
      assert.ok(has(r.colours, want.colours || []), `${why}: colours ${[...r.colours]}`);
      const [lo, hi] = want.minAlpha || [1, 1];
      assert.ok(r.minAlpha >= lo - 1e-9 && r.minAlpha <= hi + 1e-9, `${why}: lowest opacity ${r.minAlpha}`);
      const [tlo, thi] = want.travel || [0, 0];
      assert.ok(Math.abs(r.dx) >= tlo - 1e-9 && Math.abs(r.dx) <= thi + 1e-9, `${why}: travel ${r.dx}`);
      assert.equal(r.flew, !!want.flight || act === 'singularity', `${why}: flight`);
      assert.deepEqual(r.rec.rings, want.rings || [], `${why}: gravity rings`);
      if (want.lift) assert.ok(r.lift >= want.lift[0] && r.lift <= want.lift[1], `${why}: lift ${r.lift}`);
      if (want.angle) assert.ok(r.maxAngle >= want.angle, `${why}: tilt ${r.maxAngle}`);
      else if (!['reentry', 'song', 'firebreath', 'singularity', 'frenzy', 'jingle'].includes(act)) {
        assert.equal(r.maxAngle, 0, `${why}: no tilt`);
      }
      if (want.minStretch) assert.ok(Math.abs(r.minStretch - want.minStretch) < 0.011, `${why}: stretch ${r.minStretch}`);
      if (want.maxStretch) assert.ok(r.maxStretch >= want.maxStretch, `${why}: stretch ${r.maxStretch}`);
      if (want.sfx) assert.ok(r.rec.sfx.includes(want.sfx), `${why}: sounds ${r.rec.sfx}`);
      if (want.hearts) assert.equal(r.rec.hearts, want.hearts, why);
      if (want.ripples) assert.deepEqual(r.rec.ripples.filter((x) => x !== 6 || want.ripples.includes(6)).slice(-2), want.ripples, why);
      if (want.pip) assert.ok([...r.pops].some((t) => /^[1-6]$/.test(t)), `${why}: a pip count`);
      if (want.flakes) assert.ok(r.rec.fx.some((c) => c.endsWith(':flake')), `${why}: flakes`);
      // The two acts that read the pointer.
      if (act === 'pounce') assert.equal(Math.sign(r.dx), pointer ? -1 : 1, `${why}: toward the pointer, right without one`);
      if (act === 'webshot') {
        assert.equal(r.page.run('webbing'), pointer, `${why}: the silk line only with a pointer`);
        assert.equal(r.colours.has('#eef2f6'), pointer, `${why}: silk specks only with a pointer`);
        if (pointer) {
          assert.deepEqual(r.page.get('[webAng, webLen, webAngV, webIdleT, webFromX, webFromY]'), [0.4, 92, 0, 0, 600, 860]);
          const left = r.page.run('webUntil') - r.page.run('webT0');
          assert.ok(left >= 4500 && left < 8000, `${why}: line held ${left} ms`);
        }
      }
    }
  }
});

test('an unknown act id ends at once, with the end steps', () => {
  const page = stage();
  page.run(`sigId = 'nova'; sigT0 = performance.now(); sigInit = 3; petAlpha = 0.2; nextWander = 0`);
  page.run(`sigStep(performance.now(), 0.016)`);
  assert.deepEqual(page.get('[sigT0, sigId, sigInit, petAlpha]'), [0, null, 0, 1]);
  const beat = page.run('nextWander') - page.now;
  assert.ok(beat >= 900 && beat < 1800, `calm beat ${beat}`);
});

test('sigWow: gold ring, white sparks and the reveal for a legendary; a tan ring and a pop otherwise', () => {
  const page = stage({ id: 'rex' });
  page.run(`clearRec(); sigWow(performance.now(), SPECIES[active], 600, 860)`);
  let r = page.get('rec');
  assert.deepEqual([r.fx.filter((c) => c === '#ffd75e').length, r.fx.filter((c) => c === '#ffffff').length, r.sfx],
    [16, 6, ['reveal']]);
  const ring = page.get('fx.slice(-22, -6)');
  assert.deepEqual(ring.map((p) => [p.x, p.y, p.life]), ring.map(() => [600, 834, 0.6]));
  assert.ok(Math.abs(ring[4].vx) < 1e-9 && Math.abs(ring[4].vy - 190 * 0.7) < 1e-9, 'a quarter turn: straight down at 0.7 v');
  const sparks = page.get('fx.slice(-6)');
  assert.ok(sparks.every((p) => Math.abs(p.x - 600) <= 15 && p.y === 830 && p.vy <= -120 && p.vy > -200 && p.life === 0.8));

  // A hybrid that inherited the royal decree is no legendary: the epic burst.
  page.run(`SPECIES.push({ id: 'hyb0', name: 'Rexkit', r: 2, shape: 'round', sig: 'decree', pal: SPECIES[0].pal, top: [], bornAt: 1 });
    active = SPECIES.length - 1; clearRec(); sigWow(performance.now(), SPECIES[active], 600, 860)`);
  r = page.get('rec');
  assert.deepEqual([r.fx, r.sfx], [Array(8).fill('#c9a06c'), ['pop']]);
  assert.ok(Math.abs(page.run('fx[fx.length - 8].vx') - 120) < 1e-9);
  // ...and performs the act itself.
  page.run('clearRec()');
  startAct(page);
  framesUntil(page, (p) => p.run('sigT0') === 0);
  assert.ok(page.get('rec').pops.includes('★'));
});

test('beep: at 60 frames a second it beeps on its first frame and then every 200 ms, five times in all', () => {
  const page = stage({ id: 'mecha' });
  page.run('petTraitFx = () => {}');
  page.setNow(page.now + 16);
  startAct(page);
  page.run('clearRec()');
  const sq = [];
  framesUntil(page, (p) => {
    sq.push(p.run('rec.sfx.length'));
    return p.run('sigT0') === 0;
  }, 1000 / 60);
  assert.equal(page.get('rec').sfx.filter((s) => s === 'pop').length, 5);
  // The beeps fall on frames 1, 14, 27, 40 and 53 (200 ms is 12 frames; the next must be later).
  const at = sq.map((n, i) => (i > 0 && n > sq[i - 1] ? i : -1)).filter((i) => i > 0);
  assert.deepEqual(at, [1, 14, 27, 40, 53]);
});

test('frenzy on a 150 px window top stays within its bounds and turns around at an end at once', () => {
  const slices = new Set();
  for (const seed of [1, 2, 3, 4, 5, 6]) {
    const page = stage({ id: 'bites', x: 575, y: 500, seed, windows: [[500, 500, 150]] });
    page.run('petTraitFx = () => {}; petQuirkStep = () => {}');
    const [lo, hi] = page.get('[lo, hi]');
    page.setNow(page.now + 16);
    startAct(page);
    const t0 = page.now;
    const xs = [];
    const hits = [];
    framesUntil(page, (p) => {
      const [x, bumps] = p.get('[petX, rec.pops.filter((t) => t === "!").length]');
      assert.ok(x >= lo - 3 && x <= hi, `seed ${seed}: x ${x} within ${lo}..${hi}`);
      if (bumps > hits.length) hits.push({ i: xs.length, e: p.now - t0 });
      xs.push(x);
      return p.run('sigT0') === 0;
    });
    assert.ok(hits.length > 0, `seed ${seed}: it reaches an end`);
    for (const { i, e } of hits) {
      if (e >= 1200 - 16 || !(i + 1 < xs.length)) continue;
      slices.add(Math.floor(e / 300) % 2);
      const end = Math.abs(xs[i] - lo) < Math.abs(xs[i] - hi) ? lo : hi;
      const gap = (k) => Math.abs(xs[k] - end);
      assert.ok(gap(i) >= 3 - 1e-9 && gap(i + 1) > gap(i), `seed ${seed}: away from the end after ${e} ms`);
    }
    assert.equal(page.run('petY'), 500, 'still on the window top');
  }
  assert.deepEqual([...slices].sort(), [0, 1], 'ends met in even and odd slices alike');
});

test('shower: a lucky glim on about one act in four, and none when it is cut off', () => {
  const page = stage({ id: 'gold', random: seeded(42) });
  page.run('glim = 100; sigStep0 = sigStep');
  let lucky = 0;
  const N = 400;
  for (let i = 0; i < N; i++) {
    const before = page.run('glim');
    page.run(`sigId = 'shower'; sigT0 = performance.now(); sigInit = 0;
      for (let e = 0; e <= 1216; e += 16) sigStep(sigT0 + e, 0.016); fx.length = 0; bangs.length = 0`);
    if (page.run('glim') > before) {
      lucky += 1;
      assert.equal(page.run('bangs.length'), 0);
    }
    page.setNow(page.now + 2000);
  }
  assert.ok(lucky > N * 0.19 && lucky < N * 0.31, `${lucky} of ${N}`);

  // Cut off by a grab halfway (the grab clears the act): no glim, ever.
  const cut = stage({ id: 'gold', random: () => 0 });
  cut.run('glim = 100');
  cut.setNow(cut.now + 16);
  startAct(cut);
  framesUntil(cut, (p) => p.now - p.run('sigT0') > 600);
  cut.run('sigT0 = 0; sigId = null');
  framesUntil(cut, () => false, 16, 2000);
  assert.equal(cut.run('glim'), 100);
  // With the same draws a normal end pays, with its pop-up and starry face.
  cut.run('clearRec()');
  startAct(cut);
  framesUntil(cut, (p) => p.run('sigT0') === 0);
  assert.deepEqual(cut.get('[glim, dirty, starUntil - performance.now()]'), [101, true, 1200]);
  assert.ok(cut.get('rec').pops.includes('LUCKY!') && cut.get('rec').sfx.includes('heart'));
});

test('smokebomb on a window narrower than 80 px reappears at its left end + 40', () => {
  const page = stage({ id: 'ninja', x: 530, y: 500, windows: [[500, 500, 60]] });
  page.setNow(page.now + 16);
  startAct(page);
  framesUntil(page, (p) => p.now - p.run('sigT0') >= 300);
  assert.equal(page.run('petX'), 540);
  assert.equal(page.run('petAlpha'), 0);
});

test('decree: companions that are not napping walk to the pet; jingle ends only once it is back down', () => {
  const page = stage({ id: 'rex' });
  page.run(`moras.push(
    { sp: 0, x: 300, y: 860, fly: false, plat: monPlats[0], walkT: null },
    { sp: 1, x: 900, y: 860, fly: false, plat: null, walkT: null, restUntil: performance.now() + 9000 },
    { sp: 2, x: 100, y: 860, fly: false, plat: { x: 0, y: 860, w: 40 }, walkT: null })`);
  page.setNow(page.now + 16);
  startAct(page);
  page.setNow(page.now + 16);
  page.run(`frameBody(${page.now})`);
  const [a, napping, narrow] = page.get('moras.map((p) => p.walkT)');
  assert.ok(a >= 530 && a <= 670, `a walk target near the pet: ${a}`);
  assert.equal(napping, null, 'a napping companion is left alone');
  assert.equal(narrow, 20, 'on a platform narrower than its body: the middle');

  // A jingling pet held in the air (the grab cut is the input layer's) keeps
  // its act until its feet are within 26 px of its platform.
  const yule = stage({ id: 'yule' });
  yule.setNow(yule.now + 16);
  startAct(yule);
  yule.run('petMotion = () => { flying = true; petY = 800; }');
  framesUntil(yule, () => false, 16, 2000);
  assert.ok(yule.run('sigT0') > 0, 'held 60 px up: still jingling');
  yule.run('petMotion = () => { flying = false; petY = 836; }');
  framesUntil(yule, () => false, 16, 32);
  assert.equal(yule.run('sigT0'), 0, '24 px up: done');
});

test('a cut-off act leaves the pet visible, and with no act the motion mode keeps its stretch and tilt', () => {
  // Every way another part cuts an act clears sigT0 (and sigId) only.
  const cuts = [
    ['a grab', 'held = true; sigT0 = 0; sigId = null'],
    ['recall', 'recall()'],
    ['sending home and bringing back', 'sendPetHome(); bringPetHome()'],
    ['dozing off', 'dozeOff()'],
    ['the 20 s watchdog', 'sigT0 = performance.now() - 20001; lastBeat = -1e9; heartbeatRepairs(performance.now())'],
  ];
  for (const [why, cut] of cuts) {
    const page = stage({ id: 'ninja' });
    page.setNow(page.now + 16);
    startAct(page);
    framesUntil(page, (p) => p.now - p.run('sigT0') >= 400);
    assert.equal(page.run('petAlpha'), 0, `${why}: invisible mid-smokebomb`);
    page.run(cut);
    framesUntil(page, () => false, 16, 16);
    assert.deepEqual(page.get('[sigT0, petAlpha]'), [0, 1], `${why}: visible on the next frame`);
  }
  const page = stage({ id: 'shade' });
  page.run('petMotion = () => { stretch = 0.3; angle = 0.2; }');
  page.setNow(page.now + 16);
  startAct(page);
  framesUntil(page, (p) => p.now - p.run('sigT0') >= 200);
  assert.ok(page.run('stretch') < -0.2, 'an act owns the stretch while it runs');
  page.run('sigT0 = 0; sigId = null; petAlpha = 0.5');
  framesUntil(page, () => false, 16, 16);
  assert.deepEqual(page.get('[petAlpha, stretch, angle]'), [1, 0.3, 0.2]);
});

test('singularity: platform reports during the lift leave the pet in the air; the closing drop lands it', () => {
  const page = stage({ id: 'pulsar', x: 600, y: 500, windows: [[400, 500, 400]] });
  page.run('petTraitFx = () => {}; petQuirkStep = () => {}');
  page.setNow(page.now + 16);
  startAct(page);
  const t0 = page.now;
  // Reports every 600 ms or so, one at 9 px up (once snapped back) and one
  // past 14 px (once a startled fall).
  for (const [at, up] of [[650, 8.5], [1200, 16]]) {
    framesUntil(page, (p) => p.now - t0 >= at);
    page.run('applyWindowPlatforms([[400, 500, 400, 300]])');
    const lifted = 500 - page.run('petY');
    assert.ok(lifted > up && lifted < up + 1.5, `at ${at} ms it stays ${lifted} px up`);
    assert.deepEqual(page.get('[startleFall, flying, shockUntil > performance.now()]'), [false, false, false]);
  }
  framesUntil(page, (p) => p.run('sigT0') === 0);
  assert.deepEqual(page.get('[flying, petVY]'), [true, 30], 'the drop');
  framesUntil(page, (p) => !p.run('flying'));
  assert.deepEqual(page.get('[petY, startleFall, dizzyUntil, poutUntil]'), [500, false, 0, 0], 'back on the window top, calm');
  assert.ok(!page.get('rec').pops.includes('!?'));
  // Without an act a report still seats a pet that drifted a little.
  page.run('petY = 495; applyWindowPlatforms([[400, 500, 400, 300]])');
  assert.equal(page.run('petY'), 500);
});
