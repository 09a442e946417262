'use strict';
// Companion accessory bits, played over hand-made companion records the way
// the companion update drives them: moraBitStep while grounded, and
// moraBitEndCheck every frame.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { stage } = require('./stage');

// A stage with one grounded companion of species 1 ("berry") wearing acc,
// standing at x 500 with a walk target, the pointer to its left.
function withMora(acc, opts = {}) {
  const page = stage(opts);
  page.run(`SPECIES[1].ps = undefined; accEquip = ${acc ? `{ berry: ${JSON.stringify(acc)} }` : '{}'};
    curX = 200; curY = 700;
    moras.push({ sp: 1, x: 500, y: 860, vx: 7, vy: 0, fly: false, plat: null, walkT: 620, squash: 0, squashV: 0,
      lookDir: 1, lookUntil: 0, faceT: 0, faceId: null, accAct: null, accCd: 0 });
    var mora = moras[0]`);
  return page;
}

// Frames of ms each for ms total: the bit pass while grounded, the end check always.
function play(page, total, ms = 50) {
  for (let t = 0; t <= total; t += ms) {
    page.run(`if (!mora.fly) moraBitStep(mora, performance.now(), ${ms / 1000}); moraBitEndCheck(mora, performance.now())`);
    page.setNow(page.now + ms);
  }
}

// [accessory, last step ms, what it leaves: face [name, until ms after the
// start], look (ms after the start), flip, hop [vy, vx ('keep' = unchanged)],
// pop-ups, fx colours, hearts, squash added]
const BITS = [
  ['monocle', 1200, { look: 2000, pops: ['...'] }],
  ['specs', 900, { look: 1600, face: ['smug', 2100] }],
  ['stache', 600, { face: ['smug', 2000], squash: 2, hop: [-110, 40] }],
  ['phones', 1100, { face: ['happy', 2400], pops: ['♪', '♫'], squash: 3 }],
  ['halo', 0, { fx: Array(5).fill('#ffe9a0'), hearts: 1 }],
  ['antenna', 700, { face: ['shock', 900], pops: ['!'] }],
  ['leaf', 0, { face: ['content', 2600] }],
  ['scarf', 0, { face: ['smug', 1800], flip: true }],
  ['shades', 0, { face: ['smug', 2200] }],
  ['crown', 0, { face: ['smug', 1800], fx: ['#ffd75e:star5'] }],
  ['tiara', 0, { face: ['smug', 1800], fx: ['#ffd75e:star5'] }],
  ['wiz', 0, { fx: Array(6).fill('#b89af0') }],
  ['flower', 800, { squash: 1.5, pops: ['ACHOO'], hop: [-100, 30 * (2 * 0.75 - 1)] }],
  ['horns', 450, { squash: 5, fx: ['#c8b8a0', '#c8b8a0'] }],
  ['party', 0, { face: ['happy', 2000], fx: ['#e05a6e', '#5ac8f0', '#ffd75e', '#e05a6e', '#5ac8f0', '#ffd75e', '#e05a6e', '#5ac8f0'] }],
  ['wings', 0, { hop: [-240, 40 * 0.5] }],
  ['prop', 0, { hop: [-280, 60 * 0.5], face: ['happy', 1200] }],
  ['mohawk', 1100, { face: ['happy', 2200], pops: ['♪', '♫'], squash: 3 }],
  ['bow', 700, { flip: true, squash: 1.5, hop: [-90, 'keep'], face: ['happy', 1500] }],
  ['ribbon', 700, { flip: true, squash: 1.5, hop: [-90, 'keep'], face: ['happy', 1500] }],
  ['patch', 0, { look: 1500, face: ['smug', 1800] }],
  ['pumpkin', 0, { hop: [-120, 'keep'], face: ['happy', 1000] }],
  ['santa', 0, { face: ['happy', 2000], fx: Array(4).fill('#f0f4ff') }],
  ['cap', 0, { look: 1200, squash: 1.5 }],
  ['beanie', 0, { face: ['content', 2000] }],
  ['beret', 0, { face: ['smug', 1800], flip: true }],
  ['tophat', 0, { squash: 2.5, face: ['smug', 1800] }],
  ['band', 0, { face: ['happy', 1800], squash: 1.5 }],
  ['clip', 0, { flip: true, squash: 1 }],
];

