'use strict';
// Still pictures of the parked pet kept as the islands' pixels. Parked,
// the scene comes back to pictures it showed before: the menu circle's
// sleeping letters bob through a few places. Once a still picture was
// drawn, the islands' pixels of it are kept under its key, and a frame that
// comes back to it puts them again without drawing anything: no recording,
// no replay and no canvas draw (any draw has the engine schedule a
// rendering update, which costs more than the frame). An island put so no
// longer shows what the world canvas holds, so the next frame that draws
// puts it whole.
//
// Only parked: a pet standing on the desktop goes through more pictures
// (breathing, blinks, looks) over larger islands, and putting those whole
// costs more than the few small changed parts its drawn frames put.
//
// Kept pictures hold for the islands' places they were read at: a new plan
// leaves them all behind, and so do a resize and fonts that arrived. An
// island that shows the same pixels in two kept pictures holds them once.

const STILL_PIXELS_MAX = 24;
const STILL_PIXELS_BYTES = 2 << 20;
// key -> { places, datas (each slot's pixels, whole, or null) }, oldest
// first, and the places of them all (a key of the slots' places).
const stillPixels = new Map();
let stillPlaces = '';
// Per slot, the kept pixels it shows (none: what the world canvas holds),
// and whether the islands show a kept picture (the world canvas then holds
// the one drawn last, which may look the same).
const keptShown = [];
let stillServed = false;

onCanvasFit(stillPixelsClear);
function stillPixelsClear() {
  stillPixels.clear();
  stillPlaces = '';
}

// The places of the islands now, as a key; null when a slot has nothing
// shown where its rectangle is (a put is due that a kept picture may not
// stand for).
function islandPlacesKey() {
  let key = '';
  for (const s of islandSlots) {
    const place = s.rect ? islandPlace(s.rect) : null;
    if (!place) {
      if (s.shown) return null;
      key += '-;';
      continue;
    }
    if (!s.shown) return null;
    key += place.join(',') + ';';
  }
  return key;
}

// The kept picture of `key` for the islands as they are, or null.
function stillPixelsFor(key) {
  if (!islandsOn || presenterFailed || !petHome) return null;
  const kept = stillPixels.get(key);
  if (!kept) return null;
  if (kept.places !== islandPlacesKey()) {
    stillPixelsClear();
    return null;
  }
  return kept;
}

// Puts the kept picture `kept` into the islands that show other pixels;
// answers whether the islands show it.
function putStillPixels(kept) {
  const meta = [];
  const pixels = [];
  kept.datas.forEach((data, k) => {
    if (data === null || keptShown[k] === data) return;
    const place = islandPlace(islandSlots[k].rect);
    meta.push(k, ...place, 0, 0, place[2], place[3]);
    pixels.push(data);
  });
  stillServed = true;
  if (meta.length === 0) return true;
  try {
    presenterFn(new Int32Array(meta), ...pixels);
  } catch (e) {
    if (!presenterFailed) logCrash('PRESENT ' + String((e && e.message) || e).slice(0, 300));
    presenterFailed = true;
    for (const s of islandSlots) s.whole = true;
    stillPixelsClear();
    return false;
  }
  kept.datas.forEach((data, k) => {
    if (data === null || keptShown[k] === data) return;
    const s = islandSlots[k];
    keptShown[k] = data;
    s.shown = islandPlace(s.rect);
    s.whole = true;
  });
  return true;
}

// After a frame's put: every island shows what the world canvas holds.
function islandsShowCanvas() {
  keptShown.length = 0;
  stillServed = false;
}

// After a frame drew the still picture `key`, the world canvas brought up
// to it and the islands put: their pixels are kept. When a picture was kept
// under that key already, they must be the same: answers false when they
// differ (what the key sums up is not all that was drawn).
function keepStillPixels(key) {
  if (!petHome) stillPixelsClear();
  if (!islandsOn || presenterFailed || !petHome) return true;
  const places = islandPlacesKey();
  if (places === null) return true;
  if (places !== stillPlaces) {
    stillPixelsClear();
    stillPlaces = places;
  }
  const kept = stillPixels.get(key);
  const last = kept || lastKept();
  let same = true;
  const datas = islandSlots.map((s, k) => {
    const place = s.rect ? islandPlace(s.rect) : null;
    if (!place) return null;
    const data = cvCtx.getImageData(place[0], place[1], place[2], place[3]).data;
    const before = last ? last.datas[k] : null;
    if (before && samePixels(before, data)) return before;
    if (kept) same = false;
    return data;
  });
  datas.forEach((data, k) => { keptShown[k] = data; });
  if (kept && same) return true;
  stillPixels.delete(key);
  stillPixels.set(key, { places, datas });
  while (stillPixels.size > STILL_PIXELS_MAX || keptBytes() > STILL_PIXELS_BYTES) {
    stillPixels.delete(stillPixels.keys().next().value);
  }
  return same;
}

// The bytes of the pixels kept, each held once.
function keptBytes() {
  const held = new Set();
  let bytes = 0;
  for (const v of stillPixels.values()) {
    for (const d of v.datas) {
      if (d === null || held.has(d)) continue;
      held.add(d);
      bytes += d.length;
    }
  }
  return bytes;
}

// The picture kept last, or null.
function lastKept() {
  let last = null;
  for (const v of stillPixels.values()) last = v;
  return last;
}

function samePixels(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}
