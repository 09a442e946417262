'use strict';
// Small helpers every companion behaviour uses: dice, particles, faces and
// looks, hops, the rest states, personality factors, walking bounds, and
// what the companions read of the pet.

// A random side, -1 or +1 (uniform draws are play/acts_fx.js's uRange and uPm).
const moraSide = () => (Math.random() < 0.5 ? -1 : 1);
// The side of x as seen from `from`, +1 when level.
const sideOf = (x, from) => (x < from ? -1 : 1);

function moraFx(x, y, vx, vy, life, c, spr) {
  const p = { x, y, vx, vy, life, c };
  if (spr) p.spr = spr;
  fx.push(p);
}

function moraFace(p, id, ms, now) {
  p.faceId = id;
  p.faceT = now + ms;
}

const faceRunning = (p, now) => now < (p.faceT || 0);

function moraLook(p, dir, ms, now) {
  p.lookDir = dir;
  p.lookUntil = now + ms;
}

// Looks toward x (right when level).
const moraLookAt = (p, x, ms, now) => moraLook(p, x < p.x ? -1 : 1, ms, now);

// Airborne with the given velocities; a hop is seen (and copied) by the others.
function moraHop(p, vy, vx, now) {
  p.fly = true;
  p.vy = vy;
  p.vx = vx;
  p.hopT = now;
}

const moraResting = (p, now) => now < (p.restUntil || 0);
const moraHidden = (p, now) => now < (p.hideUntil || 0);
const moraNapping = (p, now) => moraResting(p, now) || moraHidden(p, now);
const moraParked = (p, now) => now < (p.settleUntil || 0);
const moraChatting = (p, now) => now < (p.chatUntil || 0);
const moraOnLine = (p, now) => !!p.web && now < p.web;

// A personality factor of the companion's species (1 when absent).
function moraPsy(p, name) {
  const v = psychOf(SPECIES[p.sp])[name];
  return Number.isFinite(v) ? v : 1;
}

// A shy personality walks away from things.
const moraFlees = (p) => psychOf(SPECIES[p.sp]).flee === true;

// How high the species hops (its timing profile's hop factor).
const moraHopF = (p) => animProf(p.sp).hop;

const NO_LEG = Object.freeze({});
// The legendary quirk flags of a species record ({} for most).
const legOf = (sp) => (sp && typeof sp.id === 'string' && hasOwn(LEG, sp.id) ? LEG[sp.id] : NO_LEG);

// Walking bounds on its platform: [lo, hi]; both the centre on a platform
// narrower than the body.
function moraBounds(p) {
  const q = p.plat;
  if (!q) return [moraEdge(p), winW - moraEdge(p)];
  const e = moraEdge(p);
  const lo = q.x + e;
  const hi = q.x + q.w - e;
  return hi < lo ? [q.x + q.w / 2, q.x + q.w / 2] : [lo, hi];
}

function moraClampWalk(p, x) {
  const [lo, hi] = moraBounds(p);
  return clampTo(x, lo, hi);
}

// Sets a walk to x (clamped to its bounds) carrying errand goal (or none).
function moraWalkTo(p, x, goal = null) {
  p.walkT = moraClampWalk(p, x);
  p.propGoal = goal;
}

// A walk of a companion ends within this many px of its target.
const MORA_ARRIVE = 6;

// The pet stands on something (not held, flying, climbing or dangling).
const petStanding = () => !petHome && !held && !flying && !climbing && !webbing;

// The pet dozes: on the desktop, not held or airborne, asleep or napping on
// the cushion.
const petDozing = (now) => !petHome && !held && !flying && (state === 'sleeping' || now < cushionNap);

// The pet performs: a signature act, a pull reveal or the results sheet.
const petPerforming = () => sigT0 !== 0 || revealOpen();

const inMoras = (q) => !!q && moras.includes(q);
