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
// Press point of a furniture hold.
let propGrabX = 0;
let propGrabY = 0;
let propOriginX = 0;
let propOriginY = 0;
// Page-clock start of any hold (read by the stuck-grab repair).
let grabT0 = 0;
let toyboxOpen = false;
let cushionNap = 0;
// Placeholder until the furniture is in: page-clock time until which the
// bounce mat over-inflates.
let matPoof = 0;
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

// Page-clock cool-downs of the pet's visits, one per piece.
let bowlCd = 0;
let cushionCd = 0;
let boxCd = 0;
let plantCd = 0;
let musicCd = 0;
let mirrorCd = 0;
let matCd = 0;
let jarCd = 0;

// Stores a piece record (or null) in its kind's global.
function setProp(kind, q) {
  switch (kind) {
    case 'bowl': bowl = q; break;
    case 'cushion': cushion = q; break;
    case 'box': box = q; break;
    case 'plant': plant = q; break;
    case 'music': music = q; break;
    case 'mirror': mirror = q; break;
    case 'mat': mat = q; break;
    case 'jar': jar = q; break;
    default: break;
  }
}

// Placeholder until the furniture is in: a new piece goes on the floor
// under the pet.
function spawnProp(kind) {
  const plat = monitorPlatformAt(petX);
  return { x: clampPropX(kind, petX, plat), y: plat.y, plat };
}

// Placeholder until the furniture is in: takes a piece off the desktop.
function removeProp(kind) {
  setProp(kind, null);
}

// Placeholder until the furniture is in: the tap action on piece q.
function propTap(kind, q) {}

// Placeholder until the furniture is in: the pet's arrival ritual at the
// end of an errand walk g = {kind, tx}.
function propArrive(g, now) {}

// Placeholder until the furniture is in: whether the cushion has a napper
// other than companion `except`.
function cushionBusy(except, now) {
  return false;
}

// Placeholder until the furniture is in: drawing of the pieces (before the
// egg and the companions).
function drawProps(now) {}
