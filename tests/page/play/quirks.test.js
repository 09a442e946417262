'use strict';
// Legendary quirks: the quirk table, the ambient quirks of every legendary
// by motion, each ticking flag's rate and particle, the siren's charm, the
// idle flourishes, the wing and leg drawings, and the main pet's trait
// particles.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { stage } = require('./stage');
const { moraPage, frames, stand, calm } = require('../companions/helper');

// Plain numbers (no -0) so records compare by value.
const plain = (v) => JSON.parse(JSON.stringify(v));

test('LEG: eleven legendaries, twenty-two kinds of flag, and no entry for any other species', () => {
  const page = stage();
  const leg = page.get('LEG');
  assert.deepEqual(Object.keys(leg).sort(), page.get('SPECIES.filter((s) => s.r === 3).map((s) => s.id)').sort());
  assert.equal(new Set(Object.values(leg).flatMap((q) => Object.keys(q))).size, 22);
  assert.deepEqual([leg.stella.wings, leg.drago.wings, leg.gold.halo, leg.comet.trail, leg.molten.glow],
    ['#f2f6ff', '#7a3a4a', '#ffd75e', '#ff8a3f', '#e85a2a']);
});

// One legTick of species `id` with every chance taken (random 0), as
// [fx colours in order, pop-ups, gravity rings, kick total].
function tickOnce(page, id, moving, airborne) {
  return page.get(`(() => {
    fx.length = bangs.length = gravRings.length = 0;
    let kick = 0;
    legTick(SPECIES.find((s) => s.id === ${JSON.stringify(id)}), 100, 200, 0.016, ${moving}, ${airborne}, (n) => { kick += n; });
    return [fx.map((p) => p.c), bangs.map((b) => b.t), gravRings.map((r) => r.r), +kick.toFixed(6)];
  })()`);
}

test('legTick: what each legendary gives off walking or standing, on the ground or in the air', () => {
  const page = stage({ random: () => 0 });
  const E = [[], [], [], 0];
  // species: [moving on the ground, moving in the air, standing, in the air standing]
  const table = {
    stella: [[['#e8f0ff'], [], [], 0], [['#e8f0ff'], [], [], 0], [['#e8f0ff'], [], [], 0], [['#e8f0ff'], [], [], 0]],
    drago: [[['#e05a3a'], [], [], 0], E, [['#e05a3a'], [], [], 0], E],
    gold: [[['#ffd75e', '#ffe98f'], [], [], 0], [['#ffd75e'], [], [], 0], [['#ffd75e'], [], [], 0], [['#ffd75e'], [], [], 0]],
    rex: [[['#ffd75e', '#ffd75e'], [], [], 2.2], [['#ffd75e'], [], [], 0], [['#ffd75e'], [], [], 0], [['#ffd75e'], [], [], 0]],
    comet: [E, [['#ff8a3f'], [], [], 0], E, [['#ff8a3f'], [], [], 0]],
    molten: [[['#e85a2a', '#ff8a3f'], [], [], 2.6], [['#e85a2a'], [], [], 0], [['#e85a2a', '#ff8a3f'], [], [], 2.6],
      [['#e85a2a'], [], [], 0]],
    siren: [[[], ['♪'], [], 0], [[], ['♪'], [], 0], [[], ['♪'], [], 0], [[], ['♪'], [], 0]],
    cliff: [[['#a89880', '#8a7a66'], [], [], 3], [['#a89880', '#8a7a66'], [], [], 3], [['#c9b89a'], [], [], 0], E],
    bites: [[['#e05a6e', '#9fd8f0'], [], [], 2.5], [['#e05a6e'], [], [], 2.5], [['#9fd8f0'], [], [], 0], E],
    pulsar: [[['#8ad4f0'], [], [46], 1.4], [['#8ad4f0'], [], [], 0], [['#8ad4f0'], [], [46], 1.4], [['#8ad4f0'], [], [], 0]],
    spidr: [E, E, E, E],
  };
  const combos = [[true, false], [true, true], [false, false], [false, true]];
  for (const [id, rows] of Object.entries(table)) {
    combos.forEach(([moving, air], k) => {
      assert.deepEqual(tickOnce(page, id, moving, air), rows[k], `${id} moving ${moving} airborne ${air}`);
    });
  }
  // Hybrids of legendaries and every other species: nothing, and no kick.
  page.run(`SPECIES.push({ id: 'hyb0', name: 'Pulsi', r: 2, shape: 'round', sig: 'singularity', trait: 'gravity',
    pal: SPECIES[0].pal, top: [] })`);
  for (const id of ['hyb0', 'sprout', 'kitty', 'ninja']) {
    for (const [moving, air] of combos) assert.deepEqual(tickOnce(page, id, moving, air), E, `${id}`);
  }
});

