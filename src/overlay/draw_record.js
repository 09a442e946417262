'use strict';
// The frame's drawing, recorded. Everything the page draws on the world goes
// through `ctx`, which draws nothing itself: each call and state change goes
// into the frame's draw list as an entry (draw_entry.js), in order, with the
// device-pixel box each call that puts pixels can touch (transform, line
// width and shadow included). The frame is cut into named layers
// (recordLayer: the world's passes, the HUD, each panel and its parts), each
// with the state it starts from, so frame_changes.js can tell which layers
// draw as they did in the frame the world canvas shows (draw_compare.js) and
// replay the list on it only where the picture changed (draw_replay.js).
// The state of the context lives here, in plain values, so recording costs
// no call into the canvas; entries, layers and their boxes are taken again
// from frame to frame, not made anew.
//
// Parts: the context state and its stack; the draw list and its layers;
// boxes; the `ctx` object (transforms, paths, pixels, styles and images).

// --- The context state, as set through ctx ---------------------------------

// The state values in the order of CTX_STATE, as the canvas starts with
// them (STATE_AT: each one's place by name); a value set through ctx is
// kept as given, except numbers the canvas would refuse.
const STATE_START = Object.freeze(CTX_STATE.map((n) => cvCtx[n]));
const STATE_AT = Object.freeze(Object.fromEntries(CTX_STATE.map((n, i) => [n, i])));
const AT_COMPOSITE = STATE_AT.globalCompositeOperation;
const AT_SMOOTHING = STATE_AT.imageSmoothingEnabled;
const AT_FILL = STATE_AT.fillStyle;
const AT_SHADOW_X = STATE_AT.shadowOffsetX;
const AT_SHADOW_Y = STATE_AT.shadowOffsetY;
const AT_SHADOW_BLUR = STATE_AT.shadowBlur;
const AT_SHADOW_COLOUR = STATE_AT.shadowColor;
const AT_LINE_WIDTH = STATE_AT.lineWidth;
const AT_LINE_JOIN = STATE_AT.lineJoin;
const AT_MITER = STATE_AT.miterLimit;
const recState = STATE_START.slice();
// The transform [a, b, c, d, e, f] (changed in place), the line dash (and
// the text that stands for it), and the clips in force (a key for each:
// the path it clipped to, with the transforms it was built in). A dash or
// a list of clips is never changed once set, so a saved state keeps it as
// it is.
const recM = [1, 0, 0, 1, 0, 0];
let recDash = [];
let recDashKey = '';
let recClips = [];
// The saved states, recStack[0] to recStack[recDepth - 1] (the records past
// them wait for the next save): each the transform, dash and clips at the
// save and where the undo list stood. The undo list holds each state value
// as it was before it was set under a save (its place in recState and the
// value), so a save costs nothing for the values and a restore puts back
// those set since.
const recStack = [];
let recDepth = 0;
const undoAt = [];
const undoValue = [];
let undoLength = 0;
// Numbers the canvas ignores when set (non-finite, or outside these bounds).
const STATE_NUMBER_OK = {
  globalAlpha: (v) => v >= 0 && v <= 1,
  lineWidth: (v) => v > 0,
  miterLimit: (v) => v > 0,
  shadowBlur: (v) => v >= 0,
};
// Compositing that changes pixels outside what is drawn (within the clip).
const WIDE_COMPOSITES = new Set(['copy', 'source-in', 'source-out', 'destination-in', 'destination-atop']);

const copyInto = (out, from) => {
  for (let i = 0; i < from.length; i++) out[i] = from[i];
  return out;
};

// The state a layer starts from, as one flat array, written into `out`.
function stateSnapshot(out) {
  let n = 0;
  for (let i = 0; i < recState.length; i++) out[n++] = recState[i];
  for (let i = 0; i < 6; i++) out[n++] = recM[i];
  out[n++] = recDashKey;
  out[n++] = recDepth;
  for (let i = 0; i < recClips.length; i++) out[n++] = recClips[i].key;
  out.length = n;
}

