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

// Signature of the picture cv shows; null when cv must take the next frame.
let shownSig = null;
// Device-pixel boxes where cv and frameCv may hold drawing, and the shown
// panels' boxes of the frame cv shows and of this frame.
let shownBoxes = [];
let frameBoxes = [];
// Whether the last frame cv took differed from the one before.
let lastChanged = true;
let frameVolatile = false;
// The chunks of this frame so far and of the frame cv shows: { key, start,
// end (its part of the signature), boxes, volatile }. The open chunk's key
// and where its signature starts; its boxes are drawnBoxes.
let frameChunks = [];
let shownChunks = [];
let chunkKey = 'world';
let chunkStart = 0;
let drawingOpen = false;

// The fonts text is drawn with may arrive later: the next frame is shown.
if (document.fonts && typeof document.fonts.addEventListener === 'function') {
  document.fonts.addEventListener('loadingdone', () => { shownSig = null; });
}

// After the canvases were sized (their pixels and state are reset): cv is
// blank and takes the next frame.
onCanvasFit(presentReset);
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