test('legTick: each ticking flag fires at its rate when its condition holds, with its own particle', () => {
  // [flag, rate per second, moving, airborne, what one firing leaves at feet (100, 200) with every draw 0]
  const FLAGS = [
    ['trail', 30, false, true, { fx: { x: 100, y: 192, vx: -10, vy: 40, life: 0.45, c: '#123456' } }],
    ['glow', 3, false, false, { fx: { x: 90, y: 196, vx: -4, vy: -34, life: 0.9, c: '#123456' } }],
    ['notes', 0.55, false, false, { pop: { x: 80, y: 150.4, life: 1.1, t: '♪' } }],
    ['chips', 6, true, false, { fx: { x: 90, y: 196, vx: -20, vy: -20, life: 0.5, c: '#a89880' } }],
    ['tremor', 1.2, true, false, { kick: 3, fx: { x: 85, y: 197, vx: -25, vy: -30, life: 0.5, c: '#8a7a66' } }],
    ['summit', 0.8, false, false, { fx: { x: 95, y: 160, vx: -4, vy: -26, life: 0.9, c: '#c9b89a' } }],
    ['snap', 1.8, true, false, { kick: 2.5, fx: { x: 100, y: 182, vx: 0, vy: -20, life: 0.4, c: '#e05a6e' } }],
    ['drool', 1.1, false, false, { fx: { x: 110, y: 186, vx: 0, vy: 40, life: 0.7, c: '#9fd8f0' } }],
    ['halo', 2.2, false, false, { fx: { x: 85, y: 194, vx: 0, vy: -20, life: 0.8, c: '#123456' } }],
    ['orbit', 8, false, false, { fx: { x: 142, y: 178, vx: -46, vy: 0, life: 0.7, c: '#8ad4f0' } }],
    ['heart', 1.6, false, false, { kick: 2.6, fx: { x: 93, y: 170, vx: 0, vy: -26, life: 0.5, c: '#ff8a3f' } }],
    ['goldtrail', 22, true, false, { fx: { x: 85, y: 190, vx: -5, vy: -8, life: 0.65, c: '#ffe98f' } }],
    ['embers', 2.4, false, false, { fx: { x: 94, y: 166, vx: -6, vy: -38, life: 0.7, c: '#e05a3a', spr: 'ember' } }],
    ['starburst', 3.5, false, false, { fx: { x: 83, y: 192, vx: 0, vy: -14, life: 0.8, c: '#e8f0ff', spr: 'mote' } }],
    ['pulse', 0.9, false, false, { kick: 1.4, ring: { x: 100, y: 178, r: 46, life: 1 } }],
    ['strut', 1.6, true, false, { kick: 2.2, fx: { x: 88, y: 156, vx: 0, vy: -16, life: 0.6, c: '#ffd75e' } }],
  ];
  assert.equal(FLAGS.length, 16);
  for (const [flag, rate, moving, air, want] of FLAGS) {
    const dt = 0.01;
    for (const [draw, fires] of [[0, true], [rate * dt * (1 - 1e-6), true], [rate * dt * (1 + 1e-6), false]]) {
      const page = stage({ random: () => draw });
      const got = page.get(`(() => {
        LEG.probe = { ${flag}: '#123456' };
        fx.length = bangs.length = gravRings.length = 0;
        let kick = 0;
        legTick({ id: 'probe' }, 100, 200, ${dt}, ${moving}, ${air}, (n) => { kick += n; });
        return { fx: fx.slice(), pops: bangs.slice(), rings: gravRings.slice(), kick };
      })()`);
      const n = got.fx.length + got.pops.length + got.rings.length;
      assert.equal(n, fires ? 1 : 0, `${flag} at draw ${draw}`);
      assert.equal(got.kick, fires ? want.kick || 0 : 0, `${flag} kick`);
      if (!fires || draw !== 0) continue;
      if (want.fx) assert.deepEqual(plain(got.fx[0]), want.fx, flag);
      if (want.pop) assert.deepEqual(plain(got.pops[0]), want.pop, flag);
      if (want.ring) assert.deepEqual(got.rings[0], want.ring, flag);
    }
    // The condition: moving quirks stay quiet standing, grounded ones in the air.
    const page = stage({ random: () => 0 });
    const quiet = page.run(`(() => {
      LEG.probe = { ${flag}: '#123456' };
      fx.length = bangs.length = gravRings.length = 0;
      legTick({ id: 'probe' }, 100, 200, 0.01, ${!moving && flag === 'summit'}, ${!air}, () => {});
      return fx.length + bangs.length + gravRings.length;
    })()`);
    const always = ['glow', 'notes', 'halo', 'orbit', 'starburst'].includes(flag);
    assert.equal(quiet, always ? 1 : 0, `${flag}: out of its condition`);
  }
});