// Back to the bottom of the stack (a frame that threw inside a save leaves
// it deeper): every frame starts with nothing saved and no clip.
function unwindState() {
  while (recDepth) popState();
}

function popState() {
  const s = recStack[--recDepth];
  while (undoLength > s.undoFrom) {
    undoLength--;
    recState[undoAt[undoLength]] = undoValue[undoLength];
    undoValue[undoLength] = undefined;
  }
  copyInto(recM, s.m);
  recDash = s.dash;
  recDashKey = s.dashKey;
  recClips = s.clips;
  shadowStale = true;
}

// --- The draw list and its layers -------------------------------------------

// The frame's draw list: its entries (DrawEntry) in order.
const drawList = [];
// The layers of this frame so far: { key, start, end (their part of the
// list), state (stateSnapshot at the start), boxes (drawn, merged), volatile
// (holds something a recording can't sum up: image data, a path object, a
// gradient changed after use; such a layer always counts as changed) }.
const drawLayers = [];
let layerOpen = null;
let recording = false;
// Whether this frame's entries and layers were handed over (keepRecording):
// the next recording leaves them to their holder.
let recordingKept = false;
// The state the frame started from, to replay it.
const frameStartState = STATE_START.slice();
const frameStartM = [1, 0, 0, 1, 0, 0];
let frameStartDash = [];
// Layer records and boxes free to be taken again.
const spareLayers = [];
const spareBoxes = [];

// Starts the frame's recording: an empty list, the layer 'world' open. The
// last frame's entries and layers are taken again, unless they were kept.
// Every frame starts from the state the world's context has once sized,
// whatever the last frame left set: a frame then draws as the one before
// did when its passes do, and its layers compare by what they draw.
function recordStart() {
  unwindState();
  resetRecState();
  if (recordingKept) {
    drawList.length = 0;
    drawLayers.length = 0;
    recordingKept = false;
  } else {
    releaseEntries(drawList);
    releaseLayers(drawLayers);
  }
  copyInto(frameStartState, recState);
  copyInto(frameStartM, recM);
  frameStartDash = recDash;
  recording = true;
  openLayer('world');
  // Every frame begins with an empty path (the replay starts with one too).
  pathDrawn = false;
  pathStart = 0;
  copyInto(pathStartM, recM);
}

function openLayer(key) {
  const l = spareLayers.length ? spareLayers.pop() : { key: '', start: 0, end: 0, state: [], boxes: [], volatile: false };
  l.key = key;
  l.start = drawList.length;
  l.end = drawList.length;
  stateSnapshot(l.state);
  l.volatile = false;
  layerOpen = l;
}

function closeLayer() {
  layerOpen.end = drawList.length;
  drawLayers.push(layerOpen);
  layerOpen = null;
}

// Gives the layers of `list` and their boxes back to be taken again, and
// empties it.
function releaseLayers(list) {
  for (let i = 0; i < list.length; i++) {
    const l = list[i];
    for (let j = 0; j < l.boxes.length; j++) spareBoxes.push(l.boxes[j]);
    l.boxes.length = 0;
    spareLayers.push(l);
  }
  list.length = 0;
}

// Ends the layer being recorded and opens the one named `key` (each name
// once a frame), which starts from the state drawing is in.
function recordLayer(key) {
  if (!recording) return;
  closeLayer();
  openLayer(key);
}

// Ends the frame's recording; answers its layers (null when no frame was
// being recorded).
function recordEnd() {
  if (!recording) return null;
  closeLayer();
  recording = false;
  return drawLayers;
}

// Hands the frame just recorded to `list` and `layers` (the frame the world
// canvas shows), which hold its entries and layers until they are given
// back (releaseKept); what they held before is given back now.
function keepRecording(list, layers) {
  if (recordingKept) return;
  releaseEntries(list);
  releaseLayers(layers);
  for (let i = 0; i < drawList.length; i++) list.push(drawList[i]);
  for (let i = 0; i < drawLayers.length; i++) layers.push(drawLayers[i]);
  recordingKept = true;
}

