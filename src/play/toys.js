'use strict';
// The loose play things: the ball and the daily egg (records, or null when
// absent), the selected treat kind, and thrown treats: their flight with the
// dinner bell, the landing that calls the companions, staleness and the
// gravity trait's pull. The ball's physics are in toys_ball.js, the egg's
// day in toys_egg.js.

let ball = null;
/** @type {boolean} */
let ballHeld = false;
let egg = null;

// Selected treat (index into TREATS) and the local day of the last daily egg.
let treatKind = 0;
let lastEgg = '';

// Hold state of the ball, written by the input handlers: grab offset, last
// pointer point and time, smoothed drag velocity.
let ballDX = 0;
let ballDY = 0;
let ballLX = 0;
let ballLY = 0;
let ballLT = 0;
let ballVX = 0;
let ballVY = 0;

const TOY_GRAVITY = 1400;
const BALL_R = 9;
const TREAT_STALE_MS = 10000;

// A new ball: 70 px from the pet toward the middle of the window, high up,
// at rest, so it falls onto whatever lies below.
function newBall() {
  const x = clampTo(petX < winW / 2 ? petX + 70 : petX - 70, 30, winW - 30);
  return { x, y: 60, vx: 0, vy: 0, r: BALL_R, rot: 0 };
}

// The highest platform a fall from prevY to y crosses at x (strictly inside
// its span, its top between prevY - 2 and y + 4), or null.
function crossedPlatform(x, prevY, y) {
  let best = null;
  for (const q of plats) {
    if (!(x > q.x && x < q.x + q.w) || q.y < prevY - 2 || q.y > y + 4) continue;
    if (!best || q.y < best.y) best = q;
  }
  return best;
}

// A treat lands at (x, y): the pet notices, and every companion free to
// move drops what it was doing to decide again on the next frame.
function landTreat(x, y, kind, now) {
  treat = { x, y, t0: now, kind };
  touch();
  if (state !== 'idle') state = 'idle';
  sfx.pop();
  for (const p of moras) {
    if (p === moraHeld || now < (p.restUntil || 0) || p.fly) continue;
    p.nextT = 0;
    p.settleUntil = 0;
    p.sitMate = null;
    if (p.chatMate) {
      p.chatMate.chatMate = null;
      p.chatMate.chatUntil = 0;
    }
    p.chatMate = null;
    p.chatUntil = 0;
  }
}

// The first frame of a flight rings the dinner bell: the companions turn
// toward the treat and decide again at once.
function dinnerBell(t, now) {
  for (const p of moras) {
    if (p === moraHeld || now < (p.restUntil || 0)) continue;
    p.lookDir = t.x < p.x ? -1 : 1;
    p.lookUntil = now + 900;
    if (Math.random() < 0.6) {
      p.faceId = 'happy';
      p.faceT = now + 900;
    }
    p.nextT = 0;
  }
}

function treatFlight(now, dt) {
  const t = treatFly;
  if (!t) {
    treatFlySeen = false;
    return;
  }
  if (!treatFlySeen) {
    treatFlySeen = true;
    dinnerBell(t, now);
  }
  const prevY = t.y;
  t.vy += TOY_GRAVITY * dt;
  t.x += t.vx * dt;
  t.y += t.vy * dt;
  // It lands only while falling, so an arc rising past a platform flies on.
  const q = t.vy > 0 ? crossedPlatform(t.x, prevY, t.y) : null;
  if (q) {
    treatFly = null;
    landTreat(t.x, q.y, t.kind, now);
  } else if (t.y > winH + 40) {
    treatFly = null;
  }
}

function treatStale(now) {
  if (!treat || !(now - treat.t0 > TREAT_STALE_MS)) return;
  scatterFx(4, treat.x, 0, treat.y - 8, treat.y - 8, 15, -20, -20, 0.5, '#8a6b4a');
  treat = null;
}

// A pet of the gravity trait draws treats in: a landed one slides toward
// it, a flying one bends toward it.
function gravityPull(dt) {
  if (activeSpecies().trait !== 'gravity') return;
  if (treat && Math.abs(treat.x - petX) <= 220 && Math.abs(treat.y - petY) <= 140) {
    treat.x += (petX - treat.x) * Math.min(1, 1.6 * dt);
  }
  const t = treatFly;
  if (t && Math.hypot(t.x - petX, t.y - petY) <= 240) {
    t.vx += (petX - t.x) * 3.2 * dt;
    t.vy += (petY - 30 - t.y) * 1.8 * dt;
  }
}

// The play pass after the pet's own motion: treat flight, the ball,
// staleness, the gravity pull.
function toyStep(now, dt) {
  treatFlight(now, dt);
  ballStep(now, dt);
  treatStale(now);
  gravityPull(dt);
}
