'use strict';
// Presenting frames: the page draws on the frame canvas (ctx), and the
// visible canvas cv takes a frame only when its drawing differs from the one
// it shows, so an unchanged frame hands the compositor nothing to redraw.
// A frame's drawing is summed up as its signature: the context state at the
// start of the frame, then every drawing call, path call and state change in
// order with its arguments (images by identity and by how often they were
// drawn into, gradients by their stops). Equal signatures draw equal pixels.

let frameSig = [];
// Signature of the picture cv shows; null when cv must take the next frame.
let shownSig = null;
// Device-pixel boxes where cv may hold drawing, and the shown panels' boxes
// of that frame.
let shownBoxes = [];
let shownPanels = '';
let panelBoxes = [];
let panelKey = '';
// Set when the frame holds something a signature can't sum up (image data,
// a path object, state inherited from earlier frames): it is always shown.
let sigVolatile = false;
let drawingOpen = false;
// Save depth now and at the start of the frame; depth at which the
// innermost live clip was set (Infinity: none). Whether the current path
// holds calls made since its last beginPath, and whether it was begun before
// this frame.
let saveDepth = 0;
let frameDepth = 0;
let clipDepth = Infinity;
let pathDirty = false;
let pathInherited = false;

const PANEL_IDS = ['ranch', 'nursery', 'card', 'info'];
const PANEL_SHADOW_PAD = 40;
// The context state that decides what a drawing call puts on the canvas.
const STATE_PROPS = ['globalAlpha', 'globalCompositeOperation', 'filter', 'imageSmoothingEnabled',
  'imageSmoothingQuality', 'strokeStyle', 'fillStyle', 'shadowOffsetX', 'shadowOffsetY', 'shadowBlur', 'shadowColor',
  'lineWidth', 'lineCap', 'lineJoin', 'miterLimit', 'lineDashOffset', 'font', 'textAlign', 'textBaseline', 'direction',
  'letterSpacing', 'wordSpacing', 'fontKerning', 'fontStretch', 'fontVariantCaps', 'textRendering'].filter((n) => n in ctx);
const stateGet = {};

// Gradients by their arguments and stops; patterns by identity.
const gradientKeys = new WeakMap();
const styledGradients = new WeakSet();
const patterns = new WeakSet();
// Canvases drawn onto ctx: how many times each was drawn into since.
const sourceDraws = new WeakMap();
const PATH_CALLS = new Set(['moveTo', 'lineTo', 'rect', 'roundRect', 'arc', 'arcTo', 'ellipse', 'quadraticCurveTo',
  'bezierCurveTo', 'closePath']);
const SOURCE_PIXEL_METHODS = ['fillRect', 'strokeRect', 'clearRect', 'fill', 'stroke', 'fillText', 'strokeText',
  'drawImage', 'putImageData', 'reset', 'drawFocusIfNeeded'];

function sigStyle(v) {
  if (typeof v !== 'object' || v === null) frameSig.push(v);
  else if (gradientKeys.has(v)) {
    styledGradients.add(v);
    frameSig.push(gradientKeys.get(v));
  } else if (patterns.has(v)) frameSig.push(v);
  else sigVolatile = true;
}

// Counts the drawing done into a canvas used as an image, so a cache redrawn
// in place counts as a new image. Answers null for a source that has no 2D
// context to watch.
function watchSource(img) {
  if (sourceDraws.has(img)) return sourceDraws.get(img);
  let c = null;
  try {
    c = img.getContext('2d');
  } catch (_) {
    c = null;
  }
  const w = c ? { n: 0 } : null;
  if (c) {
    for (const name of SOURCE_PIXEL_METHODS) {
      const real = c[name];
      if (typeof real !== 'function') continue;
      c[name] = function (...args) {
        w.n++;
        return real.apply(c, args);
      };
    }
  }
  sourceDraws.set(img, w);
  return w;
}

function sigImage(img) {
  if (typeof img !== 'object' || img === null || img === cv || img === frameCv) {
    sigVolatile = true;
  } else if (typeof img.getContext === 'function') {
    const w = watchSource(img);
    if (w) frameSig.push(img, w.n, img.width, img.height);
    else sigVolatile = true;
  } else if ('naturalWidth' in img) {
    frameSig.push(img, img.complete, img.naturalWidth, img.naturalHeight, img.currentSrc || img.src);
  } else if (typeof img.close === 'function') {
    frameSig.push(img, img.width, img.height);
  } else {
    sigVolatile = true;
  }
}

