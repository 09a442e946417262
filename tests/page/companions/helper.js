'use strict';
// A page for the companion tests: loaded up to start-up (no timers run),
// with the platforms given, the pet standing at level 0 and size 1, a
// seeded random source, companions summoned by species id, and a frame
// stepper.
const { loadPage } = require('../lib/loader');

// A small seeded generator (mulberry32), so every run draws the same dice.
function seeded(seed = 1) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// floors: [x, top, w, h] work areas; windows: [x, y, w] window tops; ids:
// species of the companions summoned, in order (each made owned).
function moraPage({ width = 1440, height = 900, floors = [[0, 0, 1440, 860]], windows = [], ids = [], seed = 1,
  random } = {}) {
  const dice = { fn: random || seeded(seed) };
  const page = loadPage({ until: 'main.js', width, height, pageNow: 10000, random: () => dice.fn() });
  // Replaces the random source (a function, or a fixed value in [0, 1)).
  page.setRandom = (fn) => {
    dice.fn = typeof fn === 'function' ? fn : () => fn;
  };
  page.run(`monPlats = ${JSON.stringify(floors)}.map(([x, top, w, h]) => ({ x, top, y: top + h, w, h }));
    runtimePlats = ${JSON.stringify(windows)}.map(([x, y, w]) => ({ x, y, w }));
    rebuildPlatforms();
    level = 0; sizeMul = 1; awakeAt = Date.now(); nextBlink = 1e15;
    petX = 700; petY = ${floors[0][1] + floors[0][3]}; flying = false;
    saveReady = true;`);
  for (const id of ids) page.run(`owned.includes('${id}') || owned.push('${id}'); spawnMora(speciesIndexOf('${id}'))`);
  return page;
}

// Runs n whole frames of ms each.
function frames(page, n, ms = 16) {
  for (let i = 0; i < n; i++) {
    page.setNow(page.now + ms);
    page.run(`frameBody(${page.now})`);
  }
}

// One companion update (no drawing) for moras[i] at the page clock.
function step(page, i = 0, dt = 0.016) {
  return page.run(`moraUpdate(moras[${i}], ${i}, ${page.now}, ${dt})`);
}

// Stands companion i on platform index k of plats at x, idle.
function stand(page, i, x, k = 0) {
  page.run(`{ const p = moras[${i}]; const q = plats[${k}]; Object.assign(p, { x: ${x}, y: q.y, plat: q, fly: false,
    vx: 0, vy: 0, walkT: null, nextT: 1e15, squash: 0, squashV: 0 }); }`);
}

module.exports = { seeded, moraPage, frames, step, stand };

// Puts every social beat of every companion (and play with the pet) on a
// long cool-down, so a test sees only what it sets up.
function calm(page) {
  page.run(`mainPlayCd = 1e15;
    for (const p of moras) {
      p.playCd = p.socCd = p.chatCd = p.stackCd = p.sympCd = p.bumpCd = p.echoCd = p.copyCd = p.hovCd = 1e15;
      p.comfortCd = p.accCd = p.settleCd = 1e15;
      // The same personality, without the urge to follow a leader.
      const sp = SPECIES[p.sp];
      const still = 'still-' + (sp.ps || 'none');
      if (!sp.ps || !sp.ps.startsWith('still-')) {
        PSYCH[still] = { ...psychOf(sp), follow: 0 };
        sp.ps = still;
      }
    }`);
}

// Runs frames (16 ms) until cond (page code) holds, at most ms of them;
// answers whether it held.
function until(page, cond, ms = 10000) {
  for (let t = 0; t < ms; t += 16) {
    if (page.run(cond)) return true;
    frames(page, 1);
  }
  return !!page.run(cond);
}

module.exports.calm = calm;
module.exports.until = until;
