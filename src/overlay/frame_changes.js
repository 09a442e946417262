'use strict';
// What a frame changed, and the world canvas brought up to date. A frame is
// recorded (draw_record.js), not drawn; its layers are compared with those
// of the frame cv shows (frameChanges, with draw_compare.js). A layer that
// draws as it did, from the same state, puts the same pixels where it did;
// one that changed, came or went tells where the picture may differ: its
// boxes now and then. Only those boxes of cv are drawn again (repaintWorld):
// the frame is replayed (draw_replay.js: every layer, in order, but what
// lies outside them) on a canvas of its own and the boxes copied from it,
// so cv holds exactly the picture a full clear and a full redraw would
// give, and a frame whose picture did not change leaves cv alone.

// The layers and draw list of the frame cv shows, kept from the recorder
// (keepRecording) until another frame is shown; none while cv is blank
// (just sized): it takes the next frame whole.
const shownLayers = [];
const shownList = [];
// Set when what cv shows may no longer be what its layers say (the fonts
// text is drawn with arrived): every layer of the next frame is replayed.
let shownStale = false;

onCanvasFit(() => {
  releaseKept(shownList, shownLayers);
});
if (document.fonts && typeof document.fonts.addEventListener === 'function') {
  document.fonts.addEventListener('loadingdone', () => { shownStale = true; });
}

// The device-pixel boxes where this frame's picture may differ from the
// one cv shows: the boxes, now and then, of every layer that changed, came
// or went.
const shownByKey = new Map();
function changedBoxes(layers) {
  const before = shownByKey;
  before.clear();
  for (const p of shownLayers) before.set(p.key, p);
  const out = [];
  for (const c of layers) {
    const p = before.get(c.key);
    before.delete(c.key);
    if (p && !shownStale && sameLayer(c, drawList, p, shownList)) continue;
    for (const b of c.boxes) mergeBox(out, b);
    if (p) for (const b of p.boxes) mergeBox(out, b);
  }
  for (const p of before.values()) for (const b of p.boxes) mergeBox(out, b);
  before.clear();
  return out;
}

// The canvas the frame is replayed on, of cv's size: the boxes that changed
// are copied from it to cv, which so never holds a part-drawn picture.
let replayCv = null;
function replayCanvas() {
  if (!replayCv) replayCv = document.createElement('canvas');
  if (replayCv.width !== cv.width || replayCv.height !== cv.height) {
    replayCv.width = cv.width;
    replayCv.height = cv.height;
  }
  return replayCv;
}

// Whole device pixels of `boxes` inside the canvas.
function onCanvas(boxes) {
  const out = [];
  for (const b of boxes) {
    const x0 = Math.max(0, Math.floor(b[0]));
    const y0 = Math.max(0, Math.floor(b[1]));
    const x1 = Math.min(cv.width, Math.ceil(b[2]));
    const y1 = Math.min(cv.height, Math.ceil(b[3]));
    if (x1 > x0 && y1 > y0) out.push([x0, y0, x1, y1]);
  }
  return out;
}

// Ends the frame's recording and compares it with the frame cv shows.
// Answers { drawn (device-px boxes where the frame draws), changed (where
// its picture differs from what cv shows, or null: nowhere) }, or null when
// no frame was recorded. cv is left as it is until repaintWorld.
function frameChanges() {
  const layers = recordEnd();
  if (!layers) return null;
  const drawn = [];
  for (const c of layers) for (const b of c.boxes) mergeBox(drawn, b);
  const changed = changedBoxes(layers);
  return { drawn, changed: changed.length ? changed : null };
}

// Brings cv up to the frame frameChanges compared last: replayed inside
// `changed` (its answer), and from then on the frame cv shows. A frame left
// out (the islands hold it for the next) is never repainted: the next one
// is compared with what cv shows, so its changes cover both.
function repaintWorld(changed) {
  if (changed) {
    const boxes = onCanvas(changed);
    const scratch = replayCanvas();
    replayDrawList(scratch.getContext('2d'), boxes);
    cvCtx.save();
    cvCtx.setTransform(1, 0, 0, 1, 0, 0);
    cvCtx.globalAlpha = 1;
    cvCtx.globalCompositeOperation = 'source-over';
    for (const [x0, y0, x1, y1] of boxes) {
      cvCtx.clearRect(x0, y0, x1 - x0, y1 - y0);
      cvCtx.drawImage(scratch, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    }
    cvCtx.restore();
  }
  keepRecording(shownList, shownLayers);
  shownStale = false;
}