test('the siren charms grounded companions within 24 px up or down and 190 px across, never itself', () => {
  const page = stage({ random: () => 0 });
  page.run(`moras.push(
    { x: 280, y: 210, fly: false, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null },
    { x: 120, y: 230, fly: false, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null },
    { x: 300, y: 200, fly: true, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null },
    { x: 295, y: 200, fly: false, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null },
    { x: 100, y: 200, fly: false, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null },
    { x: 60, y: 190, fly: false, lookDir: 1, lookUntil: 0, faceT: performance.now() + 500, faceId: 'pout' })`);
  page.run(`hearts.length = 0; legTick(SPECIES.find((s) => s.id === 'siren'), 100, 200, 0.016, false, false, () => {}, moras[4])`);
  const now = page.now;
  const got = page.get('moras.map((p) => [p.lookDir, p.lookUntil, p.faceId, p.faceT])');
  assert.deepEqual(got, [
    [-1, now + 1400, 'love', now + 1200], // 180 px right, 10 px down: charmed, looks left at the singer
    [1, 0, null, 0], // 30 px down: out of reach
    [1, 0, null, 0], // airborne
    [1, 0, null, 0], // 195 px across
    [1, 0, null, 0], // the singer itself
    [1, now + 1400, 'pout', now + 500], // charmed, but its own face stays
  ]);
  assert.equal(page.run('hearts.length'), 2);
  // A miss on the 0.4 draw leaves it be.
  const shy = stage({ random: () => 0.4 });
  shy.run(`moras.push({ x: 150, y: 200, fly: false, lookDir: 1, lookUntil: 0, faceT: 0 });
    LEG.probe = { notes: true, captivate: true }; legTick({ id: 'probe' }, 100, 200, 10, false, false, () => {})`);
  assert.equal(shy.run('moras[0].lookUntil'), 0);
});

// A charm leaves its mark this frame: a look held 1400 ms, a loving face
// held 1200 ms, a heart 58 px over the head.
test('through the companion pass a siren companion never charms itself, and its neighbour still is', () => {
  const page = moraPage({ ids: ['siren', 'berry'] });
  calm(page);
  stand(page, 0, 400);
  stand(page, 1, 500);
  page.run(`var charms = [[0, 0, 0], [0, 0, 0]];
    { const push0 = hearts.push;
      hearts.push = function (...a) {
        for (const h of a) moras.forEach((p, i) => { if (h.x === p.x && h.y === p.y - 58) charms[i][2] += 1; });
        return push0.apply(this, a);
      }; }`);
  for (let t = 0; t < 40000; t += 16) {
    frames(page, 1);
    page.run(`moras.forEach((p, i) => {
      if (p.lookUntil === performance.now() + 1400) charms[i][0] += 1;
      if (p.faceId === 'love' && p.faceT === performance.now() + 1200) charms[i][1] += 1;
    })`);
  }
  const [singer, neighbour] = page.get('charms');
  assert.deepEqual(singer, [0, 0, 0]);
  assert.ok(neighbour[0] > 0, `neighbour charmed [looks, faces, hearts]: ${neighbour}`);
  assert.deepEqual(page.get('moras.map((p) => p.fly)'), [false, false]);
});