// Gives back what `list` and `layers` were handed; when that is the frame
// recorded last, its list is emptied too.
function releaseKept(list, layers) {
  if (recordingKept) {
    drawList.length = 0;
    drawLayers.length = 0;
    recordingKept = false;
  }
  releaseEntries(list);
  releaseLayers(layers);
}

// Something the recording can't sum up was drawn: its layer counts as changed.
function markVolatile() {
  if (layerOpen) layerOpen.volatile = true;
}

// The entry for call `name` with its first n arguments, at the end of the
// draw list.
function record(name, n, a0, a1, a2, a3, a4, a5, a6, a7, a8) {
  const e = takeEntry(name, n, a0, a1, a2, a3, a4, a5, a6, a7, a8);
  drawList.push(e);
  return e;
}

// --- Boxes ------------------------------------------------------------------

// The device-pixel box of the path since the last beginPath (when it has a
// point), where in the list it starts, and the transform it started in.
let pathDrawn = false;
let pathX0 = 0;
let pathY0 = 0;
let pathX1 = 0;
let pathY1 = 0;
let pathStart = 0;
const pathStartM = [1, 0, 0, 1, 0, 0];
const LAYER_BOX_MAX = 24;

// Adds box x0, y0, x1, y1 to `list` (boxes that do not meet) as mergeBox
// does, merged with those it meets or touches, with arrays taken again.
function addLayerBox(list, x0, y0, x1, y1) {
  for (let i = list.length - 1; i >= 0; i--) {
    const o = list[i];
    if (!(o[0] - 0.5 < x1 && x0 - 0.5 < o[2] && o[1] - 0.5 < y1 && y0 - 0.5 < o[3])) continue;
    x0 = Math.min(o[0], x0);
    y0 = Math.min(o[1], y0);
    x1 = Math.max(o[2], x1);
    y1 = Math.max(o[3], y1);
    for (let j = i; j < list.length - 1; j++) list[j] = list[j + 1];
    list.length--;
    spareBoxes.push(o);
    i = list.length;
  }
  const u = spareBoxes.length ? spareBoxes.pop() : [0, 0, 0, 0];
  u[0] = x0;
  u[1] = y0;
  u[2] = x1;
  u[3] = y1;
  list.push(u);
}

// Gives entry `op` its device-pixel box and adds it to its layer, with 2 px
// to spare (the layer's list stays short: past its cap it becomes one box).
function noteBox(op, x0, y0, x1, y1) {
  if (!(x1 > x0 && y1 > y0)) {
    op.kind = BLANK_ENTRY;
    op.box = null;
    return;
  }
  const b = op.ownBox;
  b[0] = Math.floor(x0) - 2;
  b[1] = Math.floor(y0) - 2;
  b[2] = Math.ceil(x1) + 2;
  b[3] = Math.ceil(y1) + 2;
  op.kind = DRAWN_ENTRY;
  op.box = b;
  // The transform it is drawn in, for its replay and for comparing recordings.
  entryTransform(op, recM);
  if (!layerOpen) return;
  const list = layerOpen.boxes;
  addLayerBox(list, b[0], b[1], b[2], b[3]);
  if (list.length > LAYER_BOX_MAX) {
    const u = list[0];
    for (let i = 1; i < list.length; i++) {
      const o = list[i];
      u[0] = Math.min(u[0], o[0]);
      u[1] = Math.min(u[1], o[1]);
      u[2] = Math.max(u[2], o[2]);
      u[3] = Math.max(u[3], o[3]);
      spareBoxes.push(o);
    }
    list.length = 1;
  }
}

const wholeCanvas = (op) => noteBox(op, 0, 0, cv.width, cv.height);

// How far the shadow in force reaches past a drawing, in device pixels.
let shadowReach = 0;
let shadowStale = true;
function shadowGrow() {
  if (shadowStale) {
    const blur = recState[AT_SHADOW_BLUR];
    const dx = recState[AT_SHADOW_X];
    const dy = recState[AT_SHADOW_Y];
    shadowReach = recState[AT_SHADOW_COLOUR] !== 'rgba(0, 0, 0, 0)' && (blur || dx || dy) ?
      2 * blur + Math.abs(dx) + Math.abs(dy) : 0;
    shadowStale = false;
  }
  return shadowReach;
}