// Arguments of a call: plain values as they are, a matrix by its entries;
// any other object (image data, a path object) makes the frame volatile.
function sigArgs(args) {
  for (const v of args) {
    if (typeof v !== 'object' || v === null) frameSig.push(v);
    else if (typeof v.a === 'number' && typeof v.f === 'number' && !('data' in v)) frameSig.push(v.a, v.b, v.c, v.d, v.e, v.f);
    else sigVolatile = true;
  }
}

// Called by every wrapped drawing call of ctx with its name and arguments.
function sigCall(name, args) {
  frameSig.push(name);
  if (name === 'drawImage') {
    sigImage(args[0]);
    sigArgs(args.slice(1));
    return;
  }
  sigArgs(args);
  if (name === 'beginPath') {
    pathDirty = false;
    pathInherited = false;
  } else if (name === 'fill' || name === 'stroke' || name === 'clip') {
    if (pathInherited) sigVolatile = true;
    if (name === 'clip') clipDepth = Math.min(clipDepth, saveDepth);
  } else if (name === 'save') {
    saveDepth++;
  } else if (name === 'restore') {
    // Popping a state saved before this frame: the signature holds the
    // state now, not the stack.
    if (saveDepth <= frameDepth) sigVolatile = true;
    if (saveDepth > 0) saveDepth--;
    if (saveDepth < clipDepth) clipDepth = Infinity;
  } else if (name === 'reset') {
    saveDepth = frameDepth = 0;
    clipDepth = Infinity;
    pathDirty = pathInherited = false;
  } else if (name === 'putImageData' || name === 'drawFocusIfNeeded') {
    sigVolatile = true;
  } else if (PATH_CALLS.has(name)) {
    pathDirty = true;
  }
}

function wrapSig(name) {
  const real = ctx[name];
  if (typeof real !== 'function') return;
  ctx[name] = function (...args) {
    sigCall(name, args);
    return real.apply(ctx, args);
  };
}

for (const name of ['save', 'restore', 'reset', 'scale', 'rotate', 'translate', 'transform', 'setTransform',
  'resetTransform', 'clearRect', 'clip', 'closePath', 'setLineDash', 'drawFocusIfNeeded']) wrapSig(name);

for (const kind of ['createLinearGradient', 'createRadialGradient', 'createConicGradient']) {
  const real = ctx[kind];
  if (typeof real !== 'function') continue;
  ctx[kind] = function (...args) {
    const g = real.apply(ctx, args);
    if (!g) return g;
    gradientKeys.set(g, kind + ':' + args.join(','));
    const addStop = g.addColorStop;
    g.addColorStop = function (at, colour) {
      // A gradient already in use changes what earlier calls drew with it.
      if (styledGradients.has(g)) sigVolatile = true;
      gradientKeys.set(g, gradientKeys.get(g) + ';' + at + ' ' + colour);
      return addStop.call(g, at, colour);
    };
    return g;
  };
}
{
  const realPattern = ctx.createPattern;
  if (typeof realPattern === 'function') {
    ctx.createPattern = function (...args) {
      const p = realPattern.apply(ctx, args);
      if (p) patterns.add(p);
      return p;
    };
  }
}

// State changes go through accessors on ctx itself, so each is recorded.
for (const name of STATE_PROPS) {
  let d = null;
  for (let o = Object.getPrototypeOf(ctx); o && !d; o = Object.getPrototypeOf(o)) d = Object.getOwnPropertyDescriptor(o, name);
  const style = name === 'fillStyle' || name === 'strokeStyle';
  const note = (v) => {
    frameSig.push(name);
    if (style) sigStyle(v);
    else if (typeof v !== 'object' || v === null) frameSig.push(v);
    else sigVolatile = true;
  };
  if (d && d.get && d.set) {
    stateGet[name] = () => d.get.call(ctx);
    Object.defineProperty(ctx, name, {
      configurable: true, enumerable: true,
      get: stateGet[name],
      set(v) {
        note(v);
        d.set.call(ctx, v);
      },
    });
  } else {
    // A context whose state is plain data.
    let value = ctx[name];
    stateGet[name] = () => value;
    Object.defineProperty(ctx, name, {
      configurable: true, enumerable: true,
      get: stateGet[name],
      set(v) {
        note(v);
        value = v;
      },
    });
  }
}