test('each of the 29 bits plays its beats on a companion and ends after its last one', () => {
  assert.equal(BITS.length, 29);
  assert.deepEqual(stage().get('Object.keys(MORA_ACC_BITS)').sort(), BITS.map((b) => b[0]).sort());
  for (const [acc, last, want] of BITS) {
    // Uniform draws of 0.75: ± spans land at +half their size.
    const page = withMora(acc, { random: () => 0.75 });
    const t0 = page.now;
    page.run('moraBitStep(mora, performance.now(), 0.05)');
    assert.deepEqual(page.get('[mora.accAct && mora.accAct.id, mora.walkT]'), [last === 0 ? null : acc, null],
      `${acc}: started, the walk dropped`);
    const cd = page.run('mora.accCd') - t0;
    assert.equal(cd, 100000 + 100000 * 0.75, `${acc}: next bit`);
    page.setNow(page.now + 50);
    play(page, last + 100);
    const m = page.get('mora');
    assert.equal(m.accAct, null, `${acc}: over`);
    const r = page.get('rec');
    assert.deepEqual(r.pops, want.pops || [], `${acc}: pop-ups`);
    assert.deepEqual(r.fx, want.fx || [], `${acc}: particles`);
    assert.equal(r.hearts, want.hearts || 0, `${acc}: hearts`);
    assert.ok(Math.abs(m.squashV - (want.squash || 0)) < 1e-9, `${acc}: squash ${m.squashV}`);
    assert.deepEqual([m.faceId, m.faceT - t0], want.face || [null, -t0], `${acc}: face`);
    if (want.look) assert.deepEqual([m.lookDir, m.lookUntil - t0], [-1, want.look], `${acc}: looks at the pointer`);
    else assert.deepEqual([m.lookDir, m.lookUntil], [want.flip ? -1 : 1, 0], `${acc}: look`);
    if (want.hop) {
      const [vy, vx] = want.hop;
      assert.deepEqual([m.fly, m.vy, m.vx], [true, vy, vx === 'keep' ? 7 : vx], `${acc}: hop`);
    } else {
      assert.deepEqual([m.fly, m.vy, m.vx], [false, 0, 7], `${acc}: no hop`);
    }
  }
});

test('a bit ends when its companion is thrown, unless the bit hops on purpose', () => {
  const page = withMora('monocle');
  page.run('moraBitStep(mora, performance.now(), 0.05)');
  play(page, 400);
  page.run('mora.fly = true'); // thrown
  play(page, 300);
  assert.equal(page.run('mora.accAct'), null, 'the end check runs for an airborne companion');
  page.run('mora.fly = false');
  play(page, 1500);
  assert.deepEqual([page.run('mora.accAct'), page.get('rec.pops')], [null, []], 'landing does not bring it back');

  const bow = withMora('bow');
  bow.run('moraBitStep(mora, performance.now(), 0.05)');
  play(bow, 300);
  bow.run('mora.fly = true');
  play(bow, 200);
  assert.equal(bow.run('mora.accAct && mora.accAct.id'), 'bow', 'a hopping bit survives the air');
  bow.run('mora.fly = false; mora.vx = 3');
  play(bow, 600);
  assert.deepEqual(bow.get('[mora.accAct, mora.fly, mora.vy, mora.vx, mora.faceId]'), [null, true, -90, 3, 'happy']);

  const prop = withMora('prop');
  prop.run('moraBitStep(mora, performance.now(), 0.05)');
  assert.deepEqual(prop.get('[mora.accAct, mora.fly, mora.vy, mora.faceId]'), [null, true, -280, 'happy'],
    'the propeller hops and its bit ends normally');
});

test('a bit starts only for a free companion past its cool-down; the cool-down moves on either way', () => {
  // [setup, starts, the cool-down moved]
  const cases = [
    ['', true, true],
    ['mora.tag = { on: {}, it: true, until: 1e12 }', false, false],
    ['mora.restUntil = performance.now() + 1000', false, false],
    ['mora.hideUntil = performance.now() + 1000', false, false],
    ["mora.propGoal = { kind: 'bowl' }", false, false],
    ['reduceMotion = true', false, false],
    ['mora.accCd = performance.now() + 1', false, false],
    ['mora.accCd = performance.now()', false, false],
    ['accEquip = {}', false, true],
    ["SPECIES[1].ps = 'lazy'", true, true],
  ];
  for (const [setup, starts, moved] of cases) {
    const page = withMora('monocle', { random: () => 0 });
    page.run(`${setup}; var cd0 = mora.accCd; moraBitStep(mora, performance.now(), 0.05)`);
    assert.equal(page.run('mora.accAct !== null'), starts, setup);
    assert.equal(page.run('mora.accCd !== cd0'), moved, `${setup}: cool-down`);
    if (setup.includes('lazy')) assert.equal(page.run('mora.accCd') - page.now, 100000 * 2.2);
  }
  // An action that throws ends the bit.
  const page = withMora('cap');
  page.run(`MORA_ACC_BITS.cap = [[0, () => { throw new Error('boom'); }], [500, () => {}]];
    moraBitStep(mora, performance.now(), 0.05)`);
  assert.equal(page.run('mora.accAct'), null);
});
