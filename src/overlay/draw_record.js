'use strict';
// What is drawn on the world's context, call by call: the device-pixel
// boxes each call can touch (drawn area) and the frame's signature (every
// drawing call, path call and state change in order with its arguments;
// images by identity and by how often they were drawn into, gradients by
// their stops), so present.js can tell whether, and where, a frame's
// picture differs from the one shown. Every method and state of `ctx` that
// changes pixels is wrapped here.

let frameSig = [];
// Set when the chunk holds something a signature can't sum up (image data,
// a path object, a clip or saved state from earlier frames): it always
// counts as changed, and so does its frame.
let sigVolatile = false;
// Save depth now and at the start of the frame; depth at which the
// outermost live clip was set (Infinity: none).
let saveDepth = 0;
let frameDepth = 0;
let clipDepth = Infinity;
// The clips in force that this frame set, as { depth, key }: a chunk
// started inside them draws through them, so its signature holds them.
// Where the signature's path since the last beginPath starts.
let clipKeys = [];
let pathSigAt = 0;

// Gradients by their arguments and stops; patterns by identity.
const gradientKeys = new WeakMap();
const styledGradients = new WeakSet();
const patterns = new WeakSet();
// Canvases drawn onto ctx: how many times each was drawn into since.
const sourceDraws = new WeakMap();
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
    pathSigAt = frameSig.length - 1;
  } else if (name === 'clip') {
    clipDepth = Math.min(clipDepth, saveDepth);
    // The path's calls in order (the transform each chunk starts from is in
    // its own signature).
    clipKeys.push({ depth: saveDepth, key: frameSig.slice(pathSigAt).join() });
  } else if (name === 'save') {
    saveDepth++;
  } else if (name === 'restore') {
    shadowStale = true;
    // Popping a state saved before this frame: the signature holds the
    // state now, not the stack.
    if (saveDepth <= frameDepth) sigVolatile = true;
    if (saveDepth > 0) saveDepth--;
    if (saveDepth < clipDepth) clipDepth = Infinity;
    while (clipKeys.length && clipKeys[clipKeys.length - 1].depth > saveDepth) clipKeys.pop();
  } else if (name === 'reset') {
    shadowStale = true;
    saveDepth = frameDepth = 0;
    clipDepth = Infinity;
    clipKeys = [];
  } else if (name === 'putImageData' || name === 'drawFocusIfNeeded') {
    sigVolatile = true;
  }
}

