'use strict';
// The main pet's accessory routines: the first chance at 50 s and the next
// by the accessory's cool-down, the start gates, the aborts, each of the 14
// scripts played through whole frames, and the propeller's flyby.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { stage, framesUntil } = require('./stage');

// A stage whose species wears `acc`, quirks and trait particles held still.
function wearing(acc, opts = {}) {
  const page = stage(opts);
  page.run(`petTraitFx = () => {}; petQuirkStep = () => {};
    accEquip = ${acc ? `{ [SPECIES[active].id]: ${JSON.stringify(acc)} }` : '{}'}`);
  return page;
}

const frame = (page, ms = 16) => {
  page.setNow(page.now + ms);
  page.run(`frameBody(${page.now})`);
};

test('the first chance comes after 50 s: an inspecting monocle, step by step, then 90 s × 0.8..1.3 later', () => {
  const page = wearing('monocle');
  page.run('curX = 900; curY = 500');
  page.setNow(49984);
  frame(page);
  assert.equal(page.run('accAct'), null, 'not before 50 s');
  frame(page);
  const t0 = page.now;
  assert.deepEqual(page.get('accAct'), { id: 'inspect', t0, step: 1 });
  assert.deepEqual(page.get('[lookDir, lookUntil]'), [1, t0 + 2600], 'looks at the pointer');
  const next = page.run('accActNext') - t0;
  assert.ok(next >= 72000 && next < 117000, `next chance in ${next}`);
  const seen = {};
  framesUntil(page, (p) => {
    const e = p.now - t0;
    const [pops, fx, smug] = p.get('[rec.pops.slice(), rec.fx.slice(), smugUntil]');
    if (pops.includes('HMM...') && !seen.hmm) seen.hmm = e;
    if (fx.includes('#ffffff:star5') && !seen.star) {
      seen.star = e;
      const star = p.get('fx.find((q) => q.spr === "star5")');
      assert.ok(star.x === 613 && star.vy === -18, 'the glint on the monocle side');
    }
    if (smug > p.now && !seen.smug) seen.smug = e;
    return p.run('accAct') === null;
  });
  seen.end = page.now - t0;
  // Each step on the first frame at or past its time (frames every 16 ms).
  assert.deepEqual(seen, { hmm: 1408, star: 2000, smug: 2800, end: 3008 });
});

// [accessory, script, end ms, pop-ups, fx colours (each must show), the pet in the air, faces]
const SCRIPTS = [
  ['specs', 'inspect', 3000, ['HMM...'], ['#ffffff:star5'], false, ['smugUntil']],
  ['stache', 'strut', 1600, ['HMPH!'], ['#ffd75e:star5'], true, ['smugUntil', 'spinT0']],
  ['phones', 'jam', 2400, ['♪', '♫'], [], false, ['contentUntil']],
  ['halo', 'bless', 1500, [], ['#ffe9a0'], true, []],
  ['antenna', 'signal', 2100, ['!'], ['#5ac8f0'], false, ['shockUntil', 'lookUntil']],
  ['leaf', 'bask', 3200, [], ['#9ed97a'], false, ['sitUntil', 'contentUntil']],
  ['scarf', 'hero', 2200, ['...'], ['#e8dcc8'], false, ['smugUntil', 'lookUntil']],
  ['shades', 'cool', 1600, [], ['#ffffff:star5'], true, ['smugUntil']],
  ['tiara', 'royal', 1800, [], ['#ffd75e:star5'], false, ['smugUntil', 'lookUntil']],
  ['wiz', 'spell', 1900, ['✦'], ['#b89af0'], false, ['lookUntil']],
  ['flower', 'sniff', 2200, ['ACHOO!'], ['#ffe9a0'], true, ['lookUntil']],
  ['horns', 'stamp', 1600, [], ['#c8b8a0'], false, ['smugUntil']],
  ['party', 'party', 1200, ['♪'], ['#e05a6e', '#5ac8f0', '#ffd75e'], true, ['contentUntil']],
  ['wings', 'flutter', 1100, [], ['#eef4ff'], true, ['contentUntil']],
];

