'use strict';
// Discovery hints and the first-run lines.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function hintPage() {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js' });
  page.run('petX = 500; petY = 600; petHome = false');
  return page;
}
const at = (page, ms) => page.get(`hintStep(${ms}, 0.016); [hintText.slice(0, 12), hintUntil, hintDrip]`);

test('the drip: nothing before 60 s, the first unseen hint after it, the next 150 s later', () => {
  const page = hintPage();
  assert.deepEqual(at(page, 59000), ['', 0, 60000]);
  assert.deepEqual(at(page, 60000), ['', 0, 60000], 'exactly 60 s is not past it');
  assert.deepEqual(at(page, 60001), ['SWISH THE CU', 66001, 210001]);
  assert.deepEqual(page.get('[hintsSeen, dirty]'), [{ swish: 1 }, true]);
  assert.deepEqual(at(page, 210000), ['SWISH THE CU', 66001, 210001], 'the next waits 150 s');
  assert.deepEqual(at(page, 210002), ['A SLOW POKE ', 216002, 360002]);
});

test('a trigger shows its hint before the drip, once, and later ones keep their order', () => {
  const page = hintPage();
  page.run('moras.push({ x: 0, y: 0 })');
  assert.deepEqual(at(page, 5000), ['MORAS TAKE P', 11000, 155000], 'one companion out');
  assert.deepEqual(at(page, 8000), ['MORAS TAKE P', 11000, 155000], 'one hint at a time');
  page.run('curV = 500');
  assert.deepEqual(at(page, 11001)[0], 'SWISH THE CU', 'a fast pointer');
  page.run('curV = 0; moras.push({ x: 0, y: 0 }); ball = { x: 0, y: 0 }');
  assert.deepEqual(at(page, 17002)[0], 'MORAS PLAY T', 'two out: mora2 before ball');
  assert.deepEqual(at(page, 23003)[0], "BALL BUTTON ");
});

test('the gate: a parked, busy or held pet, an open modal, an aim or a photo holds hints back', () => {
  const blockers = ['petHome = true', 'boxHide = 1e9', 'cushionNap = 1e9', 'held = true', 'moraHeld = {}',
    'settingsOpen = true', 'ranchOpen = true', 'albumOpen = true', 'treatAim = true', 'photoHide = true'];
  for (const b of blockers) {
    const page = hintPage();
    page.run(b);
    assert.deepEqual(at(page, 70000)[0], '', b);
  }
});

test('restored hints stay seen; with all seen nothing shows and the drip stops moving', () => {
  const page = hintPage();
  page.run('hintsSeen = sanitizeHints({ swish: true, poke: "1", nope: 1, swipe: 0, circle: false })');
  assert.deepEqual(page.get('hintsSeen'), { swish: 1 });
  assert.deepEqual(at(page, 60001)[0], 'A SLOW POKE ', 'swish was seen: the drip skips it');
  page.run('for (const h of HINTS) hintsSeen[h.id] = 1; curV = 900; ball = {}');
  assert.deepEqual(at(page, 500000), ['A SLOW POKE ', 66001, 210001]);
});

// Texts drawn by the HUD pass: each drawText call's text, x and y.
function drawnTexts(page, now) {
  page.run(`if (typeof texts === 'undefined') {
      var texts = [];
      const real = drawText;
      drawText = (c, t, x, y, ...r) => { texts.push([String(t), x, y]); return real(c, t, x, y, ...r); };
    }
    texts.length = 0`);
  page.run(`drawHud(${now})`);
  return page.get('texts');
}

test('first-run lines for the first minute above the pet, and never under a hint', () => {
  const page = hintPage();
  page.run('petSY = 1.3');
  // Each text comes twice: its shadow 1 px down-right, then the text.
  const lines = drawnTexts(page, 0).filter(([t]) => t === 'GLIM DRIPS IN' || t === 'RIGHT CLICK = STATUS');
  // Body 26 x 1.3 = 33.8 px: the top line at 600 - 33.8 - 46 = 520.2, each centred on the pet.
  assert.deepEqual(lines, [['GLIM DRIPS IN', 462, 520.2], ['GLIM DRIPS IN', 463, 521],
    ['RIGHT CLICK = STATUS', 441, 532.2], ['RIGHT CLICK = STATUS', 442, 533]]);
  // A hint in the first minute takes that spot alone.
  page.run('curV = 500; hintStep(1000, 0.016)');
  const withHint = drawnTexts(page, 1000).map(([t]) => t);
  assert.ok(withHint.includes('SWISH THE CURSOR NEARBY - IT HUNTS MOVEMENT'));
  assert.ok(!withHint.includes('GLIM DRIPS IN') && !withHint.includes('RIGHT CLICK = STATUS'));
  // After the hint the lines come back; after a minute of wall clock, or once seen, they are gone.
  assert.ok(drawnTexts(page, 7001).some(([t]) => t === 'GLIM DRIPS IN'));
  page.setWall(page.wall + 60000);
  assert.ok(!drawnTexts(page, 7001).some(([t]) => t === 'GLIM DRIPS IN'));
  page.setWall(page.wall - 60000);
  page.run('seen = true');
  assert.ok(!drawnTexts(page, 7001).some(([t]) => t === 'GLIM DRIPS IN'));
});

test('a hint fades over its last 600 ms', () => {
  const page = hintPage();
  page.run("hintText = 'A SLOW POKE BOOPS THE SNOOT'; hintUntil = 10000");
  const alphaAt = (now) => {
    const ops = page.drawn;
    ops.length = 0;
    page.run(`drawHint(${now})`);
    return ops.find((o) => o[0] === 'set' && o[1] === 'globalAlpha')[2];
  };
  assert.deepEqual([alphaAt(9000), alphaAt(9400), alphaAt(9700)], [1, 1, 0.5]);
});
