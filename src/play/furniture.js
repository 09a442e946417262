'use strict';
// Furniture: the eight pieces (each a record {x, y, plat} or null), their
// platform clamping, where a new piece goes, putting a dragged piece back,
// taking a piece away, and whether the cushion is taken.

let bowl = null;
let cushion = null;
let box = null;
let plant = null;
let music = null;
let mirror = null;
let mat = null;
let jar = null;

/** @type {string|null} */
let propHeld = null;
// Press point of a furniture hold.
let propGrabX = 0;
let propGrabY = 0;
let propOriginX = 0;
let propOriginY = 0;
// Page-clock start of any hold (read by the stuck-grab repair).
/** @type {number} */
let grabT0 = 0;
let toyboxOpen = false;
// The pet's cushion nap (page clock, and the same instant on the wall clock)
// and its hide in the box (page clock).
/** @type {number} */
let cushionNap = 0;
/** @type {number} */
let cushionNapW = 0;
/** @type {number} */
let boxHide = 0;

// The pieces in their fixed visiting order, with their records.
function propsInOrder() {
  return [['bowl', bowl], ['cushion', cushion], ['box', box], ['plant', plant],
    ['music', music], ['mirror', mirror], ['mat', mat], ['jar', jar]];
}

// The record of a kind, or null (also for an unknown kind).
function propOf(kind) {
  switch (kind) {
    case 'bowl': return bowl;
    case 'cushion': return cushion;
    case 'box': return box;
    case 'plant': return plant;
    case 'music': return music;
    case 'mirror': return mirror;
    case 'mat': return mat;
    case 'jar': return jar;
    default: return null;
  }
}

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

// The stock of a bowl or jar, 0..3; a missing or broken value reads as 2
// everywhere (logic, drawing and the save).
const propFill = (q) => sanitizePropFill(q.fill);

// x clamped onto a platform with an edge margin, or its centre when the
// platform is narrower than two margins.
function clampPlatformX(x, plat, edge) {
  if (plat.w < 2 * edge) return plat.x + plat.w / 2;
  return Math.max(plat.x + edge, Math.min(plat.x + plat.w - edge, x));
}

const propHW = (kind) => (hasOwn(PROP_HW, kind) ? PROP_HW[kind] : 30);

function clampPropX(kind, x, plat) {
  return clampPlatformX(x, plat, propHW(kind));
}

// n particles in `fx` from x ± dx and a height between y0 and y1, with a
// sideways speed of ± vx and a vertical one between vy0 and vy1.
function scatterFx(n, x, dx, y0, y1, vx, vy0, vy1, life, c) {
  for (let i = 0; i < n; i++) {
    fx.push({
      x: x + (2 * Math.random() - 1) * dx, y: y0 + (y1 - y0) * Math.random(),
      vx: (2 * Math.random() - 1) * vx, vy: vy0 + (vy1 - vy0) * Math.random(), life, c,
    });
  }
}

// -1 or 1 at even odds.
const eitherSide = () => (Math.random() < 0.5 ? -1 : 1);

// The platform the pet stands on (its x inside the platform widened by
// 20 px, its feet within 14 px of the top), else the first one, else null.
function petDeck() {
  for (const q of plats) {
    if (petX >= q.x - 20 && petX <= q.x + q.w + 20 && Math.abs(petY - q.y) <= 14) return q;
  }
  return plats[0] || null;
}

// Where a new piece goes: 110 px beside the pet toward the middle of its
// deck, pushed 70 px aside (once per piece, in kind order) from any piece
// standing close on the same deck.
function spawnProp(kind) {
  const deck = petDeck() || { x: 0, y: winH, w: winW };
  const side = petX < deck.x + deck.w / 2 ? 110 : -110;
  let x = clampPropX(kind, petX + side, deck);
  for (const [, q] of propsInOrder()) {
    if (!q || Math.abs(q.y - deck.y) > 10 || Math.abs(q.x - x) > 46) continue;
    x = clampPropX(kind, x < q.x ? q.x - 70 : q.x + 70, deck);
  }
  return { x, y: deck.y, plat: deck };
}

// Puts the dragged piece back where its drag began, re-seated when its
// platform is gone.
function restoreHeldPropOrigin() {
  if (propHeld === null) return;
  const prop = propOf(propHeld);
  if (!prop) return;
  prop.x = propOriginX;
  prop.y = propOriginY;
  if (!plats.includes(prop.plat) && !monPlats.includes(prop.plat)) {
    const live = anchorSupport(prop.x, prop.y);
    prop.plat = live;
    prop.y = live.y;
    prop.x = clampPropX(propHeld, prop.x, live);
    markDirty();
  }
}

// Whether the cushion already has a napper other than companion `except`:
// the pet napping on it, or a companion resting there.
function cushionBusy(except, now) {
  const q = cushion;
  if (!q) return false;
  if (now < cushionNap && Math.abs(petX - q.x) <= 50) return true;
  return moras.some((p) => p !== except && now < (p.restUntil || 0) && Math.abs(p.x - q.x) <= 50);
}

// Takes a piece off the desktop, the one way every path does it (the put-away
// draws its puffs): companions napping or hiding in it or walking to it are
// turned out, and the pet's nap on the cushion or hide in the box ends (a
// hider drops from where the box was).
function removeProp(kind, now = performance.now()) {
  const q = propOf(kind);
  if (!q) return;
  for (const p of moras) {
    const near = Math.abs(p.x - q.x) <= 60 && Math.abs(p.y - q.y) <= 40;
    const resting = kind === 'cushion' && near && now < (p.restUntil || 0);
    const hiding = kind === 'box' && near && now < (p.hideUntil || 0);
    const walking = !!p.propGoal && p.propGoal.kind === kind;
    if (!resting && !hiding && !walking) continue;
    p.restUntil = 0;
    p.hideUntil = 0;
    p.propGoal = null;
    p.walkT = null;
    if (hiding) {
      p.fly = true;
      p.vx = 0;
      p.vy = 0;
    }
    p.faceId = 'shock';
    p.faceT = now + 700;
    popText('!', p.x, p.y - 58, 0.9);
  }
  if (kind === 'cushion') {
    if (now < cushionNap) sitUntil = 0;
    cushionNap = cushionNapW = 0;
  }
  if (kind === 'box') {
    if (now < boxHide) {
      flying = true;
      petVX = 0;
      petVY = 0;
    }
    boxHide = 0;
  }
  setProp(kind, null);
  wakeFrames();
}
