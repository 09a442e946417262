'use strict';
// The frame's drawing, recorded. Everything the page draws on the world goes
// through `ctx`, which draws nothing itself: each call and state change goes
// into the frame's draw list, in order, with the device-pixel box each call
// that puts pixels can touch (transform, line width and shadow included).
// The frame is cut into named layers (recordLayer: the world's passes, the
// HUD, each panel and its parts), each with the state it starts from, so
// frame_changes.js can tell which layers draw as they did in the frame the
// world canvas shows and replay the list on it only where the picture
// changed (replayDrawList). The state of the context lives here, in plain
// values, so recording costs no call into the canvas.
//
// Parts: the context state and its stack; the draw list and its layers;
// boxes; the `ctx` object (transforms, paths, pixels, styles and images);
// how two recordings compare; the replay.

// --- The context state, as set through ctx ---------------------------------

// Each state value as the canvas starts with it; a value set through ctx is
// kept as given, except numbers the canvas would refuse.
const STATE_START = Object.freeze(Object.fromEntries(CTX_STATE.map((n) => [n, cvCtx[n]])));
let recState = { ...STATE_START };
// The transform [a, b, c, d, e, f], the line dash, and the clips in force (a
// key for each: the path it clipped to, with the transforms it was built in).
let recM = [1, 0, 0, 1, 0, 0];
let recDash = [];
let recClips = [];
const recStack = [];
// Numbers the canvas ignores when set (non-finite, or outside these bounds).
const STATE_NUMBER_OK = {
  globalAlpha: (v) => v >= 0 && v <= 1,
  lineWidth: (v) => v > 0,
  miterLimit: (v) => v > 0,
  shadowBlur: (v) => v >= 0,
};
// Compositing that changes pixels outside what is drawn (within the clip).
const WIDE_COMPOSITES = new Set(['copy', 'source-in', 'source-out', 'destination-in', 'destination-atop']);

// The state a layer starts from, as one flat array.
function stateSnapshot() {
  const out = CTX_STATE.map((n) => recState[n]);
  out.push(recM[0], recM[1], recM[2], recM[3], recM[4], recM[5], recDash.join(','), recStack.length);
  for (const c of recClips) out.push(c.key);
  return out;
}

// Back to the bottom of the stack (a frame that threw inside a save leaves
// it deeper): every frame starts with nothing saved and no clip.
function unwindState() {
  while (recStack.length) popState();
}

function popState() {
  const s = recStack.pop();
  recState = s.state;
  recM = s.m;
  recDash = s.dash;
  recClips = s.clips;
  shadowStale = true;
}

// --- The draw list and its layers -------------------------------------------

// The frame's draw list: [name, ...args] for a call, ['set', name, value] for
// a state change. An entry that puts pixels carries `box`, its device-pixel
// box [x0, y0, x1, y1], and `m`, the transform it is drawn in (as does a
// call that adds to a path; what is drawn on whole device pixels carries
// `dev` too, see pixel_snap.js); one whose object argument is compared by
// something other than identity carries `k` (a canvas drawn from: how
// often it was drawn into, with its size in `kw`, `kh`; a gradient: its
// stops) and `g` when the object itself is not compared.
const drawList = [];
// The layers of this frame so far: { key, start, end (their part of the
// list), state (stateSnapshot at the start), boxes (drawn, merged), volatile
// (holds something a recording can't sum up: image data, a path object, a
// gradient changed after use; such a layer always counts as changed) }.
let drawLayers = [];
let layerOpen = null;
let recording = false;
// The state the frame started from, to replay it.
let frameStartState = null;
let frameStartM = null;
let frameStartDash = null;

// Starts the frame's recording: an empty list, the layer 'world' open.
function recordStart() {
  unwindState();
  drawList.length = 0;
  drawLayers = [];
  frameStartState = { ...recState };
  frameStartM = recM.slice();
  frameStartDash = recDash.slice();
  recording = true;
  openLayer('world');
  // Every frame begins with an empty path (the replay starts with one too).
  pathBox = null;
  pathStart = 0;
  pathStartM = recM;
}

function openLayer(key) {
  layerOpen = { key, start: drawList.length, end: drawList.length, state: stateSnapshot(), boxes: [], volatile: false };
}

