'use strict';
// One entry of a frame's draw list: the shape recording (draw_record.js),
// comparing (draw_compare.js) and replaying (draw_replay.js) agree on, and
// the pool entries come from. A frame's entries go back to the pool once no
// one holds them (a frame never shown, or the one cv showed before), so
// once the pool has grown to the frames drawn, recording a frame makes no
// entry, box or layer anew.

// What an entry's box says (its `kind`):
// - STATE_ENTRY: a call that changes the state or builds a path (save, a
//   transform, a style set, moveTo, clip, ...); it has no box and is
//   replayed always.
// - BLANK_ENTRY: a call that puts pixels but draws nothing (an empty
//   rectangle, a fill with no path); no box, never replayed.
// - DRAWN_ENTRY: a call that puts pixels inside `box`; replayed where the
//   box meets a changed one.
const STATE_ENTRY = 0;
const BLANK_ENTRY = 1;
const DRAWN_ENTRY = 2;

/**
 * An entry: the call as an array, [name, ...args] (['set', name, value] for
 * a state change), with these fields.
 * @typedef {Array<any> & {
 *   kind: number,
 *   box: number[] | null,
 *   m: number[] | null,
 *   dev: number[] | null,
 *   k: any,
 *   kw: number | undefined,
 *   kh: number | undefined,
 *   g: boolean,
 *   ownBox: number[], ownM: number[], ownRect: number[], ownImage: number[], ownRects: number[],
 * }} DrawEntry
 * - kind: STATE_ENTRY, BLANK_ENTRY or DRAWN_ENTRY.
 * - box: a drawn entry's device-pixel box [x0, y0, x1, y1] (with the line
 *   width and the shadow), else null.
 * - m: the transform [a, b, c, d, e, f] a drawn entry is drawn in, or a
 *   path call's point is taken through; null for the others.
 * - dev: what a fillRect or drawImage puts on whole device pixels
 *   (pixel_snap.js), drawn with no transform: [x, y, w, h] of a fillRect,
 *   [sx, sy, sw, sh, x, y, w, h] of a drawImage; else null.
 * - k, kw, kh: what stands for the object argument in a comparison, when
 *   it is compared by something other than identity: a canvas drawn from
 *   (how often it was drawn into, its size), a picture element (its
 *   state), a gradient (its stops).
 * - g: the object argument itself (a gradient) is not compared, k is.
 * The arrays in box, m and dev belong to the entry (ownBox, ownM,
 * ownRect, ownImage) and are written again when it is taken anew, as is
 * ownRects: a fillRects entry, ['fillRects', rects, n], has its n numbers
 * in ownRects[0..n), which may be longer.
 */

// Entries free to be taken, by their number of arguments (an entry keeps
// its length for good, so taking one never resizes it). An unusually long
// frame leaves no more than SPARE_ENTRIES_MAX of each length behind.
const SPARE_ARGS_MAX = 9;
const spareEntries = Array.from({ length: SPARE_ARGS_MAX + 1 }, () => []);
const SPARE_ENTRIES_MAX = 4096;

// The fields of a fresh entry: a state call with no box, transform or key.
/** @param {DrawEntry} e */
function clearEntryFields(e) {
  e.kind = STATE_ENTRY;
  e.box = null;
  e.m = null;
  e.dev = null;
  e.k = undefined;
  e.kw = undefined;
  e.kh = undefined;
  e.g = false;
}

/** @returns {DrawEntry} */
function newEntry(n) {
  const e = /** @type {DrawEntry} */ (/** @type {any} */ ([]));
  for (let i = 0; i <= n; i++) e.push(null);
  clearEntryFields(e);
  e.ownBox = [0, 0, 0, 0];
  e.ownM = [1, 0, 0, 1, 0, 0];
  e.ownRect = [0, 0, 0, 0];
  e.ownImage = [0, 0, 0, 0, 0, 0, 0, 0];
  e.ownRects = [];
  return e;
}

// An entry for the call `name` with its first n arguments (n up to
// SPARE_ARGS_MAX): from the pool, its fields as a fresh entry's.
function takeEntry(name, n, a0, a1, a2, a3, a4, a5, a6, a7, a8) {
  if (n > SPARE_ARGS_MAX) n = SPARE_ARGS_MAX;
  const spare = spareEntries[n];
  const e = spare.length ? spare.pop() : newEntry(n);
  clearEntryFields(e);
  e[0] = name;
  if (n > 0) e[1] = a0;
  if (n > 1) e[2] = a1;
  if (n > 2) e[3] = a2;
  if (n > 3) e[4] = a3;
  if (n > 4) e[5] = a4;
  if (n > 5) e[6] = a5;
  if (n > 6) e[7] = a6;
  if (n > 7) e[8] = a7;
  if (n > 8) e[9] = a8;
  return e;
}

// The transform m, as the one entry e is drawn in.
function entryTransform(e, m) {
  const o = e.ownM;
  o[0] = m[0];
  o[1] = m[1];
  o[2] = m[2];
  o[3] = m[3];
  o[4] = m[4];
  o[5] = m[5];
  e.m = o;
}

// Gives the entries of `list` back to the pool and empties it. What they
// drew with (a canvas, a pattern or gradient, a path) is let go: such an
// object is always their first or second argument.
function releaseEntries(list) {
  for (let i = 0; i < list.length; i++) {
    const e = list[i];
    const spare = spareEntries[e.length - 1];
    if (spare.length >= SPARE_ENTRIES_MAX) continue;
    if (e.length > 1 && typeof e[1] === 'object' && e[1] !== e.ownRects) e[1] = null;
    if (e.length > 2 && typeof e[2] === 'object') e[2] = null;
    e.k = undefined;
    spare.push(e);
  }
  list.length = 0;
}
