'use strict';
// Presenting frames: cv changes only when a frame's drawing differs from the
// one it shows, so an unchanged frame hands the compositor nothing to redraw.
// A frame's drawing is summed up as its signature: the context state at the
// start of the frame, then every drawing call, path call and state change in
// order with its arguments (images by identity and by how often they were
// drawn into, gradients by their stops). Equal signatures draw equal pixels.
// A frame after a changed one is drawn straight on cv, as the next one most
// likely changes too; a frame after an unchanged one is drawn on frameCv and
// copied to cv only if it differs.
//
// A frame is drawn in chunks (presentChunk: the world's layers, the HUD,
// each panel), each with a signature of its own and the boxes it drew in, so
// a changed frame tells where it changed: in the boxes of the chunks whose
// signature differs from the same chunk's in the frame cv shows, now and
// then. Outside those every chunk drew the same pixels over the same
// pixels.

let frameSig = [];
// Signature of the picture cv shows; null when cv must take the next frame.
let shownSig = null;
// Device-pixel boxes where cv and frameCv may hold drawing, and the shown
// panels' boxes of the frame cv shows and of this frame.
let shownBoxes = [];
let frameBoxes = [];
// Whether the last frame cv took differed from the one before.
let lastChanged = true;
// Set when the chunk holds something a signature can't sum up (image data,
// a path object, a clip or saved state from earlier frames): it always
// counts as changed, and so does its frame.
let sigVolatile = false;
let frameVolatile = false;
// The chunks of this frame so far and of the frame cv shows: { key, start,
// end (its part of the signature), boxes, volatile }. The open chunk's key
// and where its signature starts; its boxes are drawnBoxes.
let frameChunks = [];
let shownChunks = [];
let chunkKey = 'world';
let chunkStart = 0;
let drawingOpen = false;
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

// The fonts text is drawn with may arrive later: the next frame is shown.
if (document.fonts && typeof document.fonts.addEventListener === 'function') {
  document.fonts.addEventListener('loadingdone', () => { shownSig = null; });
}

// After the canvases were sized (their pixels and state are reset): cv is
// blank and takes the next frame.
function presentReset() {
  shownSig = null;
  shownBoxes = [];
  frameBoxes = [];
  shownChunks = [];
  lastChanged = true;
  saveDepth = frameDepth = 0;
  clipDepth = Infinity;
  clipKeys = [];
  shadowStale = true;
  islandsReset();
}

// Moves drawing to the other canvas with the state it is drawn in: only
// between frames with nothing saved and no clip, since those can't be
// carried over.
function switchDrawing(next) {
  if (next === drawCtx || saveDepth !== 0 || clipDepth !== Infinity) return;
  for (const name of CTX_STATE) next[name] = drawCtx[name];
  const m = drawCtx.getTransform();
  next.setTransform(m.a, m.b, m.c, m.d, m.e, m.f);
  const dash = drawCtx.getLineDash();
  if (Array.isArray(dash)) next.setLineDash(dash);
  drawCtx = next;
}

// The context state a chunk starts from, into the signature.
function sigState() {
  for (const name of CTX_STATE) {
    const v = drawCtx[name];
    frameSig.push(name);
    if (name === 'fillStyle' || name === 'strokeStyle') sigStyle(v);
    else frameSig.push(v);
  }
  const m = drawCtx.getTransform();
  const dash = drawCtx.getLineDash();
  frameSig.push(m.a, m.b, m.c, m.d, m.e, m.f, saveDepth, Array.isArray(dash) ? dash.join(',') : '');
  for (const c of clipKeys) frameSig.push(c.key);
}

// Starts a frame: picks the canvas it is drawn on, clears what that canvas
// holds from earlier frames (the rest of it is transparent already) and
// starts the signature with the state the frame starts from; every frame
// begins with a fresh path, so its picture never depends on a path built by
// an earlier frame, whichever canvas it is drawn on.
function clearDrawn() {
  switchDrawing(shownSig === null || lastChanged ? cvCtx : frameCtx);
  const stale = drawCtx === cvCtx ? shownBoxes : frameBoxes;
  ctxReal.save();
  ctxReal.setTransform(1, 0, 0, 1, 0, 0);
  for (const b of stale) ctxReal.clearRect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
  ctxReal.restore();
  drawnBoxes = [];
  drawCtx.beginPath();
  pathBox = null;

  frameSig.length = 0;
  clipKeys = [];
  pathSigAt = 0;
  frameChunks = [];
  chunkKey = 'world';
  chunkStart = 0;
  frameVolatile = false;
  sigVolatile = clipDepth <= saveDepth;
  drawingOpen = true;
  frameDepth = saveDepth;
  sigState();
}

