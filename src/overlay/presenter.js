'use strict';
// The calls into the presenter: the function the host's web process
// extension gives the page (glimmoraPresent), which puts rectangles of the
// world canvas's pixels into the island windows. Each frame's changes go in
// one call: a record of nine numbers per island (slot, its place x, y, w,
// h in device px from the window's corner, and the part px, py, pw, ph the
// pixels cover) and the pixels of each part as getImageData gives them.

const presenterFn = typeof window.glimmoraPresent === 'function' ? window.glimmoraPresent : null;
// How many islands there may be: the presenter's slots (its limit, the one place it is set).
const PRESENTER_SLOTS = presenterFn && Number.isInteger(presenterFn.slots) ? Math.max(0, presenterFn.slots) : 0;
let presenterFailed = false;

// A slot's rectangle as its place in device px, clipped to the canvas.
function islandPlace(rect) {
  const x0 = Math.max(0, Math.round(rect[0] * dpr));
  const y0 = Math.max(0, Math.round(rect[1] * dpr));
  const x1 = Math.min(cv.width, Math.round(rect[2] * dpr));
  const y1 = Math.min(cv.height, Math.round(rect[3] * dpr));
  return x1 > x0 && y1 > y0 ? [x0, y0, x1 - x0, y1 - y0] : null;
}

// The part of `place` that `changed` (device-px boxes) covers, as island px
// [px, py, pw, ph], or null.
function changedPart(place, changed) {
  const [x, y, w, h] = place;
  let r = null;
  for (const b of changed) {
    const c = [Math.max(x, Math.floor(b[0])), Math.max(y, Math.floor(b[1])), Math.min(x + w, Math.ceil(b[2])),
      Math.min(y + h, Math.ceil(b[3]))];
    if (!(c[2] > c[0] && c[3] > c[1])) continue;
    r = r ? boxUnion(r, c) : c;
  }
  return r ? [r[0] - x, r[1] - y, r[2] - r[0], r[3] - r[1]] : null;
}

// The pixels read for a put are copied by the presenter before it answers:
// each read's buffer is detached then, so its memory goes back at once
// instead of waiting for a collection. The reads are the frame's largest
// allocations, and their garbage piled up between collections.
function releasePixels(pixels) {
  for (const p of pixels) {
    if (!p || !p.buffer || typeof p.buffer.transfer !== 'function') continue;
    try {
      p.buffer.transfer(0);
    } catch (_) {
      // a buffer that cannot be detached waits for the collection
    }
  }
}

// Puts what changed of each slot: a slot placed anew (or marked whole) is
// put whole, a slot that stays puts the part `changed` covers, a slot with
// no rectangle any more is hidden. Answers the pixels the presenter put.
function putIslands(slots, changed) {
  const meta = [];
  const pixels = [];
  const after = [];
  slots.forEach((s, k) => {
    const place = s.rect ? islandPlace(s.rect) : null;
    if (!place) {
      if (s.shown) {
        meta.push(k, 0, 0, 0, 0, 0, 0, 0, 0);
        pixels.push(null);
        after.push(() => { s.shown = null; });
      }
      return;
    }
    const moved = !s.shown || place.some((v, i) => v !== s.shown[i]);
    const part = moved || s.whole ? [0, 0, place[2], place[3]] : changedPart(place, changed);
    if (!part) return;
    meta.push(k, ...place, ...part);
    pixels.push(cvCtx.getImageData(place[0] + part[0], place[1] + part[1], part[2], part[3]).data);
    after.push(() => {
      s.shown = place;
      s.whole = false;
    });
  });
  if (meta.length === 0) return 0;
  let put = 0;
  try {
    put = presenterFn(new Int32Array(meta), ...pixels);
  } catch (e) {
    // Refused: nothing was drawn; the slots are put whole next time.
    if (!presenterFailed) logCrash('PRESENT ' + String((e && e.message) || e).slice(0, 300));
    presenterFailed = true;
    for (const s of slots) s.whole = true;
    return 0;
  }
  for (const done of after) done();
  releasePixels(pixels);
  return put;
}
