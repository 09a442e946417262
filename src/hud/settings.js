'use strict';
// The settings panel: its state, volume, size and motion, its rectangle on
// the menu circle's display, the rows' scrolling viewport, presses and the
// volume slider's hold. The rows themselves are in settings_rows.js.

let settingsOpen = false;
// While the volume slider is held: {x0 (track left), w (track width)}.
let volDrag = null;
let reduceMotion = false;

// The master volume 0..1, and its older forms kept coherent with it.
let vol = 1;
let muted = false;
let volStep = 0;
const VOL_STEPS = [1, 0.6, 0.3, 0];
const SIZE_STEPS = [0.8, 1, 1.2];
let sizeMul = 1;

// Scroll offset of the settings rows, px.
let setScroll = 0;
// The rows' viewport starts this far below the panel top and ends this far
// above its bottom (the footer's room).
const SET_VIEW_TOP = 26;
const SET_VIEW_BOT = 34;
const SET_ROW_H = 26;

function setVolume(v) {
  vol = clampTo(v, 0, 1);
  muted = vol <= 0.001;
  volStep = Math.round((1 - vol) * 3);
}

// The settings panel's rectangle [x, y, 190, ph], in the middle of the
// menu circle's display.
function settingsRect() {
  const a = fabArea();
  const ph = Math.min(474, Math.max(220, a.h - 70));
  return [Math.round(a.cx - 95), Math.round(a.top + a.h / 2 - ph / 2), 190, ph];
}

// Largest scroll of the rows; 0 when all of them fit.
function setMaxScroll() {
  const ph = settingsRect()[3];
  return Math.max(0, SETTINGS_ROWS.length * SET_ROW_H + 24 - (ph - SET_VIEW_BOT));
}

// The rows' rectangles. The scroll is clamped first, so a window that shrank
// cannot leave the list scrolled past its end.
function settingsRows() {
  setScroll = clampTo(setScroll, 0, setMaxScroll());
  const [x, y] = settingsRect();
  return SETTINGS_ROWS.map((_, i) => [x + 16, y + 30 + SET_ROW_H * i - Math.round(setScroll), 158, 20]);
}

// Top and bottom of the rows' viewport.
function settingsView() {
  const [, y, , ph] = settingsRect();
  return [y + SET_VIEW_TOP, y + ph - SET_VIEW_BOT];
}

function toggleSettings() {
  settingsOpen = !settingsOpen;
  if (settingsOpen) setScroll = 0;
}

// A primary press while the panel is open. Outside the panel it closes it;
// inside, only the visible part of a row takes it.
function settingsClick(mx, my, e) {
  const [x, y, w, h] = settingsRect();
  if (mx < x || mx > x + w || my < y || my > y + h) {
    settingsOpen = false;
    return;
  }
  const [top, bottom] = settingsView();
  if (my < top || my > bottom) return;
  const rows = settingsRows();
  const i = rows.findIndex((r) => inRect(r, mx, my));
  if (i >= 0) SETTINGS_ROWS[i].press(mx, my, rows[i], e);
}

// The SOUND row's press: the volume follows the pointer along the track
// until the release.
function startVolDrag(mx, row, e) {
  volDrag = { x0: row[0] + 8, w: row[2] - 16 };
  setVolume((mx - volDrag.x0) / volDrag.w);
  grabT0 = performance.now();
  dirty = true;
  if (e) capturePointer(cv, e.pointerId);
  cv.style.cursor = 'grabbing';
  invokeQuiet('set_dragging', { on: true });
  sfx.pop();
}

// A pointer move while the slider is held.
function volDragMove(mx) {
  if (!volDrag) return;
  setVolume((mx - volDrag.x0) / volDrag.w);
  grabT0 = performance.now();
  dirty = true;
}

// Launch at login.
let bootOn = false;
// A newer version found by the update probe ('' when none; the probe comes
// with the desktop services).
let newVer = '';

// Placeholder until the login item requests are in: resolves at once.
function requestAutostart(enable, fallback, notify) {
  return Promise.resolve(true);
}

// Placeholder until launch at login is in: the BOOT row flips the setting
// and asks for the login item.
function bootRowPress() {
  const previous = bootOn;
  bootOn = !previous;
  requestAutostart(bootOn, previous, true);
  dirty = true;
  sfx.pop();
}

// Reset of the saved data: wall clock until which the RESET row is armed,
// and whether a reset is under way.
let resetArm = 0;
let resetBusy = false;

// Placeholder until the reset is in: the RESET row (its top at rowY) only
// arms itself.
function resetRowPress(rowY) {
  if (resetBusy || Date.now() < resetArm) return;
  resetArm = Date.now() + 3000;
  sfx.pop();
}
