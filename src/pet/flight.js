'use strict';
// The flying pet: the propeller flyby, gravity, the ceiling and the window
// sides, landing swept over the frame's fall with its three speed bands,
// settling with its effects, and falling out of the window.

const GRAVITY = 1600;
const FLOATY_FALL = 210;
const CRASH_SPEED = 800;
const SETTLE_SPEED = 120;
const SPLAT_SPEED = 550;

// The quirk flags of the active species ({} for most).
function petLeg() {
  const id = activeSpecies().id;
  return typeof id === 'string' && hasOwn(LEG, id) ? LEG[id] : {};
}

const flybyRunning = () => !!accAct && accAct.id === 'flyby';

function endFlyby() {
  if (!flybyRunning()) return;
  accAct = null;
  propSpin = 0;
}

// Take-off straight up, then steering toward the routine's target point.
function flybyStep(now, dt) {
  propSpin = 24;
  if (now - accAct.t0 < 650) {
    petVY = -270;
    petVX *= 0.86;
  } else {
    const dx = accAct.tx - petX;
    const dy = accAct.ty - petY;
    petVX = clampTo(petVX + Math.sign(dx) * 520 * dt, -330, 330);
    petVY = clampTo(petVY + Math.sign(dy) * 460 * dt, -250, 200);
    if (Math.abs(dx) < 56 && dy > -16) {
      accAct = null;
      propSpin = 0;
      petVY = Math.max(petVY, 80);
    }
  }
  if (accAct && now > accAct.until) {
    accAct = null;
    propSpin = 0;
  }
  if (Math.random() < dt * 8) {
    fx.push({ x: petX + 20 * (Math.random() - 0.5), y: petY - bh - 8, vx: 30 * (Math.random() - 0.5), vy: 26, life: 0.4,
      c: '#dfe6ee' });
  }
}

// Window sides with a 4 px margin: a hard throw splats, a softer one
// bounces; either way it comes back at half speed.
function wallHit(now) {
  if (Math.abs(petVX) > SPLAT_SPEED) {
    splatUntil = now + 260;
    dizzyUntil = now + 900;
    petVY = -90;
    sfx.drop();
  } else {
    sfx.boing();
  }
  petVX = -petVX * 0.5;
  squashV += 3;
}

// The platform the fall of this frame (from prevY down to petY) meets: the
// highest top, and among equal tops the one that needs the smaller sideways
// correction to stand on.
function landingPlatform(prevY) {
  let best = null;
  let bestShift = 0;
  for (const q of plats) {
    if (!(petX > q.x - SUP_OVERHANG && petX < q.x + q.w + SUP_OVERHANG)) continue;
    if (q.y < prevY - 2 || q.y > petY + 4) continue;
    const shift = Math.abs(clampPlatformX(petX, q, petEdge) - petX);
    if (!best || q.y < best.y || (q.y === best.y && shift < bestShift)) {
      best = q;
      bestShift = shift;
    }
  }
  return best;
}

const dust = (n, spread, y, vxSpan, vyUp, colour) => {
  for (let i = 0; i < n; i++) {
    fx.push({ x: petX + spread * (Math.random() - 0.5), y, vx: vxSpan * (Math.random() - 0.5), vy: -vyUp * Math.random(),
      life: 0.5, c: colour });
  }
};

// The end of a startled drop: dizzy and pouting.
function startleLanded(now) {
  startleFall = false;
  dizzyUntil = now + 1300;
  poutUntil = now + 1800;
}

// Touchdown slow enough to stay: the pet stands fully on the platform (or
// centred on a ledge narrower than its body), and the flight's effects play.
function settle(now, plat) {
  const top = plat.y;
  flying = false;
  petVX = petVY = 0;
  petX = clampPlatformX(petX, plat, petEdge);
  endFlyby();
  squashV += 2 + Math.min(6, landPeak * 0.008);
  if (landPeak > 520) ripples.push({ x: petX, y: top + 2, r: 9, life: 0.8 });
  landPeak = 0;
  if (startleFall) {
    startleLanded(now);
    popText('!?', petX, petY - bh - 14, 1.1);
  }
  markDirty();
  sfx.pop();
  if (huntPounce) {
    huntPounce = false;
    if (Math.hypot(curX - petX, curY - (petY - bh / 2)) < 120) {
      hearts.push({ x: petX + 14, y: petY - 64, life: 1.2 });
      popText('GOTCHA', petX, petY - bh - 14, 1.1);
      smugUntil = now + 1800;
      contentUntil = now + 1500;
      sfx.heart();
      ignoreT = 0;
    } else {
      poutUntil = now + 900;
    }
  }
  if (petLeg().heavy) {
    ripples.push({ x: petX, y: top + 2, r: 10, life: 1.3 });
    dust(12, 60, top - 2, 90, 44, '#a89880');
    squashV += 3;
  } else {
    ripples.push({ x: petX, y: top + 2, r: 6, life: 1 });
    dust(5, 30, top - 2, 50, 26, '#c8b8a0');
  }
}

// Touchdown by speed: a crash above 800 px/s bounces at 30 %, a bounce
// above 120 px/s at 42 %, anything slower settles.
function land(now, plat) {
  petY = plat.y;
  const v = Math.abs(petVY);
  if (v > CRASH_SPEED) {
    dizzyUntil = now + 1100;
    annoyedUntil = now + 2600;
    for (const ox of [-20, 0, 20]) popText('✦', petX + ox, petY - bh - 14, 1);
    sfx.drop();
    petVY = -petVY * 0.3;
  } else if (v > SETTLE_SPEED) {
    petVY = -petVY * 0.42;
    squashV += Math.min(6.5, 0.42 * v * 0.009);
    sfx.boing();
  } else {
    settle(now, plat);
  }
}

function flightStep(now, dt) {
  if (flybyRunning()) flybyStep(now, dt);
  if (!flybyRunning()) petVY += GRAVITY * dt;
  if (petLeg().floaty) petVY = Math.min(petVY, FLOATY_FALL);
  landPeak = Math.max(landPeak, Math.abs(petVY));
  const prevY = petY;
  petX += petVX * dt;
  petY += petVY * dt;
  if (petY < 14) {
    petY = 14;
    petVY = Math.abs(petVY) * 0.45 + 60;
    squashV += 4;
    sfx.boing();
  }
  const half = bw / 2;
  if (petX < half + 4) {
    petX = half + 4;
    wallHit(now);
  }
  if (petX > winW - half - 4) {
    petX = winW - half - 4;
    wallHit(now);
  }
  if (petVY > 0) {
    const plat = landingPlatform(prevY);
    if (plat) land(now, plat);
  }
  if (petY > winH + 80) {
    petY = floorAt(petX);
    flying = false;
    petVX = petVY = 0;
    endFlyby();
    if (startleFall) startleLanded(now);
  }
}