test('each of the 14 scripts plays its steps through whole frames and ends on time', () => {
  assert.equal(new Set(SCRIPTS.map((s) => s[1])).size, 14);
  for (const [acc, script, end, pops, colours, air, faces] of SCRIPTS) {
    const page = wearing(acc);
    page.run(`curX = 900; curY = 500; moras.push({ sp: 0, x: 700, y: 860, fly: false, lookDir: 1, lookUntil: 0, faceT: 0 });
      accActNext = 0; lookUntil = 0; shockUntil = 0`);
    frame(page);
    const t0 = page.now;
    assert.equal(page.run('accAct && accAct.id'), script, acc);
    let flew = false;
    const set = new Set();
    framesUntil(page, (p) => {
      flew = flew || p.run('flying');
      for (const f of faces) if (p.run(f) > (f === 'spinT0' ? 0 : p.now)) set.add(f);
      return p.run('accAct') === null;
    });
    const e = page.now - t0;
    assert.ok(e >= end && e < end + 16, `${script}: ended at ${e}`);
    const r = page.get('rec');
    assert.ok(pops.every((t) => r.pops.includes(t)), `${script}: pop-ups ${r.pops}`);
    assert.ok(colours.every((c) => r.fx.includes(c)), `${script}: colours ${r.fx}`);
    assert.equal(flew, air, `${script}: airborne`);
    assert.deepEqual([...set].sort(), [...faces].sort(), `${script}: faces`);
    const mora = page.get('moras[0]');
    if (script === 'bless') assert.deepEqual([mora.faceId, mora.faceT - t0 >= 1600], ['love', true], 'bless: a loving look');
    if (script === 'royal') assert.deepEqual([mora.lookDir, mora.lookUntil - t0 >= 1200 + 1400], [-1, true], 'royal: eyes on the pet');
    if (script === 'bless') assert.equal(r.hearts, 1);
  }
});

test('a routine ends at once when the pet is held, an act runs, it goes home or climbs, or settings or the ranch open', () => {
  for (const cut of ['held = true', 'sigT0 = performance.now(); sigId = "nova"', 'petHome = true', 'climbing = true',
    'settingsOpen = true', 'ranchOpen = true']) {
    for (const acc of ['tiara', 'prop']) {
      const page = wearing(acc);
      page.run('accActNext = 0; sigStep = () => {}');
      frame(page);
      frame(page, 400);
      assert.ok(page.run('accAct'), `${acc}: running`);
      page.run(`propSpin = 24; ${cut}`);
      page.run(`accActStep(${page.now + 16}, 0.016)`);
      assert.deepEqual(page.get('[accAct, propSpin]'), [null, 0], `${acc}: ${cut}`);
    }
  }
});

