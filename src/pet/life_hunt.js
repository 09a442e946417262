'use strict';
// The cursor hunt: a pointer swishing nearby is prey. The drive builds, the
// pet crouches and wiggles for 400 ms, then pounces where the pointer is
// heading, and nearby companions join the chase. The landing decides the
// catch (flight.js).

// The drive builds while a fast pointer is near; a lazy pet builds it at
// 35 % of the lively rate.
function huntDriveStep(now, dt) {
  const prey = sigT0 === 0 && huntT0 === 0 && !huntPounce && state === 'idle' && !petBusy(now) &&
    now > huntCd && now > begUntil && now > shockUntil && cdist < 500 && curV > 400;
  if (!prey) {
    huntScore = Math.max(0, huntScore - 2.5 * dt);
    return;
  }
  huntScore += dt * psFollow * (energy > 0.45 ? 1 : 0.35);
  if (huntScore <= 0.35) return;
  huntScore = 0;
  huntT0 = now;
  walkTarget = hopTarget = null;
  hopWind = 0;
  sfx.pop();
}

// The crouch, then the pounce. A stalk that meets a signature act, loses
// the ground or lasts 1.5 s (frames lost) ends without one.
function stalkStep(now) {
  if (!huntT0) return;
  const e = now - huntT0;
  const free = sigT0 === 0 && onGround;
  if (free && e < 400) {
    sitUntil = now + 120;
    squashV += Math.sin(e / 46) * 0.09;
    lookAtPointer(now, 120);
    return;
  }
  huntT0 = 0;
  huntCd = now + 8000 + 6000 * Math.random();
  if (!free || e >= 1500) return;
  const d = clampTo(curX + curVX * 0.28 - petX, -340, 340);
  flying = true;
  huntPounce = true;
  petVX = d * 2.6;
  petVY = -(230 + Math.min(170, Math.abs(d) * 0.55)) * petProf.arc;
  sfx.boing();
  joinPounce(now);
}

// A companion that stands free (not held, airborne, on its line, riding,
// playing tag, resting or hidden) within 340 px joins at even-ish odds.
function moraCanJoin(p, now) {
  return p !== moraHeld && !p.fly && !(now < (p.web || 0)) && !p.stackOn && !p.tag &&
    !(now < (p.restUntil || 0)) && !(now < (p.hideUntil || 0)) && Math.abs(p.x - petX) <= 340;
}

function joinPounce(now) {
  for (const p of moras) {
    if (!moraCanJoin(p, now) || Math.random() >= 0.6) continue;
    p.fly = true;
    p.walkT = null;
    p.vx = clampTo((curX - p.x) * 1.8, -220, 220);
    p.vy = -(150 + 90 * Math.random());
    p.faceId = 'happy';
    p.faceT = now + 1000;
  }
}
