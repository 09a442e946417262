'use strict';
// A page for the input tests: the pet's body page (one 1440 x 860 work
// area, no start-up timers) with the input handlers installed, the pet
// standing at (400, 860), and pointer gestures dispatched on the main canvas
// with the page clock as their time stamps.
const { bodyPage } = require('../pet/body');

function inputPage(opts = {}) {
  const page = bodyPage(opts);
  page.run(`installInput();
    petX = 400; petY = 860; petHome = false; flying = false; state = 'idle'; sigStep = () => {};`);
  return page;
}

// A companion record as the companion code makes them (fields it lacks read
// as 0, null or false).
function addMora(page, fields) {
  return page.run(`(() => {
    const p = Object.assign({ sp: 1, x: 600, y: 860, vx: 0, vy: 0, fly: false, plat: plats[0], walkT: null, nextT: 0,
      squash: 0, squashV: 0, lookDir: 1, lookUntil: 0, faceT: 0, faceId: null, stackOn: null, tag: null },
      ${JSON.stringify(fields)});
    moras.push(p);
    return moras.length - 1;
  })()`);
}

function pointer(page, type, x, y, extra = {}) {
  return page.fire('c', type, { clientX: x, clientY: y, button: 0, pointerId: 7, timeStamp: page.now, detail: 0, ...extra });
}

const press = (page, x, y, extra) => pointer(page, 'pointerdown', x, y, extra);
const move = (page, x, y, extra) => pointer(page, 'pointermove', x, y, extra);
const release = (page, x, y, extra) => pointer(page, 'pointerup', x, y, extra);

// A press at (x, y) released `ms` later at (x + dx, y + dy).
function tap(page, x, y, { ms = 100, dx = 0, dy = 0 } = {}) {
  press(page, x, y);
  page.advance(ms);
  release(page, x + dx, y + dy);
}

// Moves from (x0, y0) to (x1, y1) at `speed` px/s in steps of 20 ms, then,
// so the smoothed velocity settles at that speed, goes on in the same
// direction for `settle` more steps.
function dragLine(page, [x0, y0], [x1, y1], speed, settle = 40) {
  const len = Math.hypot(x1 - x0, y1 - y0);
  const step = speed * 0.02;
  const ux = (x1 - x0) / len;
  const uy = (y1 - y0) / len;
  const n = Math.ceil(len / step);
  let x = x0;
  let y = y0;
  for (let i = 0; i < n + settle; i++) {
    page.advance(20);
    x += ux * step;
    y += uy * step;
    move(page, x, y);
  }
  return [x, y];
}

module.exports = { inputPage, addMora, pointer, press, move, release, tap, dragLine };
