'use strict';
// Drawing companions: shadow on its deck, the companion sprite with its
// face kept for the status card, the order behind the pet, the hidden one
// left out, the silk line, a rider's sway, the carried glim.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { moraPage, stand } = require('./helper');

const near = (a, b) => Math.abs(a - b) < 1e-6;

function drawn(page, setup = '') {
  const ops = page.drawn;
  page.run(`Math.sin = () => 0; ${setup}`);
  ops.length = 0;
  page.run('drawMora(moras[0], 0, performance.now(), 0.016)');
  return ops;
}

test('a standing companion: shadow on its deck, the companion sprite of its face at 92 % of the pet', () => {
  const page = moraPage({ ids: ['berry'] });
  stand(page, 0, 500);
  const ops = drawn(page, 'moras[0].y = 850; moras[0].faceId = "love"; moras[0].faceT = performance.now() + 500');
  const [shadow, body] = ops.filter((o) => o[0] === 'drawImage');
  const s = 1.3 * 0.92;
  const w = 36 * s * 1.1;
  assert.equal(shadow[1], page.run('shadowImg()'));
  assert.ok(near(shadow[2], 500 - w / 2) && shadow[3] === 857 && near(shadow[4], w), 'on the deck top, not the feet');
  assert.equal(body[1], page.run('sprite("love", speciesIndexOf("berry"), false, true)'), 'the firmer companion variant');
  assert.ok(near(body[4], 36 * s) && near(body[5], 26 * s));
  assert.equal(page.run('moras[0].pf'), 'love');
  assert.ok(ops.some((o) => o[0] === 'translate' && o[1] === 500 && o[2] === 850));
  for (const [setup, face] of [['moras[0].faceT = 0; moras[0].restUntil = performance.now() + 9', 'sleeping'],
    ['moras[0].restUntil = 0; moras[0].lookDir = -1; moras[0].lookUntil = performance.now() + 9', 'lookL'],
    ['moras[0].lookUntil = 0; moras[0].faceT = performance.now() + 9; moras[0].faceId = null', 'happy']]) {
    drawn(page, setup);
    assert.equal(page.run('moras[0].pf'), face, setup);
  }
});

test('the pass draws companions last-to-first before the pet, leaves out a hidden one, and keeps the calm flag', () => {
  const page = moraPage({ ids: ['berry', 'tide', 'ember'] });
  [400, 600, 800].forEach((x, i) => stand(page, i, x));
  page.run(`box = { x: 800, y: 860, plat: plats[0] }; moras[2].hideUntil = performance.now() + 5000;
    petX = 1000; Math.sin = () => 0; lastCurMove = performance.now() + 16 - 14999`);
  const ops = page.drawn;
  ops.length = 0;
  page.run('frameBody(performance.now() + 16)');
  // Bodies at creature size: the menu circle's small pet icon is left out.
  const bodies = ops.filter((o) => o[0] === 'drawImage' && o[1] && o[1].width === 72 && o[4] > 30).map((o) => o[1]);
  const companion = (id) => page.run(`sprite(moras.find((p) => SPECIES[p.sp].id === '${id}').pf, speciesIndexOf('${id}'), false, true)`);
  assert.deepEqual(bodies.slice(0, 2), [companion('tide'), companion('berry')]);
  assert.equal(bodies.length, 3, 'two companions, then the pet; the hidden one is not drawn');
  assert.equal(page.run('moraQuiet'), true, 'the pointer moved less than 15 s ago');
  page.run('lastCurMove = performance.now() + 32 - 15001; frameBody(performance.now() + 32)');
  assert.equal(page.run('moraQuiet'), false);
  page.run("focusExe = 'nvim'; frameBody(performance.now() + 48)");
  assert.equal(page.run('moraQuiet'), true, 'an editor in front');
});

test('the silk line to the pointer, a rider swaying, and the glim it carries with its gold motes', () => {
  const page = moraPage({ ids: ['berry', 'tide'] });
  stand(page, 0, 500);
  stand(page, 1, 500);
  const line = drawn(page, 'curX = 600; curY = 300; curV = 0; moras[0].web = performance.now() + 1000');
  const s = 1.3 * 0.92;
  assert.ok(line.some((o) => o[0] === 'moveTo' && o[1] === 500 && near(o[2], 860 - 26 * s + 2)));
  assert.ok(line.some((o) => o[0] === 'lineTo' && o[1] === 588 && o[2] === 300), 'the first companion hangs 12 px left');
  const ride = drawn(page, `moras[0].web = 0; Math.sin = () => 1; moras[0].stackOn = moras[1]; moras[0].leanSm = 0.3`);
  assert.ok(ride.some((o) => o[0] === 'rotate' && near(o[1], 0.07)) && page.run('moras[0].leanSm') === 0);
  page.setRandom(0);
  const carry = drawn(page, 'moras[0].stackOn = null; moras[0].carry = { n: 2, since: 0 }; fx.length = 0');
  assert.ok(carry.some((o) => o[0] === 'set' && o[1] === 'fillStyle' && o[2] === '#8fe8c0'), 'the glim icon');
  assert.deepEqual(page.get('fx.map((f) => [f.c, f.spr])'), [['#ffd75e', 'mote']]);
});
