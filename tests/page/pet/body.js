'use strict';
// A page for the pet's body tests: loaded up to start-up (no timers run),
// with the platforms given, a plain round species at level 0 and size 1,
// and a frame stepper.
const { loadPage } = require('../lib/loader');

// floors: [x, top, w, h] work areas; windows: [x, y, w] window tops.
function bodyPage({ width = 1440, height = 900, floors = [[0, 0, 1440, 860]], windows = [], random } = {}) {
  const page = loadPage({ until: 'main.js', width, height, pageNow: 10000, random });
  page.run(`monPlats = ${JSON.stringify(floors)}.map(([x, top, w, h]) => ({ x, top, y: top + h, w, h }));
    runtimePlats = ${JSON.stringify(windows)}.map(([x, y, w]) => ({ x, y, w }));
    rebuildPlatforms();
    level = 0; sizeMul = 1; SPECIES[active].shape = 'round'; SPECIES[active].ps = undefined;
    awakeAt = Date.now(); nextBlink = 1e15`);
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

module.exports = { bodyPage, frames, untilLanded };
