'use strict';
// The pet's motion mode of each frame: held by the user, climbing a screen
// edge, dangling on its silk line, or flying (flight.js). Exactly one runs,
// in that order of precedence; a standing pet is not moved here.

// Trails the pointer a little; a patted pet sways, any other one struggles.
function heldStep(now, dt) {
  const t = now / 1000;
  const dx = lastMX - grabDX - petX;
  const dy = lastMY - grabDY - petY;
  const k = Math.min(1, dt * 18);
  petX += dx * k;
  petY += dy * k;
  stretch = Math.min(0.45, Math.hypot(dx, dy) / 120);
  if (now < petUntil) {
    angle = Math.sin(t * 4) * 0.08;
    squash *= 0.9;
  } else {
    angle = Math.sin(t * 26) * 0.28;
    if (now - lastKick > 180) {
      lastKick = now;
      squashV += 1.6;
    }
  }
}

// Up the edge at 85 px/s, leaning into the wall; near the top or when time
// is up it pushes off toward the middle of the screen.
function climbStep(now, dt) {
  petX = climbEdge;
  petY -= 85 * dt;
  const left = petX < winW / 2;
  lookDir = left ? 1 : -1;
  lookUntil = now + 250;
  angle = left ? -0.16 : 0.16;
  if (Math.random() < dt * 7) {
    fx.push({ x: petX, y: petY - 30 * Math.random(), vx: left ? -25 : 25, vy: 15, life: 0.5, c: '#a89880' });
  }
  if (petY < 110 || now > climbUntil) {
    climbing = false;
    flying = true;
    petVY = 80;
    petVX = left ? 140 : -140;
    shockUntil = now + 300;
    sfx.boing();
  }
}

// The line ends on time, when the pointer is lost, or snipped by a whip of
// the pointer; the pet drops with the swing's speed.
function dropOffLine(now) {
  const snip = curV > 2600;
  webbing = webHeld = false;
  webCd = now + (snip ? 8000 : 5000) + 4000 * Math.random();
  flying = true;
  petVY = 40;
  petVX = clampTo(webAngV * 5500 * Math.cos(webAng) + (snip ? curVX * 0.15 : 0), -420, 420);
  webAng = webAngV = 0;
  if (snip) {
    popText('SNIP', petX, petY - bh - 22, 1.2);
    sfx.shock();
  }
}

// A pendulum under the live pointer; a still pointer reels the pet up.
function silkStep(now, dt) {
  if (now >= webUntil || curX <= -9000 || curV > 2600) {
    dropOffLine(now);
    return;
  }
  if (curV < 120) webIdleT += dt;
  else webIdleT = 0;
  webLen += ((webIdleT > 1.2 ? 44 : 92) - webLen) * Math.min(1, dt * 2.4);
  // The swing is stepped in units of 1/60 s.
  const f = dt * 60;
  webAngV += (-0.008 * Math.sin(webAng) - 0.015 * webAngV) * f;
  webAngV += curVX * 0.00003 * f;
  webAng = clampTo(webAng + webAngV * f, -1.15, 1.15);
  const endX = curX + Math.sin(webAng) * webLen;
  const endY = curY + Math.cos(webAng) * webLen;
  // Zip-up: the first 300 ms ease from where it stood onto the rope end.
  const k = Math.min(1, (now - webT0) / 300);
  const e = 1 - (1 - k) * (1 - k);
  const nx = webFromX + (endX - webFromX) * e;
  const ny = webFromY + (endY - webFromY) * e;
  const step = Math.max(dt, 0.001);
  petVX = (nx - petX) / step;
  petVY = (ny - petY) / step;
  petX = nx;
  petY = ny;
  if (now < webTwirl) {
    const p = 1 - (webTwirl - now) / 750;
    angle = p * p * (3 - 2 * p) * 6.28;
  }
  if (curVX !== 0) lookDir = Math.sign(curVX);
  lookUntil = now + 220;
  if (Math.random() < dt * 2.5) {
    fx.push({ x: petX + 20 * Math.random() - 10, y: petY - 20, vx: 0, vy: -18, life: 0.7, c: '#dfe6ee' });
  }
}

// The motion pass. The stretch and tilt are this frame's: 0 unless the
// mode sets them.
function petMotion(now, dt) {
  stretch = 0;
  angle = 0;
  if (held) heldStep(now, dt);
  else if (climbing) climbStep(now, dt);
  else if (webbing) silkStep(now, dt);
  else if (flying) flightStep(now, dt);
}
