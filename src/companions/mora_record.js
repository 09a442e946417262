'use strict';
// Companions: the list and its limit, the record a summon creates, removal
// that cuts every tie the others had to the leaver, sending one home, and
// the size, edge and hit box of a companion.

const MAX_MORAS = 3;
const moras = [];
let moraHeld = null;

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

// No companion may play-bump the pet before this page-clock time (one
// cool-down shared by all of them).
let mainPlayCd = 0;
// The calm flag of this frame: the user is typing in an editor or moved the
// pointer lately, so the companions leave out their loud beats.
let moraQuiet = false;
const QUIET_AFTER_MOVE_MS = 15000;

// Where the first, second and third companion appear beside the pet.
const SPAWN_OFFSETS = [110, -110, 170];

// Summons a companion of species index i; false when the list is full (or
// there is no such species).
function spawnMora(i) {
  if (moras.length >= MAX_MORAS || !Number.isInteger(i) || !SPECIES[i]) return false;
  const now = performance.now();
  moras.push({
    sp: i, x: clampTo(petX + SPAWN_OFFSETS[moras.length], 50, winW - 50), y: petY - 70, vx: 0, vy: 0, fly: true,
    plat: null, walkT: null, nextT: now + 1200, squash: 0, squashV: 0, lookDir: 1, lookUntil: 0, faceT: 0,
    faceId: null, playCd: 0, ph: Math.random() * 5, web: 0, webA: 0, webAV: 0, stackOn: null, stackT: 0,
    stackCd: 0, stackRise: 0, hopT: 0, sigT: 0, sigId: null, sigDid: 0, tag: null, carry: null, settleUntil: 0,
    sitMate: null, settleCd: 0, hovT: 0, hovCd: 0, copyCd: 0, watched: false,
  });
  return true;
}

// Takes companion p off the desktop. Whoever chatted with it, followed it,
// played tag with it, sat with it, carried it or went to nap beside it lets
// go. False when p is not out.
function removeMora(p) {
  const i = moras.indexOf(p);
  if (i < 0) return false;
  moras.splice(i, 1);
  if (moraHeld === p) {
    moraHeld = null;
    inputEl.style.cursor = 'default';
    invokeQuiet('set_dragging', { on: false });
  }
  cutMoraTies(p, true, performance.now());
  return true;
}

// The other companions let go of p: one stacked on it drops (and, when p
// is only picked up, stacks on nothing for 8 s), one following or tagging
// it stops. When p leaves the desktop (`gone`) their chats with it, seats
// beside it and walks to share its furniture end too.
function cutMoraTies(p, gone, now) {
  for (const q of moras) {
    if (q === p) continue;
    if (q.stackOn === p) {
      q.stackOn = null;
      if (!gone) q.stackCd = now + 8000;
      q.fly = true;
      q.vy = 60;
    }
    if (q.follow === p) q.follow = null;
    if (q.tag && q.tag.on === p) q.tag = null;
    if (!gone) continue;
    if (q.chatMate === p) {
      q.chatMate = null;
      q.chatUntil = 0;
    }
    if (q.sitMate === p) q.sitMate = null;
    if (q.propGoal && q.propGoal.mate === p) {
      q.propGoal = null;
      q.walkT = null;
    }
  }
}

// The companion leaves for its ranch room in a puff; the pet close by is
// sad to see it go. Its species stays owned.
function sendMoraHome(p) {
  if (!moras.includes(p)) return;
  for (let k = 0; k < 12; k++) {
    moraFx(p.x + uPm(17), p.y - uRange(8, 52), uPm(40), -uRange(10, 80), 0.8, '#e8e0c8');
  }
  popText('BYE!', p.x, p.y - 72, 1.4);
  removeMora(p);
  if (Math.abs(p.x - petX) <= 400) cryUntil = performance.now() + 1100;
  sfx.drop();
  markDirty();
}

// Largest half-width of each body shape, in grid pixels.
const SHAPE_HALF = new Map();
function shapeHalf(shape) {
  const key = hasOwn(SHAPES, shape) ? shape : 'round';
  let m = SHAPE_HALF.get(key);
  if (m === undefined) {
    m = Math.max(...(hasOwn(SHAPES, shape) ? SHAPES[shape] : HW_ROUND));
    SHAPE_HALF.set(key, m);
  }
  return m;
}

// Draw scale: level and the size setting grow it; a grown companion is 92 %
// of a pet of the same level, a baby hybrid 55 %.
function moraScale(p) {
  const sp = SPECIES[p.sp];
  return (1.3 + 0.4 * level) * sizeMul * (isBaby(sp) ? 0.55 : 0.92);
}

// Half-width in px, for platform clamping and wall bounces.
function moraEdge(p) {
  const sp = SPECIES[p.sp];
  return Math.ceil(shapeHalf(sp && sp.shape) * moraScale(p)) + 4;
}

function moraRect(p) {
  const scale = moraScale(p);
  const bw = SW * scale;
  const bh = SH * scale;
  return [p.x - bw / 2 - 12, p.y - bh - 16, bw + 24, bh + 30];
}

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

// Ends a companion hold: it resumes falling. True when one was held.
function cancelMoraDrag() {
  if (!moraHeld) return false;
  moraHeld.fly = true;
  moraHeld.vx = 0;
  moraHeld.vy = 0;
  moraHeld = null;
  return true;
}