test('legFlair: each legendary flourishes in its own way; other species do nothing', () => {
  // [species, fx colours, pop-ups, hearts, ripples, rings, sounds, squash added, other state]
  const FLAIRS = [
    ['drago', ['#ff8a2a', '#e85a2a', '#ff8a2a', '#e85a2a'], [], 0, [], [], ['pop'], 3, { stretch: 700 }],
    ['stella', Array(6).fill('#e8f0ff'), [], 0, [], [], ['boing'], 0, { spin: true }],
    ['pulsar', [], [], 0, [], [48], ['pop'], 3, {}],
    ['gold', Array(7).fill('#ffd75e'), [], 0, [], [], ['heart'], 0, { star: 800 }],
    ['rex', ['#ffd75e:star5'], [], 0, [], [], ['pop'], 4, { stretch: 600 }],
    ['siren', [], ['♪', '♪', '♪'], 1, [], [], ['heart'], 0, {}],
    ['molten', ['#ff8a2a', '#e85a2a', '#ff8a2a', '#e85a2a', '#ff8a2a'], [], 0, [], [], ['pop'], 4, {}],
    ['cliff', Array(7).fill('#c8b8a0'), [], 0, [9], [], ['drop'], 8, {}],
    ['bites', [], [], 0, [], [], ['boing'], 0, { spin: true, munch: 550, blep: 900 }],
    ['spidr', Array(3).fill('#eef2f6'), [], 0, [], [], ['pop'], 0, { fly: [0, -180] }],
    ['comet', [], [], 0, [], [], ['boing'], 0, { spin: true, fly: [140, -260] }],
  ];
  for (const [id, colours, pops, hearts, ripples, rings, sounds, squash, more] of FLAIRS) {
    const page = stage({ id, random: () => 0.75 });
    page.run(`lookDir = -1; squashV = 0; clearRec(); legFlair(SPECIES[active], performance.now())`);
    const r = page.get('rec');
    assert.deepEqual([r.fx, r.pops, r.hearts, r.ripples, r.rings, r.sfx], [colours, pops, hearts, ripples, rings, sounds], id);
    const now = page.now;
    const [sq, stretchU, spin, star, munch, blep, flying, vx, vy] =
      page.get('[squashV, stretchUntil, spinT0, starUntil, munchUntil, blepUntil, flying, petVX, petVY]');
    assert.equal(sq, squash, `${id}: squash`);
    assert.equal(stretchU, more.stretch ? now + more.stretch : 0, `${id}: tall stretch`);
    assert.equal(spin, more.spin ? now : 0, `${id}: spin`);
    assert.equal(star, more.star ? now + more.star : 0, `${id}: starry face`);
    assert.deepEqual([munch, blep], [more.munch ? now + more.munch : 0, more.blep ? now + more.blep : 0], id);
    assert.deepEqual([flying, vx, vy], more.fly ? [true, ...more.fly] : [false, 0, 0], `${id}: hop`);
  }
  // Placement: the drake's embers go the way it looks; the siren's notes climb.
  const drago = stage({ id: 'drago', random: () => 0 });
  drago.run('lookDir = -1; legFlair(SPECIES[active], performance.now())');
  assert.deepEqual(plain(drago.get('fx[0]')), { x: 600 - 18, y: 830, vx: -60, vy: -30, life: 0.5, c: '#ff8a2a' });
  const siren = stage({ id: 'siren' });
  siren.run('legFlair(SPECIES[active], performance.now())');
  assert.deepEqual(siren.get('bangs.map((b) => [b.x, b.y, +b.life.toFixed(2)])'), [[584, 798, 1.2], [600, 788, 1.35], [616, 778, 1.5]]);
  for (const id of ['sprout', 'kitty', 'ninja']) {
    const page = stage({ id });
    page.run('clearRec(); squashV = 0; legFlair(SPECIES[active], performance.now())');
    assert.deepEqual([page.get('rec'), page.run('squashV')], [{ fx: [], pops: [], hearts: 0, ripples: [], rings: [], sfx: [] }, 0], id);
  }
});

