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

// Scroll offset of the settings rows, px.
let setScroll = 0;

// The settings panel's rectangle [x, y, 190, ph].
function settingsRect() {
  const ph = Math.min(474, Math.max(220, winH - 70));
  return [Math.round(winW / 2 - 95), Math.round(winH / 2 - ph / 2), 190, ph];
}

// Largest scroll of the thirteen rows.
function setMaxScroll() {
  const ph = settingsRect()[3];
  return Math.max(0, 13 * 26 + 24 - (ph - 34));
}

// Placeholder until the settings panel is in: a primary press while the
// panel is open (a press outside it closes it).
function settingsClick(mx, my, e) {
  const [x, y, w, h] = settingsRect();
  if (mx < x || mx > x + w || my < y || my > y + h) settingsOpen = false;
}

// Placeholder until the settings panel is in: a pointer move while the
// volume slider is held.
function volDragMove(mx) {}

// Placeholder until the pomodoro timer is in: the countdown ring by the pet.
function drawPomoRing(now) {}
