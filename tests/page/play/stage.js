'use strict';
// A stage for the play tests: the pet's body page (tests/page/pet/body.js)
// with a seeded random source, a species picked by id, and recorders of what
// the page pushes onto the effect lists and which sounds it plays.
const { bodyPage } = require('../pet/body');

// A small seeded generator (mulberry32), so runs repeat.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A page with the pet standing at x on the floor (or on a window top given
// by `windows`), as species `id`, awake and idle, its pointer unknown. The
// recorders: page.run('rec') -> { fx: [colour or colour:doodad], pops: [text],
// hearts, ripples: [r], rings: [r], sfx: [name] }.
function stage({ id = 'sprout', x = 600, y = 860, seed = 1, random, windows = [], width, height } = {}) {
  const page = bodyPage({ random: random || seeded(seed), windows, width, height });
  page.run(`active = SPECIES.findIndex((s) => s.id === ${JSON.stringify(id)});
    SPECIES[active].ps = undefined; level = 0;
    petX = ${x}; petY = ${y}; flying = false; petVX = petVY = 0; state = 'idle'; curX = curY = -9999; curV = 0;
    var rec;
    function clearRec() { rec = { fx: [], pops: [], hearts: 0, ripples: [], rings: [], sfx: [] }; }
    clearRec();
    const wrapPush = (list, f) => { const push0 = list.push; list.push = function (...a) { for (const r of a) f(r); return push0.apply(this, a); }; };
    wrapPush(fx, (p) => rec.fx.push(p.spr ? p.c + ':' + p.spr : p.c));
    wrapPush(bangs, (b) => rec.pops.push(String(b.t)));
    wrapPush(hearts, () => { rec.hearts += 1; });
    wrapPush(ripples, (r) => rec.ripples.push(r.r));
    wrapPush(gravRings, (r) => rec.rings.push(r.r));
    for (const k of Object.keys(sfx)) { const f0 = sfx[k]; sfx[k] = () => { rec.sfx.push(k); f0(); }; }
    measureBody();`);
  return page;
}

// Starts the act of the active species the way the behaviour chooser does.
function startAct(page) {
  page.run(`sigId = SPECIES[active].sig; sigT0 = performance.now(); sigInit = 0;
    walkTarget = hopTarget = null; hopWind = 0; sigWow(performance.now(), SPECIES[active], petX, petY)`);
}

// Runs whole frames of ms each until fn(page) answers true (at most maxMs).
function framesUntil(page, fn, ms = 16, maxMs = 10000) {
  for (let t = 0; t < maxMs; t += ms) {
    if (fn(page)) return true;
    page.setNow(page.now + ms);
    page.run(`frameBody(${page.now})`);
  }
  return fn(page);
}

module.exports = { stage, startAct, framesUntil, seeded };
