'use strict';
// A companion's body in motion: swinging on its silk line under the pointer
// and dropping off it, flight with the window sides, landing and the solid
// window bodies, riding on another companion, and keeping (or losing) the
// platform under its feet.

const MORA_GRAVITY = 1600;
const MORA_FLOATY_FALL = 210;
// Landing catches a body this far past either end of a platform, on tops
// from this line down.
const LAND_OVERHANG = 14;
const LAND_TOP_MIN = 60;
const LINE_LEN = 72;

// The silk line holds while it has time left, the pointer is known and not
// whipped away.
const lineHolds = (p, now) => moraOnLine(p, now) && curX > -9000 && curV <= 2600;

// One frame on the line: a pendulum hung from the pointer (stepped in units
// of 1/60 s), the pointer's sideways motion pushing the swing.
function moraSwing(p, i, now, dt) {
  p.fly = false;
  p.plat = null;
  const f = dt * 60;
  p.webAV += (-0.008 * Math.sin(p.webA) - 0.015 * p.webAV) * f;
  p.webAV += curVX * 0.00003 * f;
  p.webA = clampTo(p.webA + p.webAV * f, -1.15, 1.15);
  p.x = curX + ((i % 3) - 1) * 12 + Math.sin(p.webA) * LINE_LEN;
  p.y = curY + Math.cos(p.webA) * LINE_LEN;
  if (curVX !== 0) p.lookDir = Math.sign(curVX);
  p.lookUntil = now + 220;
  if (Math.random() < 3 * dt) moraFx(p.x + uPm(7), p.y - 16, 0, -14, 0.6, '#dfe6ee');
}

// The line is gone: it drops with the swing's speed.
function moraLineEnd(p) {
  p.web = 0;
  p.fly = true;
  p.vy = 50;
  p.vx = clampTo(p.webAV * 4000 * Math.cos(p.webA), -300, 300);
  p.webA = p.webAV = 0;
}

// The platform the fall of this frame (from prevY down to p.y) crosses: the
// highest top, and among equal tops the one that needs the smaller sideways
// correction to stand on.
function moraLandingPlatform(p, prevY, e) {
  let best = null;
  let bestShift = 0;
  for (const q of plats) {
    if (q === p.leftDeck) continue;
    if (q.y < LAND_TOP_MIN || p.x < q.x - LAND_OVERHANG || p.x > q.x + q.w + LAND_OVERHANG) continue;
    if (prevY > q.y + 4 || p.y < q.y) continue;
    const shift = Math.abs(clampPlatformX(p.x, q, e) - p.x);
    if (!best || q.y < best.y || (q.y === best.y && shift < bestShift)) {
      best = q;
      bestShift = shift;
    }
  }
  return best;
}

// The walk toward a treat off the end of the deck has done its job once the
// companion has left the deck: the race goes on from wherever it is.
function endDeckLeave(p, now) {
  if (!p.propGoal || !p.propGoal.leave) return;
  p.propGoal = null;
  p.walkT = null;
  p.nextT = Math.min(p.nextT, now);
}

function moraTouchdown(p, q, e, now) {
  p.x = clampPlatformX(p.x, q, e);
  p.y = q.y;
  p.fly = false;
  p.vx = p.vy = 0;
  p.plat = q;
  p.squashV += 2 + Math.min(5.5, (p.fallPk || 0) * 0.007);
  p.fallPk = 0;
  p.leftDeck = null;
  // A gait leap lands on the way to its walk target; any other flight ends the walk.
  if (!p.leap) p.walkT = null;
  p.leap = false;
  endDeckLeave(p, now);
  ripples.push({ x: p.x, y: q.y + 2, r: 5, life: 0.8 });
}

// A body falling inside a window's column slides out sideways through the
// nearer end.
function slideOutOfWindow(p, dt) {
  for (const q of runtimePlats) {
    if (q.y < LAND_TOP_MIN || q.y >= winH) continue;
    if (p.y <= q.y + 10 || p.x <= q.x + 6 || p.x >= q.x + q.w - 6) continue;
    const dir = p.x - q.x < q.x + q.w - p.x ? -1 : 1;
    p.vx = dir * Math.max(150, Math.abs(p.vx) * 0.6);
    if (Math.random() < 6 * dt) moraFx(p.x - 10 * dir, p.y - 14, -20 * dir, -30, 0.4, '#cfd6de');
    return;
  }
}