function wrapSig(name) {
  if (typeof ctx[name] !== 'function') return;
  ctx[name] = function (...args) {
    sigCall(name, args);
    return drawCtx[name](...args);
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

// Every state change through ctx is recorded.
for (const name of CTX_STATE) {
  const style = name === 'fillStyle' || name === 'strokeStyle';
  const shadow = name.startsWith('shadow');
  Object.defineProperty(ctx, name, {
    configurable: true, enumerable: true,
    get: () => drawCtx[name],
    set(v) {
      frameSig.push(name);
      if (style) sigStyle(v);
      else if (typeof v !== 'object' || v === null) frameSig.push(v);
      else sigVolatile = true;
      drawCtx[name] = v;
      if (shadow) shadowStale = true;
    },
  });
}

// Drawn area. Every drawing call on `ctx` adds the device-pixel box it can
// touch (transform, line width, shadow and text extents included), so a
// frame can clear only what earlier frames drew on its canvas: outside those
// boxes the canvas is already transparent, and the compositor is handed only
// those boxes instead of the whole window.
let drawnBoxes = [];
let pathBox = null;
const DRAWN_BOX_MAX = 24;
onCanvasFit(() => {
  drawnBoxes = [];
  pathBox = null;
});
// The drawing context's own methods, left out of the record.
const ctxReal = {};
for (const name of ['setTransform', 'save', 'restore', 'clearRect', 'measureText']) ctxReal[name] = (...a) => drawCtx[name](...a);

// Past its cap the whole list becomes one box.
function addDrawnBox(list, x0, y0, x1, y1) {
  if (!(x1 > x0 && y1 > y0)) return;
  mergeBox(list, [Math.floor(x0) - 2, Math.floor(y0) - 2, Math.ceil(x1) + 2, Math.ceil(y1) + 2]);
  if (list.length > DRAWN_BOX_MAX) {
    const u = list.reduce(boxUnion);
    list.length = 0;
    list.push(u);
  }
}

// How far the shadow in force reaches past a drawing, in device pixels; read
// from the context again only after a shadow setting, a restore or a reset.
let shadowReach = 0;
let shadowStale = true;
function shadowGrow() {
  if (shadowStale) {
    const c = drawCtx;
    shadowReach = c.shadowColor !== 'rgba(0, 0, 0, 0)' && (c.shadowBlur || c.shadowOffsetX || c.shadowOffsetY) ?
      2 * c.shadowBlur + Math.abs(c.shadowOffsetX) + Math.abs(c.shadowOffsetY) : 0;
    shadowStale = false;
  }
  return shadowReach;
}

// Device-pixel box of a user-space box under the current transform, grown
// by `pad` user units (line width) and by the shadow. Each corner's x is
// a * x + c * y, so the extremes are the sums of the extremes of both terms.
function noteDrawn(x0, y0, x1, y1, pad) {
  if (!(Number.isFinite(x0) && Number.isFinite(y0) && Number.isFinite(x1) && Number.isFinite(y1))) {
    addDrawnBox(drawnBoxes, 0, 0, cv.width, cv.height);
    return;
  }
  const m = drawCtx.getTransform();
  const ax0 = m.a * x0;
  const ax1 = m.a * x1;
  const cy0 = m.c * y0;
  const cy1 = m.c * y1;
  const bx0 = m.b * x0;
  const bx1 = m.b * x1;
  const dy0 = m.d * y0;
  const dy1 = m.d * y1;
  const grow = pad * Math.max(Math.abs(m.a) + Math.abs(m.c), Math.abs(m.b) + Math.abs(m.d)) + shadowGrow();
  addDrawnBox(drawnBoxes, Math.min(ax0, ax1) + Math.min(cy0, cy1) + m.e - grow, Math.min(bx0, bx1) + Math.min(dy0, dy1) + m.f - grow,
    Math.max(ax0, ax1) + Math.max(cy0, cy1) + m.e + grow, Math.max(bx0, bx1) + Math.max(dy0, dy1) + m.f + grow);
}

function notePath(x0, y0, x1, y1) {
  if (!pathBox) pathBox = [x0, y0, x1, y1];
  else pathBox = boxUnion(pathBox, [x0, y0, x1, y1]);
}

// Path points are kept in device pixels, since the transform may change
// while a path is built.
function notePathPoint(x, y, r) {
  const m = ctx.getTransform();
  const s = r * Math.max(Math.abs(m.a) + Math.abs(m.c), Math.abs(m.b) + Math.abs(m.d));
  const dx = m.a * x + m.c * y + m.e;
  const dy = m.b * x + m.d * y + m.f;
  notePath(dx - s, dy - s, dx + s, dy + s);
}

function notePathDrawn(pad) {
  if (!pathBox) return;
  const m = ctx.getTransform();
  const scale = Math.max(Math.abs(m.a) + Math.abs(m.c), Math.abs(m.b) + Math.abs(m.d));
  ctxReal.save();
  ctxReal.setTransform(1, 0, 0, 1, 0, 0);
  noteDrawn(pathBox[0], pathBox[1], pathBox[2], pathBox[3], pad * scale);
  ctxReal.restore();
}

function wrapCtx(name, note) {
  ctx[name] = function (...args) {
    note(...args);
    sigCall(name, args);
    return drawCtx[name](...args);
  };
}

// A stroke reaches half its width past the path, a miter join up to the
// miter limit times that, a square cap about 1.41 times.
const strokePad = () => (ctx.lineWidth / 2) * Math.max(1.5, ctx.lineJoin === 'miter' ? ctx.miterLimit : 1);
// The most frequent call (each pixel of the pixel font) takes no detours.
ctx.fillRect = function (x, y, w, h) {
  noteDrawn(Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), 0);
  if (typeof x === 'number' && typeof y === 'number' && typeof w === 'number' && typeof h === 'number') {
    frameSig.push('fillRect', x, y, w, h);
  } else {
    sigCall('fillRect', [x, y, w, h]);
  }
  return drawCtx.fillRect(x, y, w, h);
};
// Rectangles x, y, w, h given as quadruples in rects[0..n), filled one after
// the other as fillRect would (the pixel font's squares, merged into few
// rectangles): one drawn box and one record stand for all of them.
ctx.fillRects = function (rects, n) {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  frameSig.push('fillRects', n);
  for (let i = 0; i < n; i += 4) {
    const x = rects[i];
    const y = rects[i + 1];
    const w = rects[i + 2];
    const h = rects[i + 3];
    frameSig.push(x, y, w, h);
    // A broken number (NaN) carries into the box, which then covers all.
    x0 = Math.min(x0, x, x + w);
    x1 = Math.max(x1, x, x + w);
    y0 = Math.min(y0, y, y + h);
    y1 = Math.max(y1, y, y + h);
  }
  if (n > 0) noteDrawn(x0, y0, x1, y1, 0);
  const c = drawCtx;
  for (let i = 0; i < n; i += 4) c.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
};
wrapCtx('strokeRect', (x, y, w, h) => noteDrawn(Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), strokePad()));
wrapCtx('drawImage', (img, ...a) => {
  const dst = a.length >= 8 ? a.slice(4, 8) : a.length >= 4 ? a.slice(0, 4) :
    [a[0], a[1], img.naturalWidth || img.videoWidth || img.width, img.naturalHeight || img.videoHeight || img.height];
  const [x, y, w, h] = dst;
  noteDrawn(Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), 0);
});
const textNote = (pad) => (text, x, y) => {
  const t = ctxReal.measureText(String(text));
  noteDrawn(x - t.actualBoundingBoxLeft, y - t.actualBoundingBoxAscent, x + t.actualBoundingBoxRight,
    y + t.actualBoundingBoxDescent, pad() + 1);
};
wrapCtx('fillText', textNote(() => 0));
wrapCtx('strokeText', textNote(strokePad));
// Image data lands in device pixels, whatever the transform.
wrapCtx('putImageData', (img, x, y) => addDrawnBox(drawnBoxes, x, y, x + img.width, y + img.height));
wrapCtx('beginPath', () => { pathBox = null; });
wrapCtx('moveTo', (x, y) => notePathPoint(x, y, 0));
wrapCtx('lineTo', (x, y) => notePathPoint(x, y, 0));
wrapCtx('rect', (x, y, w, h) => { notePathPoint(x, y, 0); notePathPoint(x + w, y + h, 0); notePathPoint(x + w, y, 0); notePathPoint(x, y + h, 0); });
wrapCtx('roundRect', (x, y, w, h) => { notePathPoint(x, y, 0); notePathPoint(x + w, y + h, 0); notePathPoint(x + w, y, 0); notePathPoint(x, y + h, 0); });
wrapCtx('arc', (x, y, r) => notePathPoint(x, y, Math.abs(r)));
wrapCtx('arcTo', (x1, y1, x2, y2, r) => { notePathPoint(x1, y1, Math.abs(r)); notePathPoint(x2, y2, Math.abs(r)); });
wrapCtx('ellipse', (x, y, rx, ry) => notePathPoint(x, y, Math.max(Math.abs(rx), Math.abs(ry))));
wrapCtx('quadraticCurveTo', (cx, cy, x, y) => { notePathPoint(cx, cy, 0); notePathPoint(x, y, 0); });
wrapCtx('bezierCurveTo', (ax, ay, bx, by, x, y) => { notePathPoint(ax, ay, 0); notePathPoint(bx, by, 0); notePathPoint(x, y, 0); });
// A path object's extent is not tracked: it counts as the whole canvas.
const pathObjectDrawn = () => addDrawnBox(drawnBoxes, 0, 0, cv.width, cv.height);
wrapCtx('fill', (p) => (typeof p === 'object' && p ? pathObjectDrawn() : notePathDrawn(0)));
wrapCtx('stroke', (p) => (typeof p === 'object' && p ? pathObjectDrawn() : notePathDrawn(strokePad())));
