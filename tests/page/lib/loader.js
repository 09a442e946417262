'use strict';
// Loads the page scripts, in the order src/index.html gives, into one node
// vm context with the host stubs they need, for node:test suites.
//
//   const { loadPage } = require('../lib/loader');
//   const page = loadPage(options);
//
// options (all optional):
//   width, height, dpr   window size and pixel ratio (1280 x 720, 1)
//   pageNow, wallNow     start of the page clock (0) and wall clock (1.7e12), ms
//   answers              { command: value | (args) => value }: the fake bridge
//                        resolves with the value; a function that throws makes
//                        the call reject with what it threw; a command with no
//                        answer resolves null; the value `page.NEVER` never settles
//   random               () => number in [0, 1): replaces Math.random
//   until                stop loading before this script (e.g. 'main.js'), so a
//                        test can set state before start-up runs
//   presenter            a function standing for the presenter the host's web
//                        process gives the page (glimmoraPresent, with its
//                        `slots`); without it the page has none
//
// page:
//   run(code)            evaluates code inside the context and returns its value;
//                        top-level let/const are reachable only this way:
//                        page.run('petX = 5'), page.run('petX')
//   get(code)            like run, with the value copied into this realm
//                        (structuredClone), so deepStrictEqual can compare it
//   loadRest()           loads the scripts left out by `until`
//   calls                every bridge invoke, as { cmd, args } (args deep-copied)
//   callsOf(cmd)         the args of every call of one command
//   answer(cmd, v)       sets or replaces an answer
//   emit(event, payload) delivers a native event to the page's listeners
//   listenFails(event, e) makes the registration of `event` reject with e
//   flush()              awaits pending promise callbacks (async)
//   now / wall           the two clocks (read); setNow(ms), setWall(ms)
//   advance(ms)          moves both clocks on, firing due timers in order
//   frame(ts)            runs the pending animation-frame callbacks with time
//                        stamp ts (default: the page clock); returns how many ran
//   pendingFrames()      number of pending animation-frame requests
//   window               the context's global object; window.dispatch(type, ev)
//                        calls the page's window listeners
//   drawn                what the page drew through its recording context `ctx`
//                        (the frame's draw list): a live view whose entries are
//                        [name, ...args] for a call and ['set', name, value] for a
//                        state change, copied into this realm (objects such as
//                        images stay themselves), the font's `fillRects` as the
//                        fillRect calls they stand for; setting its length to 0
//                        empties the page's list
//   canvas(id)           the stub element of a canvas (the world's "c", or a
//                        panel's rc, nc, kc); its getContext('2d').ops
//                        records every call ([name, ...args]) and property set
//                        (['set', name, value])
//   element(id)          stub element by id (style, classList, offset box); a
//                        MutationObserver on its class attribute is called
//                        in a microtask after a class-list change
//   fire(id, type, ev)   calls the listeners element id has for event type with
//                        ev (given a preventDefault that sets defaultPrevented);
//                        returns ev
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const SRC = path.resolve(__dirname, '../../../src');