function closeLayer() {
  layerOpen.end = drawList.length;
  drawLayers.push(layerOpen);
  layerOpen = null;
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

// Something the recording can't sum up was drawn: its layer counts as changed.
function markVolatile() {
  if (layerOpen) layerOpen.volatile = true;
}

// --- Boxes ------------------------------------------------------------------

let pathBox = null;
// Where the path since the last beginPath starts in the list, and the
// transform it started in.
let pathStart = 0;
let pathStartM = null;
const LAYER_BOX_MAX = 24;

// Adds a device-pixel box to entry `op` and to its layer, with 2 px to
// spare (the list stays short: past its cap it becomes one box).
function noteBox(op, x0, y0, x1, y1) {
  if (!(x1 > x0 && y1 > y0)) {
    op.box = null;
    return;
  }
  const b = [Math.floor(x0) - 2, Math.floor(y0) - 2, Math.ceil(x1) + 2, Math.ceil(y1) + 2];
  op.box = b;
  // The transform it is drawn in (never changed in place), for its replay
  // and for comparing recordings.
  op.m = recM;
  if (!layerOpen) return;
  const list = layerOpen.boxes;
  mergeBox(list, b);
  if (list.length > LAYER_BOX_MAX) {
    const u = list.reduce(boxUnion);
    list.length = 0;
    list.push(u);
  }
}

const wholeCanvas = (op) => noteBox(op, 0, 0, cv.width, cv.height);

// How far the shadow in force reaches past a drawing, in device pixels.
let shadowReach = 0;
let shadowStale = true;
function shadowGrow() {
  if (shadowStale) {
    const s = recState;
    shadowReach = s.shadowColor !== 'rgba(0, 0, 0, 0)' && (s.shadowBlur || s.shadowOffsetX || s.shadowOffsetY) ?
      2 * s.shadowBlur + Math.abs(s.shadowOffsetX) + Math.abs(s.shadowOffsetY) : 0;
    shadowStale = false;
  }
  return shadowReach;
}

const matrixScale = (m) => Math.max(Math.abs(m[0]) + Math.abs(m[2]), Math.abs(m[1]) + Math.abs(m[3]));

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
  if (WIDE_COMPOSITES.has(recState.globalCompositeOperation)) {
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
  const b = [dx - s, dy - s, dx + s, dy + s];
  pathBox = pathBox ? boxUnion(pathBox, b) : b;
}

// A fill or stroke of the path: its box, grown by `pad` user units.
function notePathDrawn(op, pad) {
  if (!pathBox) {
    op.box = null;
    return;
  }
  const [x0, y0, x1, y1] = pathBox;
  if (!(Number.isFinite(x0) && Number.isFinite(y0) && Number.isFinite(x1) && Number.isFinite(y1))) {
    wholeCanvas(op);
    return;
  }
  const grow = pad * matrixScale(recM) + shadowGrow();
  if (WIDE_COMPOSITES.has(recState.globalCompositeOperation)) wholeCanvas(op);
  else noteBox(op, x0 - grow, y0 - grow, x1 + grow, y1 + grow);
}

// A stroke reaches half its width past the path, a miter join up to the
// miter limit times that, a square cap about 1.41 times.
const strokePad = () => (recState.lineWidth / 2) * Math.max(1.5, recState.lineJoin === 'miter' ? recState.miterLimit : 1);

// --- ctx ----------------------------------------------------------------------

// The context every drawing of the world goes through; the panels draw
// through a view of it (panelView). It has the canvas API's calls that the
// page draws with, each recorded, and `fillRects` (not canvas API): many
// rectangles in one call, as the pixel font draws.
const ctx = {};
Object.defineProperty(ctx, 'canvas', { enumerable: true, get: () => cv });

function record(op) {
  drawList.push(op);
  return op;
}

// Transforms. A call with a number that is not finite changes nothing, as
// on a canvas; it is recorded all the same.
const allFinite = (args) => args.every(Number.isFinite);
function multiply(a, b, c, d, e, f) {
  const m = recM;
  recM = [m[0] * a + m[2] * b, m[1] * a + m[3] * b, m[0] * c + m[2] * d, m[1] * c + m[3] * d,
    m[0] * e + m[2] * f + m[4], m[1] * e + m[3] * f + m[5]];
}
ctx.setTransform = function (a, b, c, d, e, f) {
  if (typeof a === 'object' && a !== null) {
    record(['setTransform', a.a, a.b, a.c, a.d, a.e, a.f]);
    if (allFinite([a.a, a.b, a.c, a.d, a.e, a.f])) recM = [a.a, a.b, a.c, a.d, a.e, a.f];
    return;
  }
  record(['setTransform', a, b, c, d, e, f]);
  if (allFinite([a, b, c, d, e, f])) recM = [a, b, c, d, e, f];
};
ctx.resetTransform = function () {
  record(['setTransform', 1, 0, 0, 1, 0, 0]);
  recM = [1, 0, 0, 1, 0, 0];
};
ctx.getTransform = () => ({ a: recM[0], b: recM[1], c: recM[2], d: recM[3], e: recM[4], f: recM[5] });
ctx.transform = function (a, b, c, d, e, f) {
  record(['transform', a, b, c, d, e, f]);
  if (allFinite([a, b, c, d, e, f])) multiply(a, b, c, d, e, f);
};
ctx.translate = function (x, y) {
  record(['translate', x, y]);
  if (allFinite([x, y])) multiply(1, 0, 0, 1, x, y);
};
ctx.scale = function (x, y) {
  record(['scale', x, y]);
  if (allFinite([x, y])) multiply(x, 0, 0, y, 0, 0);
};
ctx.rotate = function (a) {
  record(['rotate', a]);
  if (Number.isFinite(a)) multiply(Math.cos(a), Math.sin(a), -Math.sin(a), Math.cos(a), 0, 0);
};

ctx.save = function () {
  record(['save']);
  recStack.push({ state: { ...recState }, m: recM, dash: recDash, clips: recClips.slice() });
};
ctx.restore = function () {
  record(['restore']);
  if (recStack.length) popState();
};
ctx.setLineDash = function (dash) {
  const list = Array.isArray(dash) ? dash.slice() : [];
  record(['setLineDash', list]);
  if (list.every((v) => Number.isFinite(v) && v >= 0)) recDash = list.length % 2 ? list.concat(list) : list;
};
ctx.getLineDash = () => recDash.slice();

// Paths: only their points are followed, for the box of what fills,
// strokes or clips them.
ctx.beginPath = function () {
  pathStart = drawList.length;
  pathStartM = recM;
  record(['beginPath']);
  pathBox = null;
};
const pathCall = (name, note) => {
  ctx[name] = function (...args) {
    // The transform the point is taken through, for comparing recordings.
    record([name, ...args]).m = recM;
    if (args.some((v) => typeof v === 'object' && v !== null)) markVolatile();
    note(...args);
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
ctx.fill = function (...args) {
  const op = record(['fill', ...args]);
  if (typeof args[0] === 'object' && args[0] !== null) {
    markVolatile();
    wholeCanvas(op);
  } else {
    notePathDrawn(op, 0);
  }
};
ctx.stroke = function (...args) {
  const op = record(['stroke', ...args]);
  if (typeof args[0] === 'object' && args[0] !== null) {
    markVolatile();
    wholeCanvas(op);
  } else {
    notePathDrawn(op, strokePad());
  }
};
ctx.clip = function (...args) {
  record(['clip', ...args]);
  if (typeof args[0] === 'object' && args[0] !== null) markVolatile();
  // The clip's key: the path's calls (with the transforms among them, in
  // the list) and the transform the path started in.
  const ops = drawList.slice(pathStart);
  const key = String(pathStartM) + '|' + ops.map((o) => o.join(',')).join(';');
  recClips = recClips.concat([{ key }]);
};

// What is drawn on whole device pixels (pixel_snap.js) is drawn there with
// no transform.
const IDENTITY = Object.freeze([1, 0, 0, 1, 0, 0]);

// An entry drawn in device pixels: its box there (with the shadow's reach)
// and no transform.
function noteDeviceDrawn(op, [x, y, w, h]) {
  if (WIDE_COMPOSITES.has(recState.globalCompositeOperation)) {
    wholeCanvas(op);
  } else {
    const grow = shadowGrow();
    noteBox(op, x - grow, y - grow, x + w + grow, y + h + grow);
  }
  op.m = IDENTITY;
}

// Pixels.
ctx.fillRect = function (x, y, w, h) {
  const op = record(['fillRect', x, y, w, h]);
  const dev = fillOnPixels(recM, recState.fillStyle, x, y, w, h);
  if (dev) {
    op.dev = dev;
    noteDeviceDrawn(op, dev);
    return;
  }
  noteDrawn(op, Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), 0);
};
ctx.strokeRect = function (x, y, w, h) {
  const op = record(['strokeRect', x, y, w, h]);
  noteDrawn(op, Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), strokePad());
};
// A clear reaches no further than its rectangle, whatever the shadow.
ctx.clearRect = function (x, y, w, h) {
  const op = record(['clearRect', x, y, w, h]);
  const reach = shadowGrow();
  noteDrawn(op, Math.min(x, x + w) + reach, Math.min(y, y + h) + reach, Math.max(x, x + w) - reach,
    Math.max(y, y + h) - reach, 0);
};
// Rectangles x, y, w, h given as quadruples in rects[0..n), filled one after
// the other as fillRect would (the pixel font's squares, merged into few
// rectangles): one entry and one box stand for all of them.
ctx.fillRects = function (rects, n) {
  const list = Array.prototype.slice.call(rects, 0, n);
  const op = record(['fillRects', list, n]);
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < n; i += 4) {
    const x = list[i];
    const y = list[i + 1];
    const w = list[i + 2];
    const h = list[i + 3];
    // A broken number (NaN) carries into the box, which then covers all.
    x0 = Math.min(x0, x, x + w);
    x1 = Math.max(x1, x, x + w);
    y0 = Math.min(y0, y, y + h);
    y1 = Math.max(y1, y, y + h);
  }
  if (n > 0) noteDrawn(op, x0, y0, x1, y1, 0);
  else op.box = null;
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

ctx.drawImage = function (img, ...a) {
  const op = record(['drawImage', img, ...a]);
  keyImage(op, img);
  const { src, dst } = imageRects(img, a);
  const dev = imageOnPixels(recM, recState.imageSmoothingEnabled, src, dst);
  if (dev) {
    op.dev = dev;
    noteDeviceDrawn(op, dev.slice(4));
    return;
  }
  const [x, y, w, h] = dst;
  noteDrawn(op, Math.min(x, x + w), Math.min(y, y + h), Math.max(x, x + w), Math.max(y, y + h), 0);
};

// Text, measured on a canvas of its own with the font in force.
const measureCtx = document.createElement('canvas').getContext('2d');
ctx.measureText = function (text) {
  for (const name of ['font', 'letterSpacing', 'wordSpacing', 'fontKerning', 'fontStretch', 'fontVariantCaps',
    'textRendering', 'direction']) {
    if (name in measureCtx && measureCtx[name] !== recState[name]) measureCtx[name] = recState[name];
  }
  return measureCtx.measureText(String(text));
};
const textCall = (name, pad) => {
  ctx[name] = function (text, x, y, ...rest) {
    const op = record([name, text, x, y, ...rest]);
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
ctx.putImageData = function (img, x, y, ...rest) {
  const op = record(['putImageData', img, x, y, ...rest]);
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
for (const name of CTX_STATE) {
  const style = name === 'fillStyle' || name === 'strokeStyle';
  const shadow = name.startsWith('shadow');
  const numberOk = STATE_NUMBER_OK[name];
  Object.defineProperty(ctx, name, {
    configurable: true, enumerable: true,
    get: () => recState[name],
    set(v) {
      const op = record(['set', name, v]);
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
      recState[name] = v;
      if (shadow) shadowStale = true;
    },
  });
}

// After the canvases were sized, the world's context is back to its
// defaults: so is the recording's state, which then draws at the pixel
// ratio with smoothing off.
onCanvasFit(() => {
  recStack.length = 0;
  recState = { ...STATE_START, imageSmoothingEnabled: false };
  recM = [dpr, 0, 0, dpr, 0, 0];
  recDash = [];
  recClips = [];
  shadowStale = true;
});

// --- How two recordings compare ---------------------------------------------

const sameValue = (x, y) => x === y || (x !== x && y !== y) ||
  (typeof x === 'object' && typeof y === 'object' && x !== null && y !== null && Array.isArray(x) && Array.isArray(y) &&
    sameArray(x, y));

function sameArray(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (!sameValue(a[i], b[i])) return false;
  return true;
}

// Calls that only change the transform: what they do is compared through
// the transform of each entry that draws or builds a path after them, so a
// translation by a fraction of a pixel that moves no drawn pixel (an image
// on whole pixels) changes nothing.
const TRANSFORM_CALLS = new Set(['setTransform', 'transform', 'translate', 'scale', 'rotate']);

function sameEntry(p, q) {
  if (p.length !== q.length || p[0] !== q[0] || p.k !== q.k || p.kw !== q.kw || p.kh !== q.kh) return false;
  if (TRANSFORM_CALLS.has(p[0])) return true;
  if (p.dev || q.dev) return !!(p.dev && q.dev) && (p[0] === 'fillRect' || p[1] === q[1]) && sameArray(p.dev, q.dev);
  if (p.m !== q.m && !(p.m && q.m && sameArray(p.m, q.m))) return false;
  // A gradient style is its stops, whichever object holds them.
  const skip = p.g && q.g ? 2 : -1;
  for (let i = 1; i < p.length; i++) if (i !== skip && !sameValue(p[i], q[i])) return false;
  return true;
}

// Whether a layer of this frame draws as one of an earlier recording did:
// the same state at its start and the same entries.
function sameLayer(c, list, p, shownList) {
  if (c.volatile || p.volatile || c.end - c.start !== p.end - p.start || !sameArray(c.state, p.state)) return false;
  for (let i = 0; i < c.end - c.start; i++) if (!sameEntry(list[c.start + i], shownList[p.start + i])) return false;
  return true;
}

// --- The replay ---------------------------------------------------------------

const boxesMet = (b, boxes) => {
  const out = [];
  for (const o of boxes) if (b[0] < o[2] && o[0] < b[2] && b[1] < o[3] && o[1] < b[3]) out.push(o);
  return out;
};
// Entries that fill or stroke a path: their edges are smoothed otherwise
// when a clip cuts them, so they are replayed whole.
const PATH_PIXELS = new Set(['fill', 'stroke']);

function applyEntry(c, op) {
  const name = op[0];
  if (op.dev) {
    // On whole device pixels, whatever the transform in force.
    const d = op.dev;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    if (name === 'fillRect') c.fillRect(d[0], d[1], d[2], d[3]);
    else c.drawImage(op[1], d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    c.restore();
  } else if (name === 'fillRects') {
    const rects = op[1];
    for (let i = 0; i < op[2]; i += 4) c.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
  } else {
    c[name](...op.slice(1));
  }
}

// Replays the frame's list on context c so that inside `boxes` (device-pixel
// boxes of whole pixels that do not overlap) it holds what the frame draws:
// they are cleared, then the list is replayed, entries that put pixels
// outside all of them left out. A rectangle or an image that reaches past a
// box it meets is drawn clipped to each such box (exactly the pixels it
// draws unclipped); a path's fill or stroke is drawn whole, so it reaches
// outside the boxes: c is a canvas to copy the boxes from. c's own state is
// as before afterwards.
function replayDrawList(c, boxes) {
  const clips = boxes.map(([x0, y0, x1, y1]) => {
    const p = new Path2D();
    p.rect(x0, y0, x1 - x0, y1 - y0);
    return p;
  });
  c.save();
  c.setTransform(1, 0, 0, 1, 0, 0);
  for (const [x0, y0, x1, y1] of boxes) c.clearRect(x0, y0, x1 - x0, y1 - y0);
  for (const name of CTX_STATE) if (frameStartState[name] !== STATE_START[name]) c[name] = frameStartState[name];
  c.setTransform(...frameStartM);
  if (frameStartDash.length) c.setLineDash(frameStartDash);
  c.beginPath();
  let depth = 0;
  for (const op of drawList) {
    const name = op[0];
    if (name === 'set') {
      c[op[1]] = op[2];
      continue;
    }
    const b = op.box;
    if (b === undefined) {
      if (name === 'save') {
        depth++;
      } else if (name === 'restore') {
        // Never below the replay's own save.
        if (depth === 0) continue;
        depth--;
      }
      applyEntry(c, op);
      continue;
    }
    if (b === null) continue;
    const met = boxesMet(b, boxes);
    if (met.length === 0) continue;
    // Wholly inside one box, or a path's fill or stroke: drawn as it is.
    if (PATH_PIXELS.has(name) || (met.length === 1 && boxInside(b, met[0]))) {
      applyEntry(c, op);
      continue;
    }
    for (const o of met) {
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clip(clips[boxes.indexOf(o)]);
      c.setTransform(...op.m);
      applyEntry(c, op);
      c.restore();
    }
  }
  while (depth-- > 0) c.restore();
  c.restore();
}