const matrixScale = (m) => Math.max(Math.abs(m[0]) + Math.abs(m[2]), Math.abs(m[1]) + Math.abs(m[3]));
const wideComposite = () => WIDE_COMPOSITES.has(recState[AT_COMPOSITE]);

// The device-pixel box of a user-space box under the transform, grown by
// `pad` user units (line width) and by the shadow. Each corner's x is
// a * x + c * y + e, so the extremes are the sums of the extremes of both
// terms. A box that is not finite covers the whole canvas.
function noteDrawn(op, x0, y0, x1, y1, pad) {
  if (!(Number.isFinite(x0) && Number.isFinite(y0) && Number.isFinite(x1) && Number.isFinite(y1) &&
    Number.isFinite(pad))) {
    wholeCanvas(op);
    return;
  }
  if (wideComposite()) {
    wholeCanvas(op);
    return;
  }
  const m = recM;
  const ax0 = m[0] * x0;
  const ax1 = m[0] * x1;
  const cy0 = m[2] * y0;
  const cy1 = m[2] * y1;
  const bx0 = m[1] * x0;
  const bx1 = m[1] * x1;
  const dy0 = m[3] * y0;
  const dy1 = m[3] * y1;
  const grow = pad * matrixScale(m) + shadowGrow();
  noteBox(op, Math.min(ax0, ax1) + Math.min(cy0, cy1) + m[4] - grow, Math.min(bx0, bx1) + Math.min(dy0, dy1) + m[5] - grow,
    Math.max(ax0, ax1) + Math.max(cy0, cy1) + m[4] + grow, Math.max(bx0, bx1) + Math.max(dy0, dy1) + m[5] + grow);
}

// Path points are kept in device pixels, since the transform may change
// while a path is built.
function notePathPoint(x, y, r) {
  const m = recM;
  const s = r * matrixScale(m);
  const dx = m[0] * x + m[2] * y + m[4];
  const dy = m[1] * x + m[3] * y + m[5];
  if (!pathDrawn) {
    pathX0 = dx - s;
    pathY0 = dy - s;
    pathX1 = dx + s;
    pathY1 = dy + s;
    pathDrawn = true;
    return;
  }
  pathX0 = Math.min(pathX0, dx - s);
  pathY0 = Math.min(pathY0, dy - s);
  pathX1 = Math.max(pathX1, dx + s);
  pathY1 = Math.max(pathY1, dy + s);
}

// A fill or stroke of the path: its box, grown by `pad` user units.
function notePathDrawn(op, pad) {
  if (!pathDrawn) {
    op.kind = BLANK_ENTRY;
    op.box = null;
    return;
  }
  if (!(Number.isFinite(pathX0) && Number.isFinite(pathY0) && Number.isFinite(pathX1) && Number.isFinite(pathY1))) {
    wholeCanvas(op);
    return;
  }
  const grow = pad * matrixScale(recM) + shadowGrow();
  if (wideComposite()) wholeCanvas(op);
  else noteBox(op, pathX0 - grow, pathY0 - grow, pathX1 + grow, pathY1 + grow);
}

// A stroke reaches half its width past the path, a miter join up to the
// miter limit times that, a square cap about 1.41 times.
const strokePad = () => (recState[AT_LINE_WIDTH] / 2) *
  Math.max(1.5, recState[AT_LINE_JOIN] === 'miter' ? recState[AT_MITER] : 1);

// --- ctx ----------------------------------------------------------------------

// The context every drawing of the world goes through; the panels draw
// through a view of it (panelView). It has the canvas API's calls that the
// page draws with, each recorded, and `fillRects` (not canvas API): many
// rectangles in one call, as the pixel font draws.
const ctx = {};
Object.defineProperty(ctx, 'canvas', { enumerable: true, get: () => cv });

// Whether an entry has an object among its arguments.
function anyObjectArgument(op) {
  for (let i = 1; i < op.length; i++) if (typeof op[i] === 'object' && op[i] !== null) return true;
  return false;
}

