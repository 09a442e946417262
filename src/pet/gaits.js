'use strict';
// Walking to the walk target in the species' gait: hop (leaps instead of
// steps), blink (teleport steps), scurry (dart and freeze), hover (a glide
// that eases in) or an ordinary walk with skids and footfalls. The walk ends
// within 8 px of its target, and an errand then hands over to the piece it
// was for. No step carries the pet past its target, whatever the frame rate.

// A hop-gait leap on an errand walk: the height of the deck it left and the
// pet's press time then. The walk survives the flight when the pet lands on
// the same deck and nobody picked it up in between.
let errandLeap = null;

function errandLeapHolds(now) {
  return errandLeap !== null && flying && !held && !webbing && !climbing && state === 'idle' && sigT0 === 0 &&
    !petBusy(now) && walkGoal !== null && walkTarget !== null && heldSince === errandLeap.held;
}

// On touchdown after an errand leap: another deck, or a grab in between,
// ends the errand.
function errandLeapLanded() {
  if (errandLeap === null) return;
  if (Math.abs(sup.y - errandLeap.y) >= 16 || heldSince !== errandLeap.held) walkTarget = walkGoal = null;
  errandLeap = null;
}

// A move of at most `step` px toward a target dx away, never past it.
const stepToward = (dx, step) => Math.sign(dx) * Math.min(step, Math.abs(dx));

function walkStep(now, dt) {
  const dx = walkTarget - petX;
  if (Math.abs(dx) < 8) {
    arriveWalk(now);
    return;
  }
  const mv = activeSpecies().mv;
  if (mv === 'hop') hopGait(now, dx);
  else if (mv === 'blink') blinkGait(now, dx);
  else if (mv === 'scurry') scurryGait(now, dt, dx);
  else if (mv === 'hover') hoverGait(now, dt, dx);
  else walkGait(now, dt, dx);
}

// The end of a walk. A walk at another speed than the pet's own (following
// the pointer, a tuck-in) makes a rare pet ignore the pointer for 4 s, unless
// the walk was for a treat.
function arriveWalk(now) {
  walkTarget = null;
  petSpd = 0;
  if (walkSpd !== baseSpd && !treat) followCd = now + 4000;
  walkSpd = baseSpd;
  squashV += 3;
  if (walkGoal) {
    const g = walkGoal;
    walkGoal = null;
    propArrive(g, now);
  }
}

// Time in the air of a leap that comes down at the height it left: the
// flight, then the bounces of each touchdown faster than settling.
function leapAirTime(vy) {
  let t = 0;
  for (let v = vy; ; v *= 0.42) {
    t += (2 * v) / GRAVITY;
    if (v <= SETTLE_SPEED) return t;
  }
}

// A crouch, then a leap that comes down no farther than the target.
function hopGait(now, dx) {
  const s = Math.sign(dx);
  lookToward(s, now, 300);
  if (hopWind === 0) {
    hopWind = now + 110;
    squashV += 4;
    return;
  }
  if (now < hopWind) return;
  hopWind = 0;
  flying = true;
  petVY = -230 * petProf.hop;
  petVX = s * Math.min(240, Math.abs(dx) * 3.2, Math.abs(dx) / leapAirTime(-petVY));
  munchUntil = now + 120;
  if (walkGoal !== null) errandLeap = { y: sup.y, held: heldSince };
}

function blinkPuffs() {
  for (let i = 0; i < 5; i++) puff(petX + 24 * (Math.random() - 0.5), petY - 34 * Math.random(), 0, -18, 0.5, '#9aadff');
}

// Every 380 ms the pet vanishes and appears up to 36 px on. A step may end
// on a target past the deck's end (a treat below), never beyond it.
function blinkGait(now, dx) {
  lookToward(Math.sign(dx), now, 200);
  if (now - blinkStepT < 380) return;
  blinkStepT = now;
  blinkPuffs();
  if (petLeg().starburst) popText('✦', petX, petY - 40, 0.5);
  petX += stepToward(dx, 36);
  blinkPuffs();
  squashV += 1.2;
}

// 280 ms of every 760 ms at 2.7 times the walking speed, phase-shifted per
// species so two scurriers do not dart in step.
function scurryGait(now, dt, dx) {
  lookToward(Math.sign(dx), now, 160);
  if ((now + active * 137) % 760 >= 280) return;
  petX += stepToward(dx, walkSpd * 2.7 * dt);
  munchUntil = now + 80;
}

function hoverGait(now, dt, dx) {
  petX += stepToward(dx, Math.min(walkSpd * 1.4, Math.abs(dx) * 2.6 + 20) * dt);
  lookToward(Math.sign(dx), now, 260);
}

// An ordinary walk: a fast reversal skids to a stop first; the speed ramps
// up and every half gait cycle a footfall bounces the body.
function walkGait(now, dt, dx) {
  const s = Math.sign(dx);
  if (s !== walkDirPrev && walkDirPrev !== 0 && petSpd > 45) {
    squashV += 1.6;
    turnPause = now + 95;
    for (let i = 0; i < 3; i++) {
      puff(petX - s * 12, sup.y - 4, -s * (30 + 40 * Math.random()), -20 - 25 * Math.random(), 0.5, '#c8b8a0');
    }
  }
  walkDirPrev = s;
  if (now < turnPause) {
    petSpd = Math.max(0, petSpd - 900 * dt);
    lookDir = s;
    lookUntil = now + 150;
  } else {
    petSpd = Math.min(petSpd + 420 * dt, walkSpd);
    petX += stepToward(dx, petSpd * dt);
    lookToward(s, now, 200);
    gaitPhase += petSpd * dt * 0.14;
    const step = Math.floor(gaitPhase / Math.PI);
    if (step !== gaitStep) {
      gaitStep = step;
      squashV += 0.35;
    }
  }
  if (now - stepDustT > 240) {
    stepDustT = now;
    puff(petX - s * 14, sup.y - 3, -s * 14, -12, 0.4, '#c8b8a0');
  }
  if (petR >= 3 && petSpd > 120 && Math.random() < dt * 10) puff(petX - s * 20, petY - 14, -s * 40, -15, 0.5, '#ffd75e');
}
