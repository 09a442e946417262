'use strict';
// Accessories: the shop table, the figures' bounds, the propeller, and the
// secondary motion of a worn piece.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const page = loadPage({ until: 'main.js' });
const IDS = page.get('ACCS.map((a) => a.id)');

// The calls one drawing makes on a fresh recording context (an image
// argument shows as "image").
function opsOf(code) {
  page.run('__c = document.createElement("canvas").getContext("2d")');
  page.run(code);
  return page.get('__c.ops.map((op) => op.map((a) => (a && typeof a === "object" ? "image" : a)))').filter((op) => op[0] !== 'set' || ['fillStyle', 'strokeStyle'].includes(op[1]));
}
page.run('var __c = null');

test('the shop table: 29 pieces in order, with prices, seasons and motion classes', () => {
  assert.deepEqual(IDS, ['cap', 'specs', 'bow', 'crown', 'tophat', 'halo', 'party', 'flower', 'phones', 'stache', 'patch',
    'shades', 'antenna', 'leaf', 'beanie', 'horns', 'band', 'wiz', 'mohawk', 'prop', 'scarf', 'beret', 'clip', 'ribbon',
    'pumpkin', 'santa', 'monocle', 'tiara', 'wings']);
  const accs = page.get('ACCS');
  assert.ok(accs.every((a) => /^[A-Z]+$/.test(a.name) && Number.isInteger(a.dy)));
  assert.deepEqual(accs.filter((a) => a.season).map((a) => [a.id, a.season]), [['pumpkin', 'halloween'], ['santa', 'winter']]);
  assert.deepEqual(accs.filter((a) => a.cost || a.prem).map((a) => [a.id, a.cost, a.prem]),
    [['monocle', 800, true], ['tiara', 1000, true], ['wings', 1400, true]]);
  assert.ok(page.run('ACCS.every((a) => !a.season || a.season in SEASONS)'));
  assert.equal(page.run('ACC_COST'), 300);
  const motion = page.get('ACC_MOTION');
  assert.deepEqual(Object.keys(motion).sort(), [...IDS].sort());
  const count = {};
  for (const k of Object.values(motion)) count[k] = (count[k] || 0) + 1;
  assert.deepEqual(count, { hat: 15, face: 6, tail: 6, float: 2 });
});

test('every figure draws inside its bounds around the anchor, at any unit', () => {
  for (const u of [1, 2.7]) {
    for (const id of IDS) {
      const ops = opsOf(`propSpin = 0; drawAccRaw(__c, '${id}', 100, 50, ${u})`);
      // rectangles in the anchor's frame (the propeller's blades turn in their own)
      let depth = 0;
      const rects = ops.filter((op) => {
        depth += op[0] === 'save' ? 1 : op[0] === 'restore' ? -1 : 0;
        return depth === 0 && (op[0] === 'fillRect' || op[0] === 'strokeRect');
      });
      if (id !== 'wings') assert.ok(rects.length > 0, id + ' draws rectangles');
      for (const [, x, , w] of rects) {
        assert.ok(x >= 100 - 10 * u - 1e-9 && x + w <= 100 + 12 * u + 1e-9, `${id} at ${u}: ${x}..${x + w}`);
      }
      assert.equal(ops.filter((op) => op[0] === 'save').length, ops.filter((op) => op[0] === 'restore').length, id);
    }
  }
  assert.deepEqual(opsOf("drawAccRaw(__c, 'nope', 100, 50, 2); drawAcc(__c, 'toString', 100, 50, 2)"), []);
});

test('the halo and the wings keep their proportions', () => {
  for (const u of [1, 3]) {
    const halo = opsOf(`drawAccRaw(__c, 'halo', 100, 50, ${u})`).find((op) => op[0] === 'drawImage');
    const w = 15 * u;
    assert.deepEqual(halo.slice(2).map((v) => +v.toFixed(9)),
      [100 - 7.5 * u, 50 - 5 * u - 0.17 * w, w, 0.33 * w].map((v) => +v.toFixed(9)));
    const wings = opsOf(`drawAccRaw(__c, 'wings', 100, 50, ${u})`);
    const images = wings.filter((op) => op[0] === 'drawImage');
    assert.equal(images.length, 2);
    for (const img of images) assert.deepEqual(img.slice(2).map((v) => +v.toFixed(9)), [0, -7.2 * u, 10.8 * u, 7.2 * u].map((v) => +v.toFixed(9)));
    const moves = wings.filter((op) => ['translate', 'scale', 'rotate'].includes(op[0]));
    assert.deepEqual(moves, [['translate', 100 + 9 * u, 50 + 8 * u], ['scale', 1, 1], ['rotate', -0.15],
      ['translate', 100 - 9 * u, 50 + 8 * u], ['scale', -1, 1], ['rotate', -0.15]]);
  }
});