function closeChunk() {
  frameChunks.push({ key: chunkKey, start: chunkStart, end: frameSig.length, boxes: drawnBoxes, volatile: sigVolatile });
  frameVolatile = frameVolatile || sigVolatile;
}

// Ends the chunk being drawn and starts the one named `key` (each name once
// a frame), from the state drawing is in.
function presentChunk(key) {
  if (!drawingOpen) return;
  closeChunk();
  chunkKey = key;
  chunkStart = frameSig.length;
  drawnBoxes = [];
  // A clip this frame set is in the chunk's signature; one from an earlier
  // frame is not known.
  sigVolatile = clipDepth <= frameDepth;
  sigState();
}

function sameRange(a, a0, a1, b, b0, b1) {
  if (a1 - a0 !== b1 - b0) return false;
  for (let i = 0; i < a1 - a0; i++) {
    const x = a[a0 + i];
    const y = b[b0 + i];
    if (x !== y && !(x !== x && y !== y)) return false;
  }
  return true;
}

// Where this frame's picture may differ from the one cv showed: the boxes,
// now and then, of every chunk that changed, came or went.
function changedBoxes() {
  const before = new Map(shownChunks.map((c) => [c.key, c]));
  const out = [];
  for (const c of frameChunks) {
    const p = before.get(c.key);
    before.delete(c.key);
    if (p && !c.volatile && !p.volatile && shownSig && sameRange(frameSig, c.start, c.end, shownSig, p.start, p.end)) continue;
    for (const b of c.boxes) mergeBox(out, b);
    if (p) for (const b of p.boxes) mergeBox(out, b);
  }
  for (const p of before.values()) for (const b of p.boxes) mergeBox(out, b);
  return out;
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

// Ends the frame. Drawn on cv, it is what cv shows. Drawn on frameCv and
// different from what cv shows, the boxes cv showed drawing in and the ones
// this frame drew in are cleared on cv and copied from frameCv (transparent
// outside what it drew), so cv holds exactly the frame's picture. Runs after
// every frame body, an interrupted one too.
function presentFrame() {
  if (!drawingOpen) return;
  closeChunk();
  drawingOpen = false;
  drawnBoxes = [];
  for (const c of frameChunks) for (const b of c.boxes) mergeBox(drawnBoxes, b);
  const same = !frameVolatile && shownSig !== null && sameSig(frameSig, shownSig);
  if (drawCtx === frameCtx) {
    frameBoxes = drawnBoxes;
    if (same) {
      lastChanged = false;
      islandsAfterFrame(shownBoxes, null, performance.now());
      return;
    }
    const boxes = [];
    for (const b of shownBoxes) mergeBox(boxes, b);
    for (const b of drawnBoxes) mergeBox(boxes, b);
    cvCtx.save();
    cvCtx.setTransform(1, 0, 0, 1, 0, 0);
    cvCtx.globalAlpha = 1;
    cvCtx.globalCompositeOperation = 'source-over';
    cvCtx.imageSmoothingEnabled = false;
    cvCtx.shadowColor = 'rgba(0, 0, 0, 0)';
    if ('filter' in cvCtx) cvCtx.filter = 'none';
    for (const b of boxes) {
      const x0 = Math.max(0, b[0]);
      const y0 = Math.max(0, b[1]);
      const x1 = Math.min(cv.width, b[2]);
      const y1 = Math.min(cv.height, b[3]);
      if (!(x1 > x0 && y1 > y0)) continue;
      cvCtx.clearRect(x0, y0, x1 - x0, y1 - y0);
      cvCtx.drawImage(frameCv, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    }
    cvCtx.restore();
  }
  lastChanged = !same;
  islandsAfterFrame(drawnBoxes, same ? null : changedBoxes(), performance.now());
  shownBoxes = drawnBoxes.map((b) => b.slice());
  shownChunks = frameChunks;
  const old = shownSig;
  shownSig = frameSig;
  frameSig = old || [];
  frameSig.length = 0;
}
