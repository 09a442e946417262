'use strict';
// Furniture: the eight pieces, their platform clamping and the drag state
// that the spine reads.

let bowl = null;
let cushion = null;
let box = null;
let plant = null;
let music = null;
let mirror = null;
let mat = null;
let jar = null;

// Half-width by kind: the platform-clamp margin and the grab radius.
const PROP_HW = { bowl: 30, cushion: 34, box: 36, plant: 28, music: 30, mirror: 26, mat: 32, jar: 24 };

let propHeld = null;
let propOriginX = 0;
let propOriginY = 0;
// Page-clock start of any hold (read by the stuck-grab repair).
let grabT0 = 0;
let toyboxOpen = false;
let cushionNap = 0;
let cushionNapW = 0;
let boxHide = 0;

// The pieces in their fixed visiting order, with their records.
function propsInOrder() {
  return [['bowl', bowl], ['cushion', cushion], ['box', box], ['plant', plant],
    ['music', music], ['mirror', mirror], ['mat', mat], ['jar', jar]];
}

// x clamped onto a platform with an edge margin, or its centre when the
// platform is narrower than two margins.
function clampPlatformX(x, plat, edge) {
  if (plat.w < 2 * edge) return plat.x + plat.w / 2;
  return Math.max(plat.x + edge, Math.min(plat.x + plat.w - edge, x));
}

function clampPropX(kind, x, plat) {
  const hw = hasOwn(PROP_HW, kind) ? PROP_HW[kind] : 30;
  return clampPlatformX(x, plat, hw);
}

// Puts the dragged piece back where its drag began, re-seated when its
// platform is gone.
function restoreHeldPropOrigin() {
  if (propHeld === null) return;
  const entry = propsInOrder().find(([kind]) => kind === propHeld);
  const prop = entry && entry[1];
  if (!prop) return;
  prop.x = propOriginX;
  prop.y = propOriginY;
  if (!plats.includes(prop.plat) && !monPlats.includes(prop.plat)) {
    const live = anchorSupport(prop.x, prop.y);
    prop.plat = live;
    prop.y = live.y;
    prop.x = clampPropX(propHeld, prop.x, live);
    dirty = true;
  }
}

// Placeholder until the bowl is in: the steam over a filled bowl.
function bowlSteam(now, dt) {}