// Transforms. A call with a number that is not finite changes nothing, as
// on a canvas; it is recorded all the same.
const allFinite6 = (a, b, c, d, e, f) => Number.isFinite(a) && Number.isFinite(b) && Number.isFinite(c) &&
  Number.isFinite(d) && Number.isFinite(e) && Number.isFinite(f);
function setMatrix(a, b, c, d, e, f) {
  recM[0] = a;
  recM[1] = b;
  recM[2] = c;
  recM[3] = d;
  recM[4] = e;
  recM[5] = f;
}
function multiply(a, b, c, d, e, f) {
  const m0 = recM[0];
  const m1 = recM[1];
  const m2 = recM[2];
  const m3 = recM[3];
  setMatrix(m0 * a + m2 * b, m1 * a + m3 * b, m0 * c + m2 * d, m1 * c + m3 * d, m0 * e + m2 * f + recM[4],
    m1 * e + m3 * f + recM[5]);
}
ctx.setTransform = function (a, b, c, d, e, f) {
  if (typeof a === 'object' && a !== null) {
    record('setTransform', 6, a.a, a.b, a.c, a.d, a.e, a.f);
    if (allFinite6(a.a, a.b, a.c, a.d, a.e, a.f)) setMatrix(a.a, a.b, a.c, a.d, a.e, a.f);
    return;
  }
  record('setTransform', 6, a, b, c, d, e, f);
  if (allFinite6(a, b, c, d, e, f)) setMatrix(a, b, c, d, e, f);
};
ctx.resetTransform = function () {
  record('setTransform', 6, 1, 0, 0, 1, 0, 0);
  setMatrix(1, 0, 0, 1, 0, 0);
};
ctx.getTransform = () => ({ a: recM[0], b: recM[1], c: recM[2], d: recM[3], e: recM[4], f: recM[5] });
ctx.transform = function (a, b, c, d, e, f) {
  record('transform', 6, a, b, c, d, e, f);
  if (allFinite6(a, b, c, d, e, f)) multiply(a, b, c, d, e, f);
};
ctx.translate = function (x, y) {
  record('translate', 2, x, y);
  if (Number.isFinite(x) && Number.isFinite(y)) multiply(1, 0, 0, 1, x, y);
};
ctx.scale = function (x, y) {
  record('scale', 2, x, y);
  if (Number.isFinite(x) && Number.isFinite(y)) multiply(x, 0, 0, y, 0, 0);
};
ctx.rotate = function (a) {
  record('rotate', 1, a);
  if (Number.isFinite(a)) multiply(Math.cos(a), Math.sin(a), -Math.sin(a), Math.cos(a), 0, 0);
};

ctx.save = function () {
  record('save', 0);
  let s = recStack[recDepth];
  if (!s) recStack[recDepth] = s = { undoFrom: 0, m: [1, 0, 0, 1, 0, 0], dash: recDash, dashKey: '', clips: recClips };
  s.undoFrom = undoLength;
  copyInto(s.m, recM);
  s.dash = recDash;
  s.dashKey = recDashKey;
  s.clips = recClips;
  recDepth++;
};
ctx.restore = function () {
  record('restore', 0);
  if (recDepth) popState();
};
ctx.setLineDash = function (dash) {
  const list = Array.isArray(dash) ? dash.slice() : [];
  record('setLineDash', 1, list);
  if (list.every((v) => Number.isFinite(v) && v >= 0)) {
    recDash = list.length % 2 ? list.concat(list) : list;
    recDashKey = recDash.join(',');
  }
};
ctx.getLineDash = () => recDash.slice();