test('the start rule: gates that wait, and the next chance by the accessory (40 s without one) × 0.8..1.3 × pace', () => {
  // Every gate leaves the next chance where it was.
  const gates = ['held = true', 'flying = true', 'webbing = true', 'petHome = true', 'climbing = true',
    "state = 'sleeping'", 'sigT0 = 1; sigId = "nova"', 'curV = 700', 'cushionNap = 1e12', 'boxHide = 1e12'];
  for (const gate of gates) {
    const page = wearing('monocle');
    page.run(`accActNext = 0; sigStep = () => {}; ${gate}; accActStep(performance.now(), 0.016)`);
    assert.deepEqual(page.get('[accAct, accActNext]'), [null, 0], gate);
  }
  const slow = wearing('monocle');
  slow.run('accActNext = 0; curV = 699; accActStep(performance.now(), 0.016)');
  assert.equal(slow.run('accAct.id'), 'inspect', 'a pointer under 700 px/s');

  // [accessory, personality, draw, next chance, a routine starts]
  const cases = [
    [null, undefined, 0, 40000 * 0.8, false],
    [null, 'calm', 0, 40000 * 0.8 * 1.7, false],
    [null, 'hyper', 0.999999, 40000 * (0.8 + 0.5 * 0.999999) * 0.55, false],
    ['cap', undefined, 0, 40000 * 0.8, false], // an accessory with no routine
    ['crown', 'lazy', 0, 150000 * 0.8 * 2.2, true],
    ['prop', undefined, 0, 130000 * 0.8, true],
  ];
  for (const [acc, ps, draw, next, starts] of cases) {
    const page = wearing(acc, { random: () => draw });
    page.run(`SPECIES[active].ps = ${JSON.stringify(ps)}; accActNext = 0; accActStep(performance.now(), 0.016)`);
    assert.ok(Math.abs(page.run('accActNext') - page.now - next) < 1e-6, `${acc} ${ps}: ${page.run('accActNext') - page.now}`);
    assert.equal(page.run('accAct') !== null, starts, `${acc} ${ps}`);
  }
  // Reduced motion: nothing starts, the next chance still moves on.
  const calm = wearing('monocle', { random: () => 0 });
  calm.run('reduceMotion = true; accActNext = 0; accActStep(performance.now(), 0.016)');
  assert.deepEqual(calm.get('[accAct, accActNext - performance.now()]'), [null, 90000 * 0.8]);
});

test('an action that throws ends its routine without reaching the crash log', () => {
  const page = wearing('monocle');
  page.run(`ACC_RUNS.inspect[1] = [0, () => { throw new Error('boom'); }]; accActNext = 0`);
  frame(page);
  assert.deepEqual(page.get('[accAct, propSpin]'), [null, 0]);
  assert.deepEqual(page.callsOf('log_crash'), []);
});

test('flyby: aims over a window top well above the pet, else 300 px toward the middle; lands on the top', () => {
  // [windows, pet x, target x, target y]
  const cases = [
    [[[300, 400, 300]], 600, 450, 352],
    [[[300, 400, 120]], 300, 700, 492], // 120 px wide is too narrow: the virtual spot, pet in the left half
    [[[300, 820, 300]], 1000, 800, 492], // too low to fly up to: pet in the right half
    [[[300, 70, 300]], 600, 1000, 492], // too close to the screen's top
    [[], 600, 1000, 492],
  ];
  for (const [windows, x, tx, ty] of cases) {
    const page = wearing('prop', { x, windows });
    page.run('curX = 100; curY = 100; accActNext = 0; accActStep(performance.now(), 0.016)');
    const t0 = page.now;
    assert.deepEqual(page.get('[accAct.id, accAct.tx, accAct.ty, accAct.until, flying, petVY]'),
      ['flyby', tx, ty, t0 + 6000, true, -60], `${JSON.stringify(windows)} from ${x}`);
    assert.deepEqual([page.get('rec.pops'), page.get('rec.sfx')], [['♪'], ['boing']]);
  }
  // Up on the window: the blades spin while it flies and park when it lands.
  const page = wearing('prop', { windows: [[300, 400, 300]] });
  page.run('accActNext = 0');
  frame(page);
  frame(page);
  assert.equal(page.run('propSpin'), 24);
  framesUntil(page, (p) => !p.run('flying'), 16, 8000);
  assert.deepEqual(page.get('[petY, accAct, propSpin]'), [400, null, 0]);
  const px = page.run('petX');
  assert.ok(px > 300 && px < 600, `on the window top at ${px}`);
  // With no window the deadline ends it; it falls back to the floor.
  const lost = wearing('prop', { x: 600 });
  lost.run('accActNext = 0; accActStep(performance.now(), 0.016); accAct.ty = -500');
  const start = lost.now;
  framesUntil(lost, (p) => p.run('accAct') === null, 16, 7000);
  assert.ok(lost.now - start > 6000 && lost.now - start <= 6016, `ended at ${lost.now - start}`);
  assert.equal(lost.run('propSpin'), 0);
  framesUntil(lost, (p) => !p.run('flying'), 16, 8000);
  assert.equal(lost.run('petY'), 860);
});
