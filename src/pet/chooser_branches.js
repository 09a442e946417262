'use strict';
// The chooser's branches other than walking and the wander roll: the climb
// approach, the snack chase, treat fishing, dancing, sitting, hopping,
// following or fleeing the pointer, and starting the signature act.

// The support reaches the window's left or right side, so the pet can climb
// that screen edge.
const climbLeft = () => sup.x <= petEdge && sup.x + sup.w > 0;
const climbRight = () => sup.x < winW && sup.x + sup.w >= winW - petEdge;

// To the screen edge at 70 px/s, then up; a deck that no longer reaches the
// edge ends the approach. The approach may pass the pacing bounds.
function climbApproach(now, dt) {
  const connected = climbEdge <= winW / 2 ? climbLeft() : climbRight();
  if (!connected) {
    climbPhase = climbEdge = 0;
    return;
  }
  const dx = climbEdge - petX;
  if (Math.abs(dx) < 34) {
    climbPhase = 0;
    climbing = true;
    climbUntil = now + 3200;
    sfx.pop();
    return;
  }
  petX += Math.sign(dx) * 70 * dt;
  lookToward(Math.sign(dx), now, 200);
}

// A charge at the snack, drooling, then the chomp.
function snackChase(now, dt) {
  const dx = snack.x - petX;
  if (Math.abs(dx) < 20) {
    chompSnack(now);
    return;
  }
  const s = Math.sign(dx);
  petX += s * 160 * dt;
  lookToward(s, now, 200);
  munchUntil = now + 120;
  if (Math.random() < dt * 8) puff(petX, petY - 6, -s * 30, -20, 0.5, '#b84055');
}

// The snack is eaten: bond, a glim and a little feast.
function chompSnack(now) {
  const y = snack.y;
  snack = null;
  munchUntil = now + 600;
  contentUntil = now + 2200;
  bondGain(activeSpecies().id, 3);
  glim = addSavedInt(glim, 1);
  starUntil = now + 900;
  markDirty();
  squashV += 5;
  sfx.munch();
  setTimeout(() => sfx.munch(), 140);
  setTimeout(() => sfx.pop(), 320);
  for (let i = 0; i < 8; i++) {
    puff(petX + 40 * Math.random() - 20, y - 30 * Math.random() - 6, 90 * Math.random() - 45, -70 * Math.random(), 0.8,
      '#e8e0c8');
  }
  popText('💎', petX + 16, y - 60, 1);
}

// The aimed pointer is the snack: the pet shadows it, slowing as it gets
// close. This may pass the pacing bounds.
function treatFishing(now, dt) {
  walkTarget = null;
  const dx = curX - petX;
  if (Math.abs(dx) > 20) {
    const s = Math.sign(dx);
    petX += s * Math.min(150 * psSpd, Math.abs(dx) * 3) * dt;
    lookToward(s, now, 250);
    if (now - stepDustT > 260) {
      stepDustT = now;
      puff(petX - s * 12, sup.y - 3, -s * 10, -10, 0.4, '#c8b8a0');
    }
  }
  munchUntil = now + 120;
  if (Math.random() < dt * 0.5) popText('♥', petX + 14, petY - bh - 8, 0.8);
}

// Epic and better sing along; legendaries throw gold.
function danceStep(now, dt) {
  contentUntil = now + 300;
  if (petR >= 2 && Math.random() < dt * 2.5) popText('♪', petX + 50 * Math.random() - 25, petY - bh - 8, 1);
  if (petR >= 3 && Math.random() < dt * 1.2) puff(petX + 40 * Math.random() - 20, petY - 10, 0, -40, 0.8, '#ffd75e');
}

// A sitting pet looks about.
function sitStep(now) {
  if (now <= lookFlipT) return;
  lookToward(Math.random() < 0.5 ? -1 : 1, now, 600);
  lookFlipT = now + 900 + 500 * Math.random();
}

// A crouch, then one leap toward the hop target.
function hopStep(now) {
  const dx = hopTarget - petX;
  if (Math.abs(dx) < 14) {
    hopTarget = null;
    squashV += 3;
  } else if (hopWind === 0) {
    hopWind = now + 120;
    squashV += 5;
  } else if (now >= hopWind) {
    hopWind = 0;
    flying = true;
    petVY = -260 * petProf.hop * petProf.arc;
    petVX = Math.sign(dx) * Math.min(260, Math.abs(dx) * 4);
    lookToward(Math.sign(dx), now, 400);
  }
}

// How near a slow pointer must be for the pet to go to it (or away): a
// common pet always within 160 px, rarer ones farther, but not during the
// 4 s after a follow walk ends.
function followRange(now) {
  if (petR === 0) return 160 * psFollow;
  if (now <= followCd) return 0;
  return [0, 240, 420, 700][petR] * psFollow;
}

const followWanted = (now) => accAct === null && state !== 'sleeping' && !petBusy(now) && curV < 300 &&
  Math.abs(curX - petX) > 48 && cdist < followRange(now) && pausedAt !== now;

// Walking speed toward the pointer by rarity; a legendary runs.
const FOLLOW_SPD = [35, 60, 100, 220];

// Now and then a species with an act shows off instead; a fleeing one edges
// away, any other approaches.
function followStep(now, dt) {
  const sp = activeSpecies();
  if (sp.sig && !isBaby(sp) && Math.random() < dt * 0.07) {
    startSig(now, sp);
    return;
  }
  const target = psFlee ? clampTo(petX + (Math.sign(petX - curX) || 1) * 140, lo, hi) : clampTo(curX, lo, hi);
  // A target the deck's end puts within the arrival window would end the
  // walk on the next frame with a bounce, every other frame.
  if (Math.abs(target - petX) < 8) return;
  walkTarget = target;
  walkSpd = psFlee ? baseSpd * 1.2 : FOLLOW_SPD[petR] * psSpd;
}

// The species' signature act begins (acts.js runs it).
function startSig(now, sp) {
  sigId = sp.sig;
  sigT0 = now;
  sigInit = 0;
  walkTarget = hopTarget = null;
  hopWind = 0;
  sigWow(now, sp, petX, petY);
}
