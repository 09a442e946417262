'use strict';
// The ball: gravity with air drag, the window's walls and ceiling, landing
// on the highest platform it falls through (bouncing while fast), rolling to
// a stop, and play: the pet dribbles a slow ball and hops over a fast one,
// the companions kick it or dodge.

const BALL_FAST = 190;

// Bounce, bounds and rest of one step.
function ballMove(b, dt) {
  b.vy += TOY_GRAVITY * dt;
  b.vx *= Math.exp(-0.5 * dt);
  const prevY = b.y;
  b.x += b.vx * dt;
  b.y += b.vy * dt;
  b.rot += b.vx * dt * 0.045;
  if (b.x < b.r + 2) {
    b.x = b.r + 2;
    b.vx = Math.abs(b.vx) * 0.55;
  } else if (b.x > winW - b.r - 2) {
    b.x = winW - b.r - 2;
    b.vx = -Math.abs(b.vx) * 0.55;
  }
  if (b.y - 2 * b.r < 6) {
    b.y = 6 + 2 * b.r;
    b.vy = Math.abs(b.vy) * 0.5;
  }
  const q = b.vy > 0 ? crossedPlatform(b.x, prevY, b.y) : null;
  if (q) {
    b.y = q.y;
    if (b.vy > 170) {
      b.sq = Math.min(1.1, b.vy / 700);
      if (b.vy > 420) scatterFx(3, b.x, 10, b.y - 2, b.y - 2, 30, -14, -14, 0.4, '#c8b8a0');
      b.vy = -0.55 * b.vy;
      if (b.vy < -150) sfx.pop();
    } else {
      b.vy = 0;
    }
  }
  if (b.vy === 0) b.vx *= Math.exp(-2.0 * dt);
  if (b.sq) b.sq = Math.max(0, b.sq - 3.2 * dt);
  // Fallen out of the window (no floor below it): back onto the floor of
  // the display under it, inside that floor's span.
  if (b.y > winH + 60) {
    const f = monitorPlatformAt(b.x, winH);
    b.y = f ? f.y : winH;
    if (f) b.x = clampTo(b.x, f.x + b.r + 2, f.x + f.w - b.r - 2);
    b.vy = 0;
  }
}

// The pet standing idle beside the ball plays with it.
function petBallPlay(b, now, dt) {
  if (!onGround || climbing || state !== 'idle' || petBusy(now)) return;
  if (Math.abs(b.y - sup.y) > 16 || Math.abs(b.x - petX) > 30) return;
  const dir = b.x < petX ? -1 : 1;
  if (Math.hypot(b.vx, b.vy) > BALL_FAST) {
    flying = true;
    petVY = -190;
    petVX = -40 * dir;
    squashV += 2;
    return;
  }
  b.vx += dir * (90 + walkSpd * 1.1) * dt * 30;
  if (Math.random() < 8 * dt) {
    squashV += 1.5;
    lookDir = dir;
    lookUntil = now + 300;
  }
}

// Companions standing by the ball kick it, or hop aside from a fast one.
function moraBallPlay(b, now) {
  const fast = Math.hypot(b.vx, b.vy) > BALL_FAST;
  for (const p of moras) {
    if (p.fly || p.stackOn || p === moraHeld || now < (p.restUntil || 0) || now < (p.hideUntil || 0)) continue;
    const top = p.plat ? p.plat.y : p.y;
    if (Math.abs(top - b.y) > 16 || Math.abs(p.x - b.x) > 26) continue;
    if (fast) {
      p.fly = true;
      p.vy = -160;
      p.vx = p.x < b.x ? -50 : p.x > b.x ? 50 : 0;
      p.hopT = now;
      continue;
    }
    if (now < (p.ballCd || 0)) continue;
    const dir = b.x < p.x ? -1 : 1;
    p.ballCd = now + 900;
    b.vx += 110 * dir;
    if (b.vy > -70) b.vy = -70;
    p.squashV = (p.squashV || 0) + 3;
    p.lookDir = dir;
    p.lookUntil = now + 500;
    if (Math.random() < 0.4) {
      p.faceId = 'happy';
      p.faceT = now + 700;
    }
    if (Math.random() < 0.5) sfx.pop();
  }
}

function ballStep(now, dt) {
  const b = ball;
  if (!b || ballHeld) return;
  ballMove(b, dt);
  petBallPlay(b, now, dt);
  moraBallPlay(b, now);
}
