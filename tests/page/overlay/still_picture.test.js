'use strict';
// Still pictures: a pet standing or asleep on the desktop, or parked, draws
// only when what it shows changed, and every frame that draws nothing would
// have drawn the picture already shown (each one is checked here).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// A returning player's pet standing still on the floor, then `setup`.
function stillPage(setup, dpr = 1) {
  const page = loadPage({ width: 1000, height: 600, dpr, random: () => 0.5 });
  page.run(`seen = true; introDone = greeted = true; petHome = false; flying = false; petX = 500;
    petY = floorAt(petX); petVX = petVY = 0; nextWander = nextFidget = 1e12; yawnNext = 1e12;
    var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); }; ${setup}`);
  return page;
}

// Frames a display frame apart for `ms`, the page's timers in between;
// answers how many frames drew.
function play(page, ms) {
  page.run('draws = 0');
  for (let n = Math.round(ms * 0.06); n > 0; n--) {
    page.advance(1000 / 60);
    page.frame();
  }
  return page.run('draws');
}

const missed = (page) => page.callsOf('log_crash').map((a) => String(a.message || a.line || JSON.stringify(a)))
  .filter((l) => l.includes('STILL-KEY'));

test('a still pet draws only when its picture changes, and what it leaves out is what it shows', () => {
  const cases = [
    // [what, setup, pixel ratio, most of the frames that may draw]
    ['standing, breathing and blinking', '', 1, 0.15],
    ['standing at pixel ratio 2', '', 2, 0.25],
    ['asleep, its letters and bubble', "state = 'sleeping'; awakeAt = Date.now() - 1e9", 1, 0.5],
    ['asleep with reduced motion', "state = 'sleeping'; awakeAt = Date.now() - 1e9; reduceMotion = true", 1, 0.5],
    ['a wisp species, drawn at 85 % (its trait particles draw now and then)', "active = speciesIndexOf('shade')", 1, 1],
    ['parked, its last letters rising', "petHome = true; zzzs.push({ x: 300, y: 300, life: 1 })", 1, 0.3],
    // Drawn every frame: the key is null or changes; nothing may be left out wrongly.
    ['a hovering species', "active = speciesIndexOf('ghost')", 1, 1],
    ['wearing an accessory', "accEquip[activeSpecies().id] = ACCS[0].id", 1, 1],
  ];
  for (const [what, setup, dpr, most] of cases) {
    const page = stillPage(setup, dpr);
    play(page, 500);
    // Every frame that would draw nothing draws, and must change nothing.
    page.run('stillCheckMs = 0');
    play(page, 3000);
    assert.deepEqual(missed(page), [], what);
    page.run('stillCheckMs = Infinity');
    const drew = play(page, 3000);
    assert.ok(drew <= most * 180, `${what}: ${drew} of 180 frames drew`);
    assert.ok(drew > 0, `${what}: it breathes`);
  }
});

test('a still picture whose key misses what is drawn is found, said once, and drawn from then on', () => {
  const page = stillPage('');
  // A dot that blinks by the clock, which no key sums up.
  page.run(`const realPet = drawPet; drawPet = (now, a) => { realPet(now, a);
    if (Math.floor(now / 50) % 2) { ctx.fillStyle = '#ff0000'; ctx.fillRect(10, 10, 4, 4); } }`);
  page.run('stillCheckMs = 200');
  play(page, 3000);
  assert.equal(missed(page).length, 1);
  assert.equal(page.run('stillTrusted'), false);
  assert.equal(play(page, 1000), 60, 'every frame draws');
});
