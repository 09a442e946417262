'use strict';
// Companions: the list, the held companion and their hit boxes.

const MAX_MORAS = 3;
const moras = [];
let moraHeld = null;

// Draw scale of a companion: start size until size, level and growth are in.
function moraScale(p) {
  return 1.3 * 0.92;
}

// Placeholder until the companions are in: the companion's half-width in px
// (its shape's widest row at its scale, plus 4), for platform clamping.
function moraEdge(p) {
  const sp = SPECIES[p.sp];
  const rows = sp && hasOwn(SHAPES, sp.shape) ? SHAPES[sp.shape] : HW_ROUND;
  return Math.ceil(Math.max(...rows) * moraScale(p)) + 4;
}

function moraRect(p) {
  const scale = moraScale(p);
  const bw = 36 * scale;
  const bh = 26 * scale;
  return [p.x - bw / 2 - 12, p.y - bh - 16, bw + 24, bh + 30];
}

// Ends a companion hold: it resumes falling. True when one was held.
function cancelMoraDrag() {
  if (!moraHeld) return false;
  moraHeld.fly = true;
  moraHeld.vx = 0;
  moraHeld.vy = 0;
  moraHeld = null;
  return true;
}

// Placeholder until the companions are in: none can be summoned yet.
function spawnMora(i) {
  return false;
}

// Hold state of a dragged companion, written by the input handlers: grab
// offset, smoothed drag velocity, last pointer point and time, press point
// and time, and the x of the last stroke reversal (head pats).
let moraDX = 0;
let moraDY = 0;
let moraVX = 0;
let moraVY = 0;
let moraLX = 0;
let moraLY = 0;
let moraLT = 0;
let moraDownX = 0;
let moraDownY = 0;
let moraDownT = 0;
let moraRevX = 0;

// The first companion in list order, not hidden in the box, whose hit box
// holds the point (edges inclusive), else null.
function moraAt(mx, my, now = performance.now()) {
  for (const p of moras) {
    if (now < (p.hideUntil || 0)) continue;
    const [x, y, w, h] = moraRect(p);
    if (mx >= x && mx <= x + w && my >= y && my <= y + h) return p;
  }
  return null;
}

// Placeholder until the companions are in: takes a companion out of the
// list. True when it was there.
function removeMora(p) {
  const i = moras.indexOf(p);
  if (i < 0) return false;
  moras.splice(i, 1);
  if (moraHeld === p) moraHeld = null;
  return true;
}

// Placeholder until the companions are in: the companion leaves for home.
function sendMoraHome(p) {
  if (removeMora(p)) dirty = true;
}

// Placeholder until the companions are in: each companion updated, then
// drawn (after the furniture and the egg, before the main pet).
function moraPass(now, dt) {}
