'use strict';
// The life layer of the main pet: each frame, before the behaviour chooser,
// the energy tide, the loneliness clock, a sleeper stirring and, while the
// pet stands idle, its attention to the pointer, the hunt, begging, the
// tuck-in, boops, scritches, the circle trick and the legendary flourish;
// then the hold-cuddle. After the chooser, the two greetings.

// Frame values found at the start of the life layer and read by the
// chooser and the fidgets of the same frame: the pointer's distance from the
// middle of the body, the personality multipliers (1 when absent), the
// rarity, the animation profile, whether the pet stands idle and free, and
// the walking speed of its own walks.
let cdist = Infinity;
let psFollow = 1;
let psStartle = 1;
let psSpd = 1;
let psPace = 1;
let psFlee = false;
let petR = 0;
// Neutral until the first frame reads the active species' profile.
let petProf = { glee: 0.5, arc: 1, fidget: 1, hop: 1 };
let attentive = false;
let baseSpd = 55;

const psNum = (v) => (Number.isFinite(v) ? v : 1);

function lifeFrameValues(now) {
  const sp = activeSpecies();
  const ps = psychOf(sp);
  psFollow = psNum(ps.follow);
  psStartle = psNum(ps.startle);
  psSpd = psNum(ps.spd);
  psPace = psNum(ps.pace);
  psFlee = ps.flee === true;
  petR = Number.isInteger(sp.r) ? clampTo(sp.r, 0, 3) : 0;
  petProf = animProf(active);
  cdist = Math.hypot(curX - petX, curY - (petY - bh / 2));
  attentive = onGround && state === 'idle' && !petBusy(now);
  baseSpd = 55 * psSpd * (isBaby(sp) ? 0.8 : 1) * (now < hyperUntil ? 1.5 : 1);
}

// Looks toward the pointer for ms; straight above keeps the last side.
function lookAtPointer(now, ms) {
  const s = Math.sign(curX - petX);
  if (s !== 0) lookDir = s;
  lookUntil = now + ms;
}

// A particle record of the effect layer.
function puff(x, y, vx, vy, life, c) {
  fx.push({ x, y, vx, vy, life, c });
}

// Lively and lazy phases alternate: energy drifts between 0.15 and 1.
function energyTide(dt) {
  energy += energyDir * dt * (0.04 + 0.05 * Math.random());
  if (energy > 1) {
    energy = 1;
    energyDir = -1;
  } else if (energy < 0.15) {
    energy = 0.15;
    energyDir = 1;
  }
}

// A pointer near a sleeper makes it stir; a close one wakes it friendly.
function stirStep(now) {
  if (petHome || state !== 'sleeping' || cdist >= 150 || now <= stirT) return;
  stirT = now + 2400;
  if (cdist < 85) {
    awakeAt = Date.now();
    state = 'idle';
    contentUntil = now + 1700;
    popText('!?', petX, petY - bh - 14, 0.9);
  } else {
    squashV += 2;
    puff(petX + 20 * Math.random() - 10, petY - 10, 0, -14, 0.6, '#b8c4d4');
  }
}

function lifeStep(now, dt) {
  lifeFrameValues(now);
  // The native side reports only moves of more than 3 px, so a parked
  // pointer would otherwise keep its last speed.
  if (now - lastCurT > 200) curV = curVX = 0;
  energyTide(dt);
  ignoreT += dt;
  stirStep(now);
  if (attentive) {
    lookStep(now, dt);
    glanceStep(now);
    startleStep(now);
    huntDriveStep(now, dt);
    stalkStep(now);
    begStartStep(now, dt);
    tuckStartStep(now, dt);
    tuckArriveStep(now);
    begUnderStep(now, dt);
    pauseStep(now);
    boopStep(now, dt);
    scritchStep(now, dt);
    circleStep(now, dt);
    flairStep(now);
  }
  cuddleStep(now, dt);
}

// The hop and the look that open both greetings.
function greetHop(now, vy, lookMs) {
  errandLeap = null;
  flying = true;
  petVY = vy;
  petVX = 0;
  lookDir = Math.sign(curX - petX) || 1;
  lookUntil = now + lookMs;
}

// The first-launch hello before the onboarding is done, the bond greeting
// after it; each at most once per run.
function greetStep(now, dt) {
  if (petHome || petBusy(now) || !(petX > 0) || !onGround) return;
  if (!introDone && !seen && now > 1500) {
    introDone = true;
    greetHop(now, -240, 1400);
    hearts.push({ x: petX + 14, y: petY - 66, life: 1.2 });
    popText('HELLO!', petX, petY - bh - 14, 1.6);
    sfx.heart();
  } else if (!greeted && seen && now > 2200 && bondLvl(activeSpecies().id) >= 3) {
    greeted = true;
    greetHop(now, -200, 1200);
    hearts.push({ x: petX - 12, y: petY - 62, life: 1 });
    hearts.push({ x: petX + 14, y: petY - 66, life: 1.2 });
    popText('HI!', petX, petY - bh - 14, 1.3);
    sfx.heart();
  }
}
