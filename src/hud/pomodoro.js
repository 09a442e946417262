'use strict';
// The pomodoro timer: focus and break phases on the wall clock (the phase
// flip runs on the pet's mood tick), focus time counted into the lifetime
// counters, the cheers while focusing, its three settings rows and the
// countdown arc above the pet.

const POMO_FOCI = [15, 20, 25, 30, 45];
const POMO_BREAKS = [5, 10, 15];
let pomo = false;
let pomoPhase = 'focus';
// Wall-clock end and length (ms) of the current phase.
let pomoUntil = 0;
let pomoLen = 25 * 60000;
let pomoFocusMin = 25;
let pomoBreakMin = 5;
// Page clock of the next cheer.
let pomoHeartNext = 0;
// Wall clock up to which focus time has been counted (0: not counting).
let pomoCountedTo = 0;
// Focus time counts by the wall clock, so frames skipped while parked or
// driven by the watchdog lose nothing; a longer gap than this between two
// frames (a suspended machine) adds only this much.
const POMO_STEP_MAX_MS = 5000;

function pomoLabel() {
  if (!pomo) return 'POMO OFF';
  const left = Math.max(0, Math.ceil((pomoUntil - Date.now()) / 60000));
  return (pomoPhase === 'focus' ? 'FOCUS ' : 'BREAK ') + left + 'M';
}

function startPomoPhase(phase) {
  pomoPhase = phase;
  pomoLen = (phase === 'focus' ? pomoFocusMin : pomoBreakMin) * 60000;
  pomoUntil = Date.now() + pomoLen;
}

// The POMO row: on starts a fresh focus phase.
function pomoToggle() {
  pomo = !pomo;
  if (pomo) {
    startPomoPhase('focus');
    pomoHeartNext = performance.now() + 8000;
    popText('FOCUS!', petX, petY - 100, 2);
    sfx.reveal();
  } else {
    sfx.pop();
  }
  markDirty();
}

// The FOCUS and BREAK rows: the next length; a running phase of that kind
// restarts with it, the other kind's next phase takes it.
function pomoNextLength(phase) {
  if (phase === 'focus') pomoFocusMin = nextOf(POMO_FOCI, pomoFocusMin);
  else pomoBreakMin = nextOf(POMO_BREAKS, pomoBreakMin);
  if (pomo && pomoPhase === phase) startPomoPhase(phase);
  markDirty();
  sfx.pop();
}

// Each frame body: focus time and the cheers.
function pomoStep(now, dt) {
  if (!pomo || pomoPhase !== 'focus') {
    pomoCountedTo = 0;
    return;
  }
  const wall = Date.now();
  // A wall clock set back adds nothing for that step.
  if (pomoCountedTo > 0 && wall > pomoCountedTo) {
    stats.focusSec = addSavedMeasure(stats.focusSec, Math.min(POMO_STEP_MAX_MS, wall - pomoCountedTo) / 1000);
    markDirty();
  }
  pomoCountedTo = wall;
  if (petHome || now < boxHide || !(now > pomoHeartNext)) return;
  pomoHeartNext = now + 40000 + Math.random() * 30000;
  hearts.push({ x: petX + 40 * Math.random() - 20, y: petY - 80, life: 1 });
  if (Math.random() < 0.3) popText('GO!', petX + 24, petY - 90, 1.4);
}

// The countdown arc above the pet's head, with F or B for the phase.
function drawPomoRing(now) {
  if (!pomo || held || petHome || now < boxHide) return;
  const c = ctx;
  const frac = clampTo(1 - (pomoUntil - Date.now()) / pomoLen, 0, 1);
  const ry = petY - bob - hoverBob - SH * petSY - 14;
  c.lineWidth = 3;
  c.strokeStyle = 'rgba(0,0,0,0.18)';
  c.beginPath();
  c.arc(petX, ry, 7, 0, Math.PI * 2);
  c.stroke();
  c.lineWidth = 2;
  c.strokeStyle = pomoPhase === 'focus' ? '#58c940' : '#48b8d8';
  c.beginPath();
  c.arc(petX, ry, 7, -Math.PI / 2, -Math.PI / 2 + frac * Math.PI * 2);
  c.stroke();
  drawText(c, pomoPhase === 'focus' ? 'F' : 'B', petX - 2, ry - 3, 1, '#ffffff', '#00000066', true);
}
