'use strict';
// The behaviour chooser of the main pet: once per frame, while it stands
// idle and free, the first branch that applies decides what it does (climb
// approach, snack, treat fishing, dance, sit, hop, walk, follow or flee,
// wander roll). A pet that cannot decide drops what it was doing.

// Looks in direction s (kept when 0) for ms.
function lookToward(s, now, ms) {
  if (s !== 0) lookDir = s;
  lookUntil = now + ms;
}

// The chooser decides only for a pet that stands, idle, with no act, not
// climbing, napping or hidden. A leap the life layer started earlier in
// this frame counts as airborne already.
const chooserFree = (now) => onGround && !flying && !climbing && state === 'idle' && sigT0 === 0 && !petBusy(now);

// An airborne, held, asleep or busy pet drops any walk or hop it had, so a
// hop carries out one leap per decision; an errand keeps its walk through
// the pet's own hop-gait leaps (gaits.js).
function dropDecision(now) {
  if (!errandLeapHolds(now)) {
    walkTarget = walkGoal = null;
    walkSpd = 55;
    errandLeap = null;
  }
  hopTarget = null;
  hopWind = 0;
  petSpd = 0;
}

function chooseBranch(now, dt) {
  if (climbPhase === 1) climbApproach(now, dt);
  else if (snack) snackChase(now, dt);
  else if (treatAim && curX > -9000 && cdist < 560) treatFishing(now, dt);
  else if (danceT0 && now - danceT0 < 1700) danceStep(now, dt);
  else if (sitUntil > now) sitStep(now);
  else if (hopTarget !== null) hopStep(now);
  else if (walkTarget !== null) walkStep(now, dt);
  else if (followWanted(now)) followStep(now, dt);
  else if (now >= nextWander && accAct === null) wanderRoll(now);
}

function chooserStep(now, dt) {
  if (chooserFree(now)) {
    errandLeapLanded();
    // An errand whose walk something else stopped is over.
    if (walkTarget === null) walkGoal = null;
    chooseBranch(now, dt);
  } else {
    dropDecision(now);
  }
  if (walkTarget === null) {
    petSpd = Math.max(0, petSpd - 600 * dt);
    walkDirPrev = 0;
  }
  if (snack && now - snack.t0 > 9000) snack = null;
}
