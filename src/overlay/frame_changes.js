'use strict';
// What a frame changed, and the world canvas brought up to date. A frame is
// recorded (draw_record.js), not drawn; its layers are compared with those
// of the frame cv shows. A layer that draws as it did, from the same state,
// puts the same pixels where it did; one that changed, came or went tells
// where the picture may differ: its boxes now and then. Only there is the
// frame replayed on cv (every layer, in order, inside those boxes), so cv
// holds exactly the picture a full clear and a full redraw would give, and
// a frame whose picture did not change leaves cv alone.

// The layers and draw list of the frame cv shows; null: cv is blank (just
// sized) and takes the next frame whole.
let shownLayers = null;
let shownList = [];
// Set when what cv shows may no longer be what its layers say (the fonts
// text is drawn with arrived): every layer of the next frame is replayed.
let shownStale = false;

onCanvasFit(() => {
  shownLayers = null;
  shownList = [];
});
if (document.fonts && typeof document.fonts.addEventListener === 'function') {
  document.fonts.addEventListener('loadingdone', () => { shownStale = true; });
}

// The device-pixel boxes where this frame's picture may differ from the
// one cv shows: the boxes, now and then, of every layer that changed, came
// or went.
function changedBoxes(layers) {
  const before = new Map((shownLayers || []).map((c) => [c.key, c]));
  const out = [];
  for (const c of layers) {
    const p = before.get(c.key);
    before.delete(c.key);
    if (p && !shownStale && sameLayer(c, drawList, p, shownList)) continue;
    for (const b of c.boxes) mergeBox(out, b);
    if (p) for (const b of p.boxes) mergeBox(out, b);
  }
  for (const p of before.values()) for (const b of p.boxes) mergeBox(out, b);
  return out;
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

// Ends the frame's recording and brings cv up to date. Answers { drawn
// (device-px boxes where cv holds drawing), changed (where its pixels
// changed, or null: nowhere) }, or null when no frame was recorded.
function frameChanges() {
  const layers = recordEnd();
  if (!layers) return null;
  const drawn = [];
  for (const c of layers) for (const b of c.boxes) mergeBox(drawn, b);
  const changed = changedBoxes(layers);
  for (const box of onCanvas(changed)) replayDrawList(cvCtx, box);
  shownLayers = layers;
  shownList = drawList.slice();
  shownStale = false;
  return { drawn, changed: changed.length ? changed : null };
}
