'use strict';
// Settings: the panel state the spine reads, volume, size and motion, the
// pomodoro timer's settings and phase, and launch at login.

let settingsOpen = false;
let volDrag = null;
let reduceMotion = false;

// The master volume 0..1, and its older forms kept coherent with it.
let vol = 1;
let muted = false;
let volStep = 0;
const VOL_STEPS = [1, 0.6, 0.3, 0];
const SIZE_STEPS = [0.8, 1, 1.2];
let sizeMul = 1;

const POMO_FOCI = [15, 20, 25, 30, 45];
const POMO_BREAKS = [5, 10, 15];
let pomo = false;
let pomoPhase = 'focus';
let pomoUntil = 0;
let pomoLen = 25 * 60000;
let pomoFocusMin = 25;
let pomoBreakMin = 5;
let pomoHeartNext = 0;

let bootOn = false;

// Placeholder until the login item requests are in: resolves at once.
function requestAutostart(enable, fallback, notify) {
  return Promise.resolve(true);
}

// Placeholder until the pomodoro timer is in: focus-time accrual.
function pomoStep(now, dt) {}
