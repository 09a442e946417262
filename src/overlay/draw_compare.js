'use strict';
// Whether two recordings draw alike, layer by layer (draw_record.js records
// them, draw_entry.js gives their entries' shape): what frame_changes.js
// uses to tell which layers of a frame draw as they did in the frame the
// world canvas shows.

const sameValue = (x, y) => x === y || (x !== x && y !== y) ||
  (typeof x === 'object' && typeof y === 'object' && x !== null && y !== null && Array.isArray(x) && Array.isArray(y) &&
    sameArray(x, y));

function sameArray(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (!sameValue(a[i], b[i])) return false;
  return true;
}

// Whether a[0..n) and b[0..n) hold the same numbers.
function sameNumbers(a, b, n) {
  for (let i = 0; i < n; i++) if (!(a[i] === b[i] || (a[i] !== a[i] && b[i] !== b[i]))) return false;
  return true;
}

// Calls that only change the transform: what they do is compared through
// the transform of each entry that draws or builds a path after them, so a
// translation by a fraction of a pixel that moves no drawn pixel (an image
// on whole pixels) changes nothing.
const TRANSFORM_CALLS = new Set(['setTransform', 'transform', 'translate', 'scale', 'rotate']);

// Whether entries p and q (DrawEntry) draw alike: the same call on the same
// arguments in the same transform, or, drawn on whole device pixels, the
// same pixels from the same source.
function sameEntry(p, q) {
  if (p.length !== q.length || p[0] !== q[0] || p.k !== q.k || p.kw !== q.kw || p.kh !== q.kh) return false;
  if (TRANSFORM_CALLS.has(p[0])) return true;
  if (p.dev || q.dev) return !!(p.dev && q.dev) && (p[0] === 'fillRect' || p[1] === q[1]) && sameArray(p.dev, q.dev);
  if (p.m !== q.m && !(p.m && q.m && sameArray(p.m, q.m))) return false;
  if (p[0] === 'fillRects') return p[2] === q[2] && sameNumbers(p[1], q[1], p[2]);
  // A gradient style is its stops, whichever object holds them.
  const skip = p.g && q.g ? 2 : -1;
  for (let i = 1; i < p.length; i++) if (i !== skip && !sameValue(p[i], q[i])) return false;
  return true;
}

// Whether layer c of draw list `list` draws as layer p of an earlier
// recording's `shownList` did: the same state at its start and the same
// entries.
function sameLayer(c, list, p, shownList) {
  if (c.volatile || p.volatile || c.end - c.start !== p.end - p.start || !sameArray(c.state, p.state)) return false;
  for (let i = 0; i < c.end - c.start; i++) if (!sameEntry(list[c.start + i], shownList[p.start + i])) return false;
  return true;
}