// The page's scripts in load order, read from index.html.
function scriptOrder() {
  const html = fs.readFileSync(path.join(SRC, 'index.html'), 'utf8');
  return [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)].map((m) => m[1].replace(/^\//, ''));
}

const CTX_DEFAULTS = {
  globalAlpha: 1, fillStyle: '#000000', strokeStyle: '#000000', lineWidth: 1, font: '10px sans-serif',
  imageSmoothingEnabled: true, globalCompositeOperation: 'source-over', textAlign: 'start', textBaseline: 'alphabetic',
  shadowColor: 'rgba(0, 0, 0, 0)', shadowBlur: 0, shadowOffsetX: 0, shadowOffsetY: 0, lineJoin: 'miter', miterLimit: 10,
};

// A 2D context that records what is drawn; any method exists and records.
function recordingContext(canvas) {
  const ops = [];
  const props = { ...CTX_DEFAULTS, canvas, ops };
  // Only setTransform, save and restore move the transform.
  let matrix = { a: 1, b: 0, c: 0, d: 1, e: 0, f: 0 };
  const saved = [];
  return new Proxy(props, {
    get(target, name) {
      if (name in target) return target[name];
      if (typeof name !== 'string') return undefined;
      return (...args) => {
        ops.push([name, ...args]);
        if (name === 'getImageData' || name === 'createImageData') {
          const w = args[name === 'getImageData' ? 2 : 0] || 1;
          const h = args[name === 'getImageData' ? 3 : 1] || 1;
          return { width: w, height: h, data: new Uint8ClampedArray(w * h * 4) };
        }
        if (name === 'measureText') {
          const width = String(args[0]).length * 6;
          return { width, actualBoundingBoxLeft: 0, actualBoundingBoxRight: width, actualBoundingBoxAscent: 8, actualBoundingBoxDescent: 2 };
        }
        if (name === 'setTransform') matrix = { a: args[0], b: args[1], c: args[2], d: args[3], e: args[4], f: args[5] };
        if (name === 'save') saved.push(matrix);
        if (name === 'restore' && saved.length) matrix = saved.pop();
        if (name === 'getTransform') return { ...matrix };
        if (/^create(Linear|Radial|Conic)Gradient$|^createPattern$/.test(name)) {
          return { stops: [], addColorStop(at, colour) { this.stops.push([at, colour]); } };
        }
        return undefined;
      };
    },
    set(target, name, value) {
      ops.push(['set', name, value]);
      target[name] = value;
      return true;
    },
  });
}

// MutationObserver for the class attribute of stub elements: a change of
// the class list reaches each observer's callback in a microtask, as in a
// browser.
class StubMutationObserver {
  constructor(callback) { this.callback = callback; }
  observe(el, options = {}) {
    if (options.attributes && (!options.attributeFilter || options.attributeFilter.includes('class'))) el.observers.push(this);
  }
  disconnect() {}
}

function classChanged(el) {
  for (const o of el.observers) {
    queueMicrotask(() => o.callback([{ type: 'attributes', attributeName: 'class', target: el }], o));
  }
}

function stubElement(id, tag) {
  const classes = new Set();
  const change = (c, on) => {
    if (classes.has(c) === on) return;
    if (on) classes.add(c); else classes.delete(c);
    classChanged(el);
  };
  const el = {
    id, tagName: tag, width: 300, height: 150, style: {}, offsetLeft: 0, offsetTop: 0, offsetWidth: 0, offsetHeight: 0,
    captured: [], observers: [],
    classList: {
      add: (c) => change(c, true), remove: (c) => change(c, false), contains: (c) => classes.has(c),
      toggle: (c, force) => {
        const on = force === undefined ? !classes.has(c) : !!force;
        change(c, on);
        return on;
      },
    },
    listeners: {},
    addEventListener(type, fn) { (el.listeners[type] = el.listeners[type] || []).push(fn); },
    removeEventListener() {},
    setPointerCapture(pointerId) { el.captured.push(pointerId); },
    releasePointerCapture() {},
    getBoundingClientRect: () => ({ left: el.offsetLeft, top: el.offsetTop, width: el.offsetWidth, height: el.offsetHeight }),
    // The page moves the world canvas out of the document for its islands.
    parentNode: { insertBefore() {} },
    remove() {},
  };
  if (tag === 'canvas') {
    let context = null;
    el.getContext = () => (context = context || recordingContext(el));
    el.toDataURL = () => 'data:image/png;base64,';
  }
  return el;
}

const copy = (v) => (v === undefined ? v : JSON.parse(JSON.stringify(v)));

// An array of another realm as one of this realm (nested arrays too; other
// values stay themselves), so strict deep-equality holds against literals.
const hostArray = (a) => Array.from(a, (v) => (Array.isArray(v) ? hostArray(v) : v));

// The draw list as calls of the canvas API: a `fillRects` entry as the
// fillRect calls it stands for.
function canvasCalls(list) {
  const out = [];
  for (const o of list) {
    if (o[0] !== 'fillRects') {
      out.push(hostArray(o));
      continue;
    }
    for (let i = 0; i < o[2]; i += 4) out.push(['fillRect', o[1][i], o[1][i + 1], o[1][i + 2], o[1][i + 3]]);
  }
  return out;
}

// A live view of the page's draw list: each read copies it anew.
function liveView(getList) {
  return new Proxy([], {
    get(_, name) {
      if (name === 'length') return canvasCalls(getList()).length;
      const copyNow = canvasCalls(getList());
      if (typeof name === 'string' && /^\d+$/.test(name)) return copyNow[name];
      const v = copyNow[name];
      return typeof v === 'function' ? v.bind(copyNow) : v;
    },
    has: (_, name) => name in canvasCalls(getList()),
    set(_, name, value) {
      if (name !== 'length') throw new Error('the draw list view only takes a new length');
      getList().length = value;
      return true;
    },
  });
}
const NEVER = Symbol('never settles');

function loadPage(options = {}) {
  const { width = 1280, height = 720, dpr = 1, random = Math.random, until = null } = options;
  const answers = new Map(Object.entries(options.answers || {}));
  const clocks = { page: options.pageNow || 0, wall: options.wallNow || 1.7e12 };
  const timers = [];
  let timerSeq = 1;
  let frames = [];
  let frameSeq = 1;
  const calls = [];
  const eventHandlers = new Map();
  const listenFailures = new Map();

  const elements = new Map();
  for (const [id, tag] of [['c', 'canvas'], ['ranch', 'div'], ['rc', 'canvas'], ['nursery', 'div'], ['nc', 'canvas'],
    ['card', 'div'], ['kc', 'canvas'], ['info', 'div'], ['ic', 'canvas']]) elements.set(id, stubElement(id, tag));

  const windowListeners = {};
  const sandbox = {
    innerWidth: width, innerHeight: height, devicePixelRatio: dpr,
    console,
    performance: { now: () => clocks.page },
    document: {
      getElementById: (id) => elements.get(id) || null,
      createElement: (tag) => stubElement('', tag),
      body: stubElement('body', 'body'),
    },
    addEventListener(type, fn) { (windowListeners[type] = windowListeners[type] || []).push(fn); },
    removeEventListener(type, fn) {
      windowListeners[type] = (windowListeners[type] || []).filter((f) => f !== fn);
    },
    dispatch(type, ev = {}) { for (const fn of windowListeners[type] || []) fn(ev); },
    setTimeout: (fn, ms = 0, ...a) => addTimer(fn, ms, a, false),
    setInterval: (fn, ms = 0, ...a) => addTimer(fn, ms, a, true),
    clearTimeout: (id) => removeTimer(id),
    clearInterval: (id) => removeTimer(id),
    MutationObserver: StubMutationObserver,
    // The repaint clips to boxes with path objects; the stub keeps their rectangles.
    Path2D: class { constructor() { this.rects = []; } rect(...a) { this.rects.push(a); } },
    requestAnimationFrame: (fn) => { const id = frameSeq++; frames.push({ id, fn }); return id; },
    cancelAnimationFrame: (id) => { frames = frames.filter((f) => f.id !== id); },
    __wallNow: () => clocks.wall,
    __random: () => random(),
  };
  if (options.presenter) sandbox.glimmoraPresent = options.presenter;
  sandbox.glimmoraBridge = {
    invoke(cmd, args) {
      calls.push({ cmd, args: copy(args) });
      if (!answers.has(cmd)) return Promise.resolve(null);
      const a = answers.get(cmd);
      if (a === NEVER) return new Promise(() => {});
      if (typeof a !== 'function') return Promise.resolve(copy(a));
      try {
        return Promise.resolve(a(args));
      } catch (e) {
        return Promise.reject(e);
      }
    },
    listen(event, handler) {
      if (listenFailures.has(event)) return Promise.reject(listenFailures.get(event));
      (eventHandlers.get(event) || eventHandlers.set(event, []).get(event)).push(handler);
      return Promise.resolve(() => {});
    },
  };

  function addTimer(fn, ms, args, repeat) {
    const id = timerSeq++;
    const every = Math.max(1, Number(ms) || 0);
    timers.push({ id, fn, args, at: clocks.page + (repeat ? every : Math.max(0, Number(ms) || 0)), every, repeat });
    return id;
  }
  function removeTimer(id) {
    const i = timers.findIndex((t) => t.id === id);
    if (i >= 0) timers.splice(i, 1);
  }

  const context = vm.createContext(sandbox);
  const run = (code, filename = 'test') => vm.runInContext(code, context, { filename });
  run(`var window = globalThis;
    Math.random = () => __random();
    Date = class extends Date {
      constructor(...a) { if (a.length === 0) super(__wallNow()); else super(...a); }
      static now() { return __wallNow(); }
    };`, 'host-stubs');

  const order = scriptOrder();
  const stop = until === null ? order.length : order.indexOf(until);
  if (stop < 0) throw new Error(`no script ${until} in index.html`);
  const load = (files) => {
    for (const file of files) run(fs.readFileSync(path.join(SRC, file), 'utf8'), file);
  };
  load(order.slice(0, stop));

  const page = {
    NEVER,
    window: context,
    run,
    get: (code) => structuredClone(run(code)),
    loadRest: () => load(order.slice(stop)),
    calls,
    callsOf: (cmd) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    answer: (cmd, v) => answers.set(cmd, v),
    listenFails: (event, e) => listenFailures.set(event, e),
    emit(event, payload) {
      for (const h of eventHandlers.get(event) || []) h({ event, payload: copy(payload) });
    },
    async flush() {
      for (let i = 0; i < 10; i++) await new Promise((r) => setImmediate(r));
    },
    get now() { return clocks.page; },
    get wall() { return clocks.wall; },
    setNow: (ms) => { clocks.page = ms; },
    setWall: (ms) => { clocks.wall = ms; },
    advance(ms) {
      const end = clocks.page + ms;
      const wallEnd = clocks.wall + ms;
      for (;;) {
        const due = timers.filter((t) => t.at <= end).sort((a, b) => a.at - b.at || a.id - b.id)[0];
        if (!due) break;
        clocks.wall += due.at - clocks.page;
        clocks.page = due.at;
        if (due.repeat) due.at += due.every; else removeTimer(due.id);
        due.fn(...due.args);
      }
      clocks.page = end;
      clocks.wall = wallEnd;
    },
    frame(ts = clocks.page) {
      const due = frames;
      frames = [];
      for (const f of due) f.fn(ts);
      return due.length;
    },
    pendingFrames: () => frames.length,
    drawn: liveView(() => run('drawList')),
    // The panels' canvases are in no document: the page's own names reach them.
    canvas: (id) => elements.get(id) || (['rc', 'nc', 'kc'].includes(id) ? run(id) : undefined),
    element: (id) => elements.get(id),
    fire(id, type, ev = {}) {
      if (!ev.preventDefault) ev.preventDefault = () => { ev.defaultPrevented = true; };
      for (const fn of elements.get(id).listeners[type] || []) fn(ev);
      return ev;
    },
  };
  return page;
}

module.exports = { loadPage, scriptOrder, NEVER };
