'use strict';
// The settings panel: its state, volume, size and motion, its rectangle on
// the menu circle's display, the rows' scrolling viewport, presses and the
// volume slider's hold. The rows themselves are in settings_rows.js.

/** @type {boolean} */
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

// Whether window point (mx, my) is on the panel (edges included).
function inSettingsPanel(mx, my) {
  const [x, y, w, h] = settingsRect();
  return mx >= x && mx <= x + w && my >= y && my <= y + h;
}

// A primary press while the panel is open. Outside the panel it closes it;
// inside, only the visible part of a row takes it.
function settingsClick(mx, my, e) {
  if (!inSettingsPanel(mx, my)) {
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
  markDirty();
  if (e) capturePointer(inputEl, e.pointerId);
  inputEl.style.cursor = 'grabbing';
  invokeQuiet('set_dragging', { on: true });
  sfx.pop();
}

// A pointer move while the slider is held.
function volDragMove(mx) {
  if (!volDrag) return;
  setVolume((mx - volDrag.x0) / volDrag.w);
  grabT0 = performance.now();
  markDirty();
}

// Launch at login.
let bootOn = false;
// A newer version found by the update probe ('' when none).
let newVer = '';
// Number of the newest login-item request, the chain that runs them one
// after another, and the setting as last confirmed (the loaded one until a
// request succeeds, then the value that request wrote).
let autostartRequest = 0;
let autostartQueue = Promise.resolve();
let bootConfirmed = false;

// Queues a set_autostart; requests run strictly in order and the queue
// always settles. When the newest request fails, the setting becomes
// `fallback` (and the value later presses fall back to), with a pop-up when
// `notify`; an older failure never undoes a newer choice.
function requestAutostart(enable, fallback, notify) {
  const request = ++autostartRequest;
  const step = autostartQueue.then(() => invokeAsync('set_autostart', { enable: enable === true })).then(() => {
    bootConfirmed = enable === true;
    return true;
  }, () => {
    if (request !== autostartRequest) return false;
    bootOn = fallback === true;
    bootConfirmed = bootOn;
    markDirty();
    if (notify) popText('STARTUP FAILED', winW / 2, 100, 2);
    return false;
  });
  autostartQueue = step;
  return step;
}

// The BOOT row: the label shows the new value at once; a failure falls back
// to the last value the login item was confirmed to hold.
function bootRowPress() {
  bootOn = !bootOn;
  requestAutostart(bootOn, bootConfirmed, true);
  markDirty();
  sfx.pop();
}

// Reset of the saved data: wall clock until which the RESET row is armed,
// and whether a reset is under way.
let resetArm = 0;
let resetBusy = false;

// The RESET row (its top at rowY): the first tap arms it for 3 s, a second
// one resets the saved data. On success the host relaunches and the page
// ends unanswered.
function resetRowPress(rowY) {
  if (resetBusy) return;
  if (Date.now() >= resetArm) {
    resetArm = Date.now() + 3000;
    sfx.pop();
    return;
  }
  resetArm = 0;
  resetBusy = true;
  invokeAsync('reset_save').then(undefined, () => {
    resetBusy = false;
    popText('RESET FAILED', winW / 2, rowY, 2);
  });
}