test('the propeller stands still with one solid bar, and spins as a blurred cross', () => {
  page.setNow(2000);
  const still = opsOf("propSpin = 0; drawAccRaw(__c, 'prop', 0, 0, 1)");
  assert.ok(still.some((op) => op[0] === 'rotate' && op[1] === 0));
  const fills = (ops) => ops.filter((op) => op[0] === 'fillRect').slice(3);
  const colours = (ops) => ops.filter((op) => op[0] === 'set' && op[1] === 'fillStyle').slice(3).map((op) => op[2]);
  assert.deepEqual(fills(still).map((op) => op.slice(1)), [[-8, -1, 16, 2], [-8, -1, 3, 2], [5, -1, 3, 2]]);
  assert.deepEqual(colours(still), ['#e05a6e', '#5ac8f0', '#5ac8f0']);
  const spin = opsOf("propSpin = 12; drawAccRaw(__c, 'prop', 0, 0, 1); propSpin = 0");
  assert.ok(spin.some((op) => op[0] === 'rotate' && Math.abs(op[1] - 24) < 1e-9));
  assert.deepEqual(fills(spin).map((op) => op.slice(1)), [[-8, -1, 16, 2], [-1, -8, 2, 16], [-8, -1, 3, 2], [5, -1, 3, 2]]);
  assert.deepEqual(colours(spin), ['rgba(224,90,110,0.75)', 'rgba(224,90,110,0.75)', 'rgba(90,200,240,0.8)', 'rgba(90,200,240,0.8)']);
  const pivot = spin.find((op) => op[0] === 'translate');
  assert.deepEqual(pivot, ['translate', 0, -6]);
});

test('a worn piece sways by its class about the anchor; reduced motion and still pictures do not', () => {
  const m = { jig: 0.2, lean: -0.1, bob: 3, sq: 0.5, t: 1.5, ph: 0.25 };
  const u = 2;
  const cases = [
    ['crown', 0, 0.5 * m.sq * u - 0.22 * m.bob, 0.3 * m.lean + 0.55 * m.jig],
    ['specs', 5 * m.jig, 0.3 * m.sq * u, 0.12 * m.jig],
    ['bow', -3.5 * m.jig, 2 * m.jig + 0.4 * m.sq * u, -0.7 * m.lean - 1.4 * m.jig],
    ['halo', -2 * m.jig, Math.sin(2.1 * m.t + m.ph) * 0.7 * u - 0.45 * m.bob + 0.4 * m.sq * u, 0.2 * m.jig],
  ];
  for (const [id, ox, oy, rot] of cases) {
    const raw = opsOf(`drawAccRaw(__c, '${id}', 40, 30, ${u})`);
    const worn = opsOf(`accMV = ${JSON.stringify(m)}; drawAcc(__c, '${id}', 40, 30, ${u}); accMV = null`);
    const head = worn.slice(0, 4);
    assert.deepEqual(head.map((op) => op[0]), ['save', 'translate', 'rotate', 'translate'], id);
    assert.deepEqual(head[1], ['translate', 40, 30]);
    assert.ok(Math.abs(head[2][1] - rot) < 1e-12, id + ' turn');
    assert.ok(Math.abs(head[3][1] - (-40 + ox)) < 1e-12 && Math.abs(head[3][2] - (-30 + oy)) < 1e-12, id + ' offset');
    assert.deepEqual(worn.slice(4, -1), raw, id + ' draws its figure');
    assert.deepEqual(worn[worn.length - 1], ['restore']);
    // reduced motion, or no wearer motion: exactly as on a card
    assert.deepEqual(opsOf(`reduceMotion = true; accMV = ${JSON.stringify(m)}; drawAcc(__c, '${id}', 40, 30, ${u});
      accMV = null; reduceMotion = false`), raw);
    assert.deepEqual(opsOf(`drawAcc(__c, '${id}', 40, 30, ${u})`), raw);
  }
});
