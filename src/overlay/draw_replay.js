'use strict';
// The replay: a frame's draw list (draw_record.js) drawn on a real canvas
// context inside a set of boxes, each entry by its kind (draw_entry.js).
// frame_changes.js replays a frame where its picture changed.

// Entries that fill or stroke a path: their edges are smoothed otherwise
// when a clip cuts them, so they are replayed whole.
const PATH_PIXELS = new Set(['fill', 'stroke']);

const boxMeets = (b, o) => b[0] < o[2] && o[0] < b[2] && b[1] < o[3] && o[1] < b[3];

// Calls entry op's canvas method on c with the entry's arguments.
function callEntry(c, op) {
  const name = op[0];
  switch (op.length) {
    case 1: return c[name]();
    case 2: return c[name](op[1]);
    case 3: return c[name](op[1], op[2]);
    case 4: return c[name](op[1], op[2], op[3]);
    case 5: return c[name](op[1], op[2], op[3], op[4]);
    case 6: return c[name](op[1], op[2], op[3], op[4], op[5]);
    case 7: return c[name](op[1], op[2], op[3], op[4], op[5], op[6]);
    case 8: return c[name](op[1], op[2], op[3], op[4], op[5], op[6], op[7]);
    case 9: return c[name](op[1], op[2], op[3], op[4], op[5], op[6], op[7], op[8]);
    case 10: return c[name](op[1], op[2], op[3], op[4], op[5], op[6], op[7], op[8], op[9]);
    default: return c[name](...op.slice(1));
  }
}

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
    callEntry(c, op);
  }
}

// Replays the frame's list on context c so that inside `boxes` (device-pixel
// boxes of whole pixels that do not overlap) it holds what the frame draws:
// they are cleared, then the list is replayed: every state entry, and each
// drawn entry whose box meets one of them. A drawn entry that reaches past
// a box it meets is drawn clipped to each such box (exactly the pixels it
// draws unclipped, a rectangle or an image); a path's fill or stroke is
// drawn whole, so it reaches outside the boxes: c is a canvas to copy the
// boxes from. c's own state is as before afterwards.
function replayDrawList(c, boxes) {
  const clips = boxes.map(([x0, y0, x1, y1]) => {
    const p = new Path2D();
    p.rect(x0, y0, x1 - x0, y1 - y0);
    return p;
  });
  c.save();
  c.setTransform(1, 0, 0, 1, 0, 0);
  for (const [x0, y0, x1, y1] of boxes) c.clearRect(x0, y0, x1 - x0, y1 - y0);
  for (let i = 0; i < CTX_STATE.length; i++) {
    if (frameStartState[i] !== STATE_START[i]) c[CTX_STATE[i]] = frameStartState[i];
  }
  const fm = frameStartM;
  c.setTransform(fm[0], fm[1], fm[2], fm[3], fm[4], fm[5]);
  if (frameStartDash.length) c.setLineDash(frameStartDash);
  c.beginPath();
  let depth = 0;
  for (let i = 0; i < drawList.length; i++) {
    const op = drawList[i];
    const name = op[0];
    if (name === 'set') {
      c[op[1]] = op[2];
      continue;
    }
    if (op.kind === STATE_ENTRY) {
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
    if (op.kind === BLANK_ENTRY) continue;
    const b = op.box;
    let met = 0;
    let first = -1;
    for (let j = 0; j < boxes.length; j++) {
      if (!boxMeets(b, boxes[j])) continue;
      met++;
      if (first < 0) first = j;
    }
    if (met === 0) continue;
    // Wholly inside one box, or a path's fill or stroke: drawn as it is.
    if (PATH_PIXELS.has(name) || (met === 1 && boxInside(b, boxes[first]))) {
      applyEntry(c, op);
      continue;
    }
    const m = op.m;
    for (let j = first; j < boxes.length; j++) {
      if (!boxMeets(b, boxes[j])) continue;
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clip(clips[j]);
      c.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
      applyEntry(c, op);
      c.restore();
    }
  }
  while (depth-- > 0) c.restore();
  c.restore();
}