// Paths: only their points are followed, for the box of what fills,
// strokes or clips them.
ctx.beginPath = function () {
  pathStart = drawList.length;
  copyInto(pathStartM, recM);
  record('beginPath', 0);
  pathDrawn = false;
};
const pathCall = (name, note) => {
  ctx[name] = function (a, b, c, d, e, f, g, h) {
    const op = record(name, arguments.length, a, b, c, d, e, f, g, h);
    // The transform the point is taken through, for comparing recordings.
    entryTransform(op, recM);
    if (anyObjectArgument(op)) markVolatile();
    note(a, b, c, d, e, f);
  };
};
pathCall('closePath', () => {});
pathCall('moveTo', (x, y) => notePathPoint(x, y, 0));
pathCall('lineTo', (x, y) => notePathPoint(x, y, 0));
const rectPoints = (x, y, w, h) => {
  notePathPoint(x, y, 0);
  notePathPoint(x + w, y + h, 0);
  notePathPoint(x + w, y, 0);
  notePathPoint(x, y + h, 0);
};
pathCall('rect', rectPoints);
pathCall('roundRect', rectPoints);
pathCall('arc', (x, y, r) => notePathPoint(x, y, Math.abs(r)));
pathCall('arcTo', (x1, y1, x2, y2, r) => {
  notePathPoint(x1, y1, Math.abs(r));
  notePathPoint(x2, y2, Math.abs(r));
});
pathCall('ellipse', (x, y, rx, ry) => notePathPoint(x, y, Math.max(Math.abs(rx), Math.abs(ry))));
pathCall('quadraticCurveTo', (cx, cy, x, y) => {
  notePathPoint(cx, cy, 0);
  notePathPoint(x, y, 0);
});
pathCall('bezierCurveTo', (ax, ay, bx, by, x, y) => {
  notePathPoint(ax, ay, 0);
  notePathPoint(bx, by, 0);
  notePathPoint(x, y, 0);
});

// A path object's extent is not followed: it counts as the whole canvas,
// and its layer as changed (the object may change behind the same identity).
ctx.fill = function (a, b) {
  const op = record('fill', arguments.length, a, b);
  if (typeof a === 'object' && a !== null) {
    markVolatile();
    wholeCanvas(op);
  } else {
    notePathDrawn(op, 0);
  }
};
ctx.stroke = function (a) {
  const op = record('stroke', arguments.length, a);
  if (typeof a === 'object' && a !== null) {
    markVolatile();
    wholeCanvas(op);
  } else {
    notePathDrawn(op, strokePad());
  }
};
ctx.clip = function (a, b) {
  record('clip', arguments.length, a, b);
  if (typeof a === 'object' && a !== null) markVolatile();
  // The clip's key: the path's calls (with the transforms among them, in
  // the list) and the transform the path started in.
  let key = String(pathStartM) + '|';
  for (let i = pathStart; i < drawList.length; i++) key += (i > pathStart ? ';' : '') + drawList[i].join(',');
  recClips = recClips.concat([{ key }]);
};

// What is drawn on whole device pixels (pixel_snap.js) is drawn there with
// no transform.
const IDENTITY = Object.freeze([1, 0, 0, 1, 0, 0]);

// An entry drawn in device pixels: its box there (with the shadow's reach)
// and no transform.
function noteDeviceDrawn(op, x, y, w, h) {
  if (wideComposite()) {
    wholeCanvas(op);
  } else {
    const grow = shadowGrow();
    noteBox(op, x - grow, y - grow, x + w + grow, y + h + grow);
  }
  entryTransform(op, IDENTITY);
}

