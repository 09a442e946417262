'use strict';
// A page for the pet's body tests: loaded up to start-up (no timers run),
// with the platforms given, a plain round species at level 0 and size 1,
// and a frame stepper. The pet's own decisions are held off (no greeting,
// wander roll or fidget) unless `life` is set, so a body test sees only
// what it sets up.
const { loadPage } = require('../lib/loader');

// floors: [x, top, w, h] work areas; windows: [x, y, w] window tops.
function bodyPage({ width = 1440, height = 900, floors = [[0, 0, 1440, 860]], windows = [], random, life = false } = {}) {
  const page = loadPage({ until: 'main.js', width, height, pageNow: 10000, random });
  page.run(`monPlats = ${JSON.stringify(floors)}.map(([x, top, w, h]) => ({ x, top, y: top + h, w, h }));
    runtimePlats = ${JSON.stringify(windows)}.map(([x, y, w]) => ({ x, y, w }));
    rebuildPlatforms();
    level = 0; sizeMul = 1; SPECIES[active].shape = 'round'; SPECIES[active].ps = undefined;
    awakeAt = Date.now(); nextBlink = 1e15`);
  if (!life) page.run('introDone = greeted = true; nextWander = nextFidget = 1e15');
  return page;
}

// Runs n whole frames of ms each.
function frames(page, n, ms = 16) {
  for (let i = 0; i < n; i++) {
    page.setNow(page.now + ms);
    page.run(`frameBody(${page.now})`);
  }
}

// Runs frames until the pet stops flying (at most 10 s of them).
function untilLanded(page, ms = 16) {
  for (let i = 0; i < 10000 / ms && page.run('flying'); i++) frames(page, 1, ms);
}

// A random source that gives the queued draws first, then `rest`; more
// draws can be queued later with set(...).
function dice(rest = 0.5) {
  const queue = [];
  const draw = () => (queue.length ? queue.shift() : draw.rest);
  draw.rest = rest;
  draw.set = (...values) => {
    queue.length = 0;
    queue.push(...values);
  };
  return draw;
}

// A pet standing on the floor (y 860, pacing bounds 24..1416) at x 600, or
// on a window top; frame values are fresh after the first frame.
function standing({ windows = [], x = 600, y = 860, setup = '', rest = 0.5 } = {}) {
  const rnd = dice(rest);
  const page = bodyPage({ windows, random: rnd });
  page.rnd = rnd;
  page.run(`petX = ${x}; petY = ${y}; ${setup}`);
  frames(page, 1);
  return page;
}

// The pointer resting (no speed) at dx from the pet, level with the middle
// of its body, so cdist is |dx|.
const pointerAt = (dx) => `curX = petX + ${dx}; curY = petY - bh / 2; curV = curVX = 0; lastCurT = 0`;

// The pointer at dx (and dy above the body's middle) moving at v px/s (vx
// sideways); its speed stays fresh, as if moves kept coming.
const pointerMoving = (dx, v, vx = v, dy = 0) =>
  `curX = petX + ${dx}; curY = petY - bh / 2 - ${dy}; curV = ${v}; curVX = ${vx}; lastCurT = Infinity`;

module.exports = { bodyPage, frames, untilLanded, dice, standing, pointerAt, pointerMoving };