function moraFlight(p, now, dt) {
  p.vy += MORA_GRAVITY * dt;
  if (legOf(SPECIES[p.sp]).floaty) p.vy = Math.min(p.vy, MORA_FLOATY_FALL);
  p.fallPk = Math.max(p.fallPk || 0, Math.abs(p.vy));
  const prevY = p.y;
  p.x += p.vx * dt;
  p.y += p.vy * dt;
  const e = moraEdge(p);
  if (p.x < e) {
    p.x = e;
    p.vx = Math.abs(p.vx) * 0.5;
  } else if (p.x > winW - e) {
    p.x = winW - e;
    p.vx = -Math.abs(p.vx) * 0.5;
  }
  if (p.vy > 0) {
    const q = moraLandingPlatform(p, prevY, e);
    if (q) {
      moraTouchdown(p, q, e, now);
      return;
    }
  }
  slideOutOfWindow(p, dt);
  if (p.y > winH + 60) {
    p.y = floorAt(p.x);
    p.fly = false;
    p.vx = p.vy = 0;
    p.plat = monitorPlatformAt(p.x, winH) || wholeWindowFloor();
    p.walkT = null;
    p.leap = false;
    p.leftDeck = null;
    endDeckLeave(p, now);
  }
}

// Riding on mount q. Answers true while it still rides (the rest of the
// standing update then waits).
function moraRide(p, now, dt) {
  const q = p.stackOn;
  const out = inMoras(q);
  if (!out || q.fly || q === moraHeld || now > p.stackT) {
    p.stackOn = null;
    p.stackCd = now + 8000;
    if (out && !q.fly && now <= p.stackT) {
      // The mount was picked up from under it.
      p.fly = true;
      p.vy = 60;
    } else if (out) {
      p.fly = true;
      p.vy = -160;
      p.vx = 70 * moraSide();
    }
    return false;
  }
  p.stackRise = Math.min(1, (p.stackRise || 0) + 4 * dt);
  const rise = 1 - (1 - p.stackRise) ** 3;
  p.x += (q.x - p.x) * Math.min(1, 8 * dt);
  p.y = q.y - 48 * rise;
  p.plat = q.plat;
  p.walkT = null;
  p.lookDir = q.lookDir;
  if (Math.random() < 0.7 * dt) p.squashV += 1;
  if (p.stackRise >= 1 && Math.random() < 0.22 * dt) {
    popText(Math.random() < 0.5 ? '♪' : 'HI!', p.x + 16, p.y - 66, 1);
    if (!faceRunning(p, now)) moraFace(p, 'happy', 700, now);
  }
  return true;
}

// Whether x stands on platform q within dy of its top and slack px past its ends.
const standsOn = (q, x, y, dy, slack) => Math.abs(q.y - y) <= dy && x > q.x - slack && x < q.x + q.w + slack;

// Keeps the platform under the feet while one is still there (taking the
// live record of it), else finds the one below. Answers false when the deck
// dropped away and it now falls.
function moraSupport(p, now) {
  let keep = null;
  const own = p.plat;
  if (own && p.x > own.x - 24 && p.x < own.x + own.w + 24) {
    keep = plats.includes(own) && standsOn(own, p.x, p.y, 10, 20) ? own :
      plats.find((q) => standsOn(q, p.x, p.y, 10, 20)) || null;
  }
  if (keep) {
    p.plat = keep;
    return true;
  }
  p.plat = plats.find((q) => standsOn(q, p.x, p.y, 8, 20)) || platUnder(p.x, p.y);
  if (p.plat.y > p.y + 40 && !moraHidden(p, now)) {
    p.fly = true;
    p.vy = 80;
    p.fallPk = 0;
    p.restUntil = 0;
    if (!faceRunning(p, now)) {
      moraFace(p, 'shock', 1000, now);
      p.squashV += 1.5;
    }
    return false;
  }
  return true;
}

// A companion hidden in the box sits in it.
function pinToBox(p) {
  p.x = box.x;
  p.y = box.y;
  if (box.plat) p.plat = box.plat;
  p.fly = false;
  p.vx = p.vy = 0;
  p.web = 0;
  p.stackOn = null;
  p.follow = null;
  p.tag = null;
}

// The feet ease onto the platform top.
function easeOntoDeck(p, dt) {
  const top = p.plat.y;
  if (Math.abs(top - p.y) <= 3) p.y = top;
  else p.y += (top - p.y) * Math.min(1, 18 * dt);
}