// Pixels.
ctx.fillRect = function (x, y, w, h) {
  const op = record('fillRect', 4, x, y, w, h);
  const dev = op.ownRect;
  if (fillPlaced(dev, recM, recState[AT_FILL], x, y, w, h)) {
    op.dev = dev;
    noteDeviceDrawn(op, dev[0], dev[1], dev[2], dev[3]);
    return;
  }
  noteDrawn(op, Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), 0);
};
ctx.strokeRect = function (x, y, w, h) {
  const op = record('strokeRect', 4, x, y, w, h);
  noteDrawn(op, Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), strokePad());
};
// A clear reaches no further than its rectangle, whatever the shadow.
ctx.clearRect = function (x, y, w, h) {
  const op = record('clearRect', 4, x, y, w, h);
  const reach = shadowGrow();
  noteDrawn(op, Math.min(x, x + w) + reach, Math.min(y, y + h) + reach, Math.max(x, x + w) - reach,
    Math.max(y, y + h) - reach, 0);
};
// Rectangles x, y, w, h given as quadruples in rects[0..n), filled one after
// the other as fillRect would (the pixel font's squares, merged into few
// rectangles): one entry and one box stand for all of them. The entry keeps
// a copy of them (in its ownRects, which is only ever grown).
ctx.fillRects = function (rects, n) {
  const op = record('fillRects', 2, null, n);
  const list = op.ownRects;
  op[1] = list;
  const end = Math.min(rects.length, n);
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < end; i += 4) {
    const x = rects[i];
    const y = rects[i + 1];
    const w = rects[i + 2];
    const h = rects[i + 3];
    list[i] = x;
    list[i + 1] = y;
    list[i + 2] = w;
    list[i + 3] = h;
    // A broken number (NaN) carries into the box, which then covers all.
    x0 = Math.min(x0, x, x + w);
    x1 = Math.max(x1, x, x + w);
    y0 = Math.min(y0, y, y + h);
    y1 = Math.max(y1, y, y + h);
  }
  // Numbers missing (n past the end) count as broken.
  if (n > end) x0 = NaN;
  if (n > 0) noteDrawn(op, x0, y0, x1, y1, 0);
  else op.kind = BLANK_ENTRY;
};

// A canvas drawn onto the world: how many times it was drawn into since it
// was first drawn from, so a picture redrawn in place counts as a new one.
const sourceDraws = new WeakMap();
const SOURCE_PIXEL_METHODS = ['fillRect', 'strokeRect', 'clearRect', 'fill', 'stroke', 'fillText', 'strokeText',
  'drawImage', 'putImageData', 'reset', 'drawFocusIfNeeded'];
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

// What stands for an image in a comparison, on its entry: a canvas by how
// often it was drawn into and its size, a picture element by its state.
function keyImage(op, img) {
  if (typeof img !== 'object' || img === null || img === cv) {
    markVolatile();
  } else if (typeof img.getContext === 'function') {
    const w = watchSource(img);
    if (!w) {
      markVolatile();
      return;
    }
    op.k = w.n;
    op.kw = img.width;
    op.kh = img.height;
  } else if ('naturalWidth' in img) {
    op.k = img.complete + '|' + img.naturalWidth + 'x' + img.naturalHeight + '|' + (img.currentSrc || img.src);
  } else if (typeof img.close === 'function') {
    op.kw = img.width;
    op.kh = img.height;
  } else {
    markVolatile();
  }
}

ctx.drawImage = function (img, a0, a1, a2, a3, a4, a5, a6, a7) {
  const n = arguments.length - 1;
  const op = record('drawImage', Math.max(1, arguments.length), img, a0, a1, a2, a3, a4, a5, a6, a7);
  keyImage(op, img);
  // The source and destination rectangles, as in imageRects.
  const iw = img && (img.naturalWidth || img.videoWidth || img.width);
  const ih = img && (img.naturalHeight || img.videoHeight || img.height);
  let sx = 0;
  let sy = 0;
  let sw = iw;
  let sh = ih;
  let dx = a0;
  let dy = a1;
  let dw = iw;
  let dh = ih;
  if (n >= 8) {
    sx = a0;
    sy = a1;
    sw = a2;
    sh = a3;
    dx = a4;
    dy = a5;
    dw = a6;
    dh = a7;
  } else if (n >= 4) {
    dw = a2;
    dh = a3;
  }
  const dev = op.ownImage;
  if (imagePlaced(dev, recM, recState[AT_SMOOTHING], sx, sy, sw, sh, dx, dy, dw, dh)) {
    op.dev = dev;
    noteDeviceDrawn(op, dev[4], dev[5], dev[6], dev[7]);
    return;
  }
  noteDrawn(op, Math.min(dx, dx + dw), Math.min(dy, dy + dh), Math.max(dx, dx + dw), Math.max(dy, dy + dh), 0);
};

// Text, measured on a canvas of its own with the font in force.
const measureCtx = document.createElement('canvas').getContext('2d');
const TEXT_STATE = ['font', 'letterSpacing', 'wordSpacing', 'fontKerning', 'fontStretch', 'fontVariantCaps',
  'textRendering', 'direction'].filter((name) => name in STATE_AT);
