'use strict';
// The pet's contact clock, the one-second mood clock that puts it to sleep
// and wakes it, the blink scheduler and the grown-up moment of a hybrid.

const MOOD_MS = 1000;

// Direct contact: the user is here. A return after a long absence is met
// with a grumpy face.
function touch() {
  const wall = Date.now();
  const gap = wall - awakeAt;
  awakeAt = wall;
  ignoreT = 0;
  if (gap > RETURN_GRUMPY) annoyedUntil = performance.now() + 1800;
}

const NO_PSYCH = Object.freeze({});

// The personality multipliers of a species record (none without one); an
// absent multiplier counts as 1.
function psychOf(sp) {
  const ps = sp && sp.ps;
  return ps && hasOwn(PSYCH, ps) ? PSYCH[ps] : NO_PSYCH;
}

// Sleep threshold for the hour, the species' personality and the pomodoro.
function sleepAfterMs(hour) {
  const psych = psychOf(activeSpecies());
  const base = hour >= 23 || hour < 7 ? SLEEP_AFTER / 2 : SLEEP_AFTER;
  const s = Number.isFinite(psych.sleep) ? psych.sleep : 1;
  const p = pomo && pomoPhase === 'break' ? 0.3 : 1;
  return base * s * p;
}

function pomodoroFlip(wall) {
  if (!pomo || !(wall > pomoUntil)) return;
  pomoPhase = pomoPhase === 'focus' ? 'break' : 'focus';
  pomoLen = (pomoPhase === 'focus' ? pomoFocusMin : pomoBreakMin) * 60000;
  pomoUntil = wall + pomoLen;
  popText(pomoPhase === 'focus' ? 'FOCUS!' : 'BREAK!', petX, petY - 100, 2);
  if (pomoPhase === 'focus') sfx.heart();
  else sfx.reveal();
}

// The moment of dozing off drops every errand and act; a climbing or
// dangling pet lets go and falls.
function dozeOff() {
  walkTarget = walkGoal = hopTarget = null;
  hopWind = 0;
  sigT0 = 0;
  sigId = null;
  accAct = null;
  propSpin = 0;
  danceT0 = huntT0 = blanketT0 = spinT0 = 0;
  huntPounce = false;
  huntScore = circScore = 0;
  petVX = 0;
  if (climbing) {
    climbing = false;
    flying = true;
    petVY = 50;
    petVX = 0;
  }
  if (webbing) {
    webbing = false;
    webHeld = false;
    flying = true;
    petVY = 40;
    petVX = 0;
  }
  climbPhase = 0;
  state = 'sleeping';
}

// One tick of the mood clock. A held or airborne pet never falls asleep.
function moodTick() {
  if (held || flying) return;
  const wall = Date.now();
  const idle = wall - awakeAt;
  pomodoroFlip(wall);
  sleepMs = sleepAfterMs(new Date(wall).getHours());
  if (idle > sleepMs && wall >= noSleepUntil) {
    if (state !== 'sleeping') dozeOff();
  } else {
    state = 'idle';
  }
}

// Schedules the next blink from the species' animation profile.
function blinkStep(now) {
  if (now < nextBlink) return;
  const prof = animProf(active);
  blinkUntil = now + prof.blinkLen;
  nextBlink = now + prof.blink + 1600 * Math.random();
}

// Ids of the hybrids seen as babies in this run (not saved).
const wasBaby = new Set();

// A hybrid seen as a baby in this run celebrates the frame it grows up.
function growUpStep() {
  const sp = SPECIES[active];
  if (!sp || typeof sp.id !== 'string' || !sp.id.startsWith('hyb') || !sp.bornAt) return;
  if (isBaby(sp)) {
    wasBaby.add(sp.id);
  } else if (wasBaby.has(sp.id)) {
    wasBaby.delete(sp.id);
    popText('GROWN UP', petX, petY - 96, 2);
    squashV += 8;
    sfx.reveal();
  }
}