test('the main pet sheds its trait particle every 1.4 to 3 s, not at home, in the box or held', () => {
  // [species, what it sheds]
  const TRAITS = [
    ['ember', { fx: '#f0a05c', vy: -32, life: 1 }],
    ['tide', { fx: '#69b7ec', vy: 55, life: 0.6 }],
    ['shade', { fx: '#c4b2f0', vy: -12, life: 1.5 }],
    ['prism', { pop: '✦' }],
    ['bubble', { fx: '#b8e8f5', vy: -35, life: 1.2 }],
    ['cliff', {}], ['bites', {}], ['spidr', {}], ['pulsar', {}], ['rex', {}], ['sprout', {}],
  ];
  for (const [id, want] of TRAITS) {
    const page = stage({ id });
    page.run('clearRec(); nextTraitFx = 0; petTraitFx(performance.now(), 0.016)');
    const r = page.get('rec');
    assert.deepEqual(r.fx.concat(r.pops), want.fx ? [want.fx] : want.pop ? [want.pop] : [], id);
    if (want.fx) assert.deepEqual(page.get('[fx[0].vy, fx[0].life]'), [want.vy, want.life], id);
    const wait = page.run('nextTraitFx') - page.now;
    if (page.run('SPECIES[active].trait')) assert.ok(wait >= 1400 && wait < 3000, `${id}: next in ${wait}`);
    else assert.equal(wait, -page.now, `${id}: no trait, no schedule`);
    page.run('clearRec(); petTraitFx(performance.now() + 1000, 0.016)');
    assert.deepEqual(page.get('rec.fx.concat(rec.pops)'), [], `${id}: not before its time`);
  }
  for (const hide of ['petHome = true', 'boxHide = performance.now() + 5000; box = { x: 600, y: 860 }', 'held = true']) {
    const page = stage({ id: 'ember' });
    page.run(`${hide}; clearRec(); nextTraitFx = 0; petTraitFx(performance.now(), 0.016)`);
    assert.deepEqual([page.get('rec.fx'), page.run('nextTraitFx')], [[], 0], hide);
    // And its quirks are still too (the pet's quirk pass).
    page.run(`active = SPECIES.findIndex((s) => s.id === 'gold'); Math.random = () => 0; petQuirkStep(performance.now(), 0.016)`);
    assert.deepEqual(page.get('rec.fx'), hide === 'held = true' ? ['#ffd75e'] : [], `${hide}: quirks`);
  }
});

test('drawWings: three flap frames, each wing mirrored to its side; drawLegs: four kicking legs', () => {
  const page = stage();
  const ops = page.drawn;
  const calls = (code) => {
    ops.length = 0;
    page.run(code);
    return ops.filter((o) => ['translate', 'scale', 'rotate', 'drawImage'].includes(o[0]))
      .map((o) => o.map((v) => (typeof v === 'number' ? +v.toFixed(6) : v)));
  };
  for (const [t, flap] of [[0.1, false], [0.1, true], [0.3, true], [1.7, false]]) {
    const ph = t * (flap ? 14 : 5);
    const f = Math.min(2, Math.floor(((Math.sin(ph) + 1) / 2) * 3));
    const got = calls(`drawWings(ctx, ${t}, 1.3, 1.2, ${flap}, '#7a3a4a')`);
    const img = page.run(`wingImg(${f}, '#7a3a4a')`);
    const [w, h] = [img.width * 1.3, img.height * 1.3];
    const bob = Math.sin(ph - 0.6) * (flap ? 1.6 : 0.8);
    const rock = -0.12 + Math.sin(ph - 0.9) * (flap ? 0.16 : 0.07);
    const r6 = (v) => +v.toFixed(6);
    const wing = (m) => [['translate', r6(m * 36 * 1.3 * 0.3), r6(-26 * 1.2 * 0.56 + bob)], ['scale', m, 1], ['rotate', r6(rock)],
      ['drawImage', '<img>', 0, r6(-h), r6(w), r6(h)]];
    assert.deepEqual(got.map((o) => (o[0] === 'drawImage' ? ['drawImage', o[1] === img ? '<img>' : 'other', ...o.slice(2)] : o)),
      [...wing(-1), ...wing(1)], `t ${t} flap ${flap}: frame ${f}`);
  }
  assert.equal(page.run(`ops0 = drawList; ops0.length = 0; drawWings(ctx, 0, 1, 1, false); ops0.find((o) => o[0] === 'drawImage')[1] === wingImg(1, '#f2f6ff')`), true,
    'the default colour');
  const legs = calls('drawLegs(ctx, 0.5, 1.3, 1.2)').filter((o) => o[0] === 'drawImage');
  assert.equal(legs.length, 4);
  const leg = page.run("sprImg('leg')");
  assert.ok(legs.every((o) => o[1] === leg && o[2] === 0 && o[3] === 0 && o[4] === +(leg.width * 1.6).toFixed(6)));
  const rots = calls('drawLegs(ctx, 0.5, 1.3, 1.2)').filter((o) => o[0] === 'rotate').map((o) => o[1]);
  const k = (m, l) => +(0.5 + 0.45 * Math.sin(9 * 0.5 + 2.1 * l + (m < 0 ? 1.4 : 0))).toFixed(6);
  assert.deepEqual(rots, [k(-1, 0), k(-1, 1), k(1, 0), k(1, 1)]);
});