// The fonts text is drawn with may arrive later: the next frame is shown.
if (document.fonts && typeof document.fonts.addEventListener === 'function') {
  document.fonts.addEventListener('loadingdone', () => { shownSig = null; });
}

// After the canvases were sized (their pixels and state are reset): cv is
// blank and takes the next frame.
function presentReset() {
  shownSig = null;
  shownBoxes = [];
  saveDepth = frameDepth = 0;
  clipDepth = Infinity;
  pathDirty = pathInherited = false;
}

// Starts the signature of a frame with the state it starts from, and takes
// the boxes of the shown panels (with their shadows): whenever cv takes a
// frame, those areas are handed to the compositor with it, so the layers above
// the canvas are redrawn too.
function startFrameSig() {
  frameSig.length = 0;
  sigVolatile = clipDepth <= saveDepth;
  drawingOpen = true;
  frameDepth = saveDepth;
  pathInherited = pathDirty;
  for (const name of STATE_PROPS) {
    const v = stateGet[name]();
    frameSig.push(name);
    if (name === 'fillStyle' || name === 'strokeStyle') sigStyle(v);
    else frameSig.push(v);
  }
  const m = ctx.getTransform();
  const dash = ctx.getLineDash();
  frameSig.push(m.a, m.b, m.c, m.d, m.e, m.f, saveDepth, Array.isArray(dash) ? dash.join(',') : '');
  panelBoxes = [];
  for (const id of PANEL_IDS) {
    const el = document.getElementById(id);
    if (!el || !el.classList.contains('open')) continue;
    const r = el.getBoundingClientRect();
    addDrawnBox(panelBoxes, (r.left - PANEL_SHADOW_PAD) * dpr, (r.top - PANEL_SHADOW_PAD) * dpr,
      (r.left + r.width + PANEL_SHADOW_PAD) * dpr, (r.top + r.height + PANEL_SHADOW_PAD) * dpr);
  }
  panelKey = panelBoxes.join(';');
}

function sameSig(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const x = a[i];
    const y = b[i];
    if (x !== y && !(x !== x && y !== y)) return false;
  }
  return true;
}

// Adds box b to list, merging it with the boxes it overlaps.
function mergeBox(list, b) {
  let u = b.slice();
  for (let i = list.length - 1; i >= 0; i--) {
    const o = list[i];
    if (o[0] <= u[2] && u[0] <= o[2] && o[1] <= u[3] && u[1] <= o[3]) {
      u = [Math.min(o[0], u[0]), Math.min(o[1], u[1]), Math.max(o[2], u[2]), Math.max(o[3], u[3])];
      list.splice(i, 1);
      i = list.length;
    }
  }
  list.push(u);
}

// Ends the frame: when its drawing differs from what cv shows, the boxes cv
// showed drawing in, the ones this frame drew in and the panels' are cleared
// on cv and copied from the frame canvas (transparent outside what it drew),
// so cv holds exactly the frame's picture. Runs after every frame body, an
// interrupted one too.
function presentFrame() {
  if (!drawingOpen) return;
  drawingOpen = false;
  if (!sigVolatile && shownSig !== null && panelKey === shownPanels && sameSig(frameSig, shownSig)) return;
  const boxes = [];
  for (const b of shownBoxes) mergeBox(boxes, b);
  for (const b of drawnBoxes) mergeBox(boxes, b);
  for (const b of panelBoxes) mergeBox(boxes, b);
  for (const b of boxes) {
    const x0 = Math.max(0, b[0]);
    const y0 = Math.max(0, b[1]);
    const x1 = Math.min(cv.width, b[2]);
    const y1 = Math.min(cv.height, b[3]);
    if (!(x1 > x0 && y1 > y0)) continue;
    cvCtx.clearRect(x0, y0, x1 - x0, y1 - y0);
    cvCtx.drawImage(frameCv, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
  }
  shownBoxes = drawnBoxes.map((b) => b.slice());
  shownPanels = panelKey;
  const old = shownSig;
  shownSig = frameSig;
  frameSig = old || [];
  frameSig.length = 0;
}