ctx.measureText = function (text) {
  for (const name of TEXT_STATE) {
    const v = recState[STATE_AT[name]];
    if (name in measureCtx && measureCtx[name] !== v) measureCtx[name] = v;
  }
  return measureCtx.measureText(String(text));
};
const textCall = (name, pad) => {
  ctx[name] = function (text, x, y, maxWidth) {
    const op = record(name, Math.max(3, arguments.length), text, x, y, maxWidth);
    const t = ctx.measureText(text);
    noteDrawn(op, x - t.actualBoundingBoxLeft, y - t.actualBoundingBoxAscent, x + t.actualBoundingBoxRight,
      y + t.actualBoundingBoxDescent, pad() + 1);
  };
};
textCall('fillText', () => 0);
textCall('strokeText', strokePad);

// Image data lands in device pixels, whatever the transform; it may change
// behind the same object, so its layer counts as changed.
ctx.createImageData = (...a) => measureCtx.createImageData(...a);
ctx.putImageData = function (img, x, y, a0, a1, a2, a3) {
  const op = record('putImageData', Math.max(3, arguments.length), img, x, y, a0, a1, a2, a3);
  markVolatile();
  noteBox(op, x, y, x + img.width, y + img.height);
};

// Gradients by their arguments and stops, patterns by identity. They are
// made on the measuring canvas: either kind draws on any canvas.
const gradientKeys = new WeakMap();
const styledGradients = new WeakSet();
const patterns = new WeakSet();
for (const kind of ['createLinearGradient', 'createRadialGradient', 'createConicGradient']) {
  if (typeof measureCtx[kind] !== 'function') continue;
  ctx[kind] = function (...args) {
    const g = measureCtx[kind](...args);
    if (!g) return g;
    gradientKeys.set(g, kind + ':' + args.join(','));
    const addStop = g.addColorStop;
    g.addColorStop = function (at, colour) {
      // A gradient already in use changes what earlier calls drew with it.
      if (styledGradients.has(g)) markVolatile();
      gradientKeys.set(g, gradientKeys.get(g) + ';' + at + ' ' + colour);
      return addStop.call(g, at, colour);
    };
    return g;
  };
}
ctx.createPattern = function (...args) {
  const p = measureCtx.createPattern(...args);
  if (p) patterns.add(p);
  return p;
};

// Every state change through ctx is recorded.
CTX_STATE.forEach((name, at) => {
  const style = name === 'fillStyle' || name === 'strokeStyle';
  const shadow = name.startsWith('shadow');
  const numberOk = STATE_NUMBER_OK[name];
  Object.defineProperty(ctx, name, {
    configurable: true, enumerable: true,
    get: () => recState[at],
    set(v) {
      const op = record('set', 2, name, v);
      if (typeof v === 'object' && v !== null) {
        if (style && gradientKeys.has(v)) {
          styledGradients.add(v);
          op.k = gradientKeys.get(v);
          op.g = true;
        } else if (!(style && patterns.has(v))) {
          markVolatile();
        }
      } else if (typeof v === 'number' && !(Number.isFinite(v) && (!numberOk || numberOk(v)))) {
        return;
      }
      if (recDepth) {
        undoAt[undoLength] = at;
        undoValue[undoLength] = recState[at];
        undoLength++;
      }
      recState[at] = v;
      if (shadow) shadowStale = true;
    },
  });
});

// The world's context as sized: its defaults, at the pixel ratio with
// smoothing off. The recording's state goes back to it after the canvases
// were sized and at each frame's start.
onCanvasFit(resetRecState);
function resetRecState() {
  recDepth = 0;
  undoLength = 0;
  undoValue.length = 0;
  copyInto(recState, STATE_START);
  if (AT_SMOOTHING !== undefined) recState[AT_SMOOTHING] = false;
  setMatrix(dpr, 0, 0, dpr, 0, 0);
  if (recDash.length) recDash = [];
  recDashKey = '';
  if (recClips.length) recClips = [];
  shadowStale = true;
}
