'use strict';
// Loads chosen page scripts into one node vm context, the way the page shares
// one top-level scope, with a recording 2D-canvas stub behind
// document.createElement('canvas').
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const SRC = path.join(__dirname, '..', '..', '..', 'src');

// A 2D context that records every drawing call with the styles in force.
function recordingContext() {
  const calls = [];
  const c = {
    calls,
    fillStyle: '#000000',
    strokeStyle: '#000000',
    lineWidth: 1,
    globalAlpha: 1,
    imageSmoothingEnabled: true,
  };
  const rec = (name) => function (...args) {
    calls.push({ op: name, args, fillStyle: c.fillStyle, strokeStyle: c.strokeStyle, lineWidth: c.lineWidth });
  };
  for (const op of ['fillRect', 'clearRect', 'drawImage', 'beginPath', 'ellipse', 'fill', 'stroke', 'setTransform']) {
    c[op] = rec(op);
  }
  c.createRadialGradient = function (...args) {
    const g = { args, stops: [], addColorStop(o, col) { g.stops.push([o, col]); } };
    calls.push({ op: 'createRadialGradient', args });
    return g;
  };
  return c;
}

function stubCanvas() {
  const cv = { width: 300, height: 150, ctx: null };
  cv.getContext = () => cv.ctx || (cv.ctx = recordingContext());
  return cv;
}

// Runs prelude (source text) and then files (paths under src/) in order.
// Returns the context; read and set top-level names with run(ctx, code).
function loadScripts(files, prelude = '') {
  const ctx = vm.createContext({
    document: { createElement: (tag) => (tag === 'canvas' ? stubCanvas() : {}) },
    console,
  });
  ctx.globalThis = ctx;
  if (prelude) vm.runInContext(prelude, ctx, { filename: 'prelude.js' });
  // The page-wide value helpers come first, as on the page.
  for (const f of ['overlay/values.js', ...files]) {
    vm.runInContext(fs.readFileSync(path.join(SRC, f), 'utf8'), ctx, { filename: f });
  }
  return ctx;
}

function run(ctx, code) {
  return vm.runInContext(code, ctx);
}

// The value of a page expression copied into this realm (plain data only).
function json(ctx, expr) {
  return JSON.parse(vm.runInContext('JSON.stringify(' + expr + ')', ctx));
}

// The pixels covered by the recorded fillRect calls (whole-pixel rectangles)
// as "x,y" keys, optionally restricted to one fill colour.
function filledCells(c, colour) {
  const out = new Set();
  for (const k of c.calls) {
    if (k.op !== 'fillRect') continue;
    if (colour !== undefined && k.fillStyle !== colour) continue;
    const [x, y, w, h] = k.args;
    for (let j = 0; j < h; j++) for (let i = 0; i < w; i++) out.add(x + i + ',' + (y + j));
  }
  return out;
}

module.exports = { loadScripts, run, json, recordingContext, filledCells, SRC };
