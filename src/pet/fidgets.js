'use strict';
// The pet's small idle life, after the other passes of the frame: fidgets
// (a yawn, a weight shift, a sigh, a peek), a flourish when a walker turns,
// the yawn's playback, nodding off before sleep, easing of the drag stretch
// and the flames of the chili rush.

// One fidget when the pet stands idle with nothing to do; a lazy pet
// fidgets less often and may yawn.
function idleFidget(now) {
  if (!onGround || !noWalk() || held || state !== 'idle' || now <= nextFidget || now <= begUntil || petBusy(now)) return;
  const lazy = energy < 0.4;
  const f = Math.random();
  if (lazy && now > yawnNext && f < 0.3) {
    yawnT = now + 950;
    yawnNext = now + 26000 + 20000 * Math.random();
    munchUntil = now + 700;
    stretchUntil = Math.max(stretchUntil, now + 500);
    lookUntil = 0;
    sfx.pop();
  } else if (f < 0.45) {
    const side = Math.random() < 0.5 ? -1 : 1;
    petX = clampTo(petX + side * (5 + 7 * Math.random()), lo, hi);
    squashV += 1.2;
    lookDir = lookDir ? -lookDir : (Math.random() < 0.5 ? -1 : 1);
    lookUntil = now + 500;
  } else if (f < 0.7 && ignoreT > 30) {
    puff(petX + lookDir * 12, petY - 20, lookDir * 18, -10, 0.7, '#c8ccd4');
    squashV += 0.8;
  } else {
    lookDir = lookDir ? -lookDir : 1;
    lookUntil = now + 420;
    squashV += 1.4;
  }
  nextFidget = now + (3800 + 5200 * Math.random()) * petProf.fidget * psPace * (lazy ? 1.3 : 1);
}

// A walker or hopper that turns gives a little bounce and maybe a puff.
function turnFlourish(dt) {
  if (lookDir !== 0 && lookDir !== lastLookDir && onGround && !noWalk()) {
    squashV += 1.1;
    if (Math.random() < 0.4) puff(petX - lookDir * 12, petY - 4, -lookDir * 24, -16, 0.35, '#c8b8a0');
  }
  lastLookDir = lookDir;
}

// The body stays stretched tall through the yawn; its end breathes out.
function yawnPlayback(now, dt) {
  if (!(now < yawnT)) return;
  const p = 1 - (yawnT - now) / 950;
  stretchUntil = Math.max(stretchUntil, now + 60);
  if (p > 0.7 && Math.random() < dt * 8) puff(petX + lookDir * 14, petY - 26, lookDir * 10, -8, 0.5, '#dfe4ea');
}

// In the last 45 s before the mood clock puts it to sleep, the pet droops
// and starts every 2.6 s.
function noddingOff(now, dt) {
  const idle = Date.now() - awakeAt;
  if (state !== 'idle' || held || !(idle > sleepMs - 45000 && idle < sleepMs)) return;
  nodPhase += dt;
  if (nodPhase <= 2.6) return;
  nodPhase = 0;
  squashV += 1.8;
  munchUntil = now + 200;
}

function fidgetStep(now, dt) {
  idleFidget(now);
  turnFlourish(dt);
  yawnPlayback(now, dt);
  noddingOff(now, dt);
  if (!held) heldStretch = Math.max(0, heldStretch - 2.2 * dt);
  if (!petHome && now < hyperUntil && now >= boxHide && Math.random() < dt * 4) {
    puff(petX + 24 * Math.random() - 12, petY - 12, 16 * Math.random() - 8, -46, 0.55, '#ff7a3f');
  }
}
