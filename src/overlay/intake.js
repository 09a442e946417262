'use strict';
// Intake of the five native events: each payload passes its sanitizer, a
// malformed one is ignored and the last good value stays.

let focusTitle = '';
let focusExe = '';

const COORD_MAX = 1000000;
const PLATFORM_SCAN_MAX = 4096;

const finiteWithin = (v, max) => typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= max;

// [x, y] of a pointer event, or null.
function sanitizeCursorPayload(value) {
  if (!Array.isArray(value) || value.length < 2) return null;
  const [x, y] = value;
  if (!finiteWithin(x, COORD_MAX) || !finiteWithin(y, COORD_MAX)) return null;
  return [x, y];
}

// [title, exe], cut then lower-cased, or null.
function sanitizeFocusPayload(value) {
  if (!Array.isArray(value) || value.length < 2) return null;
  const [title, exe] = value;
  if (typeof title !== 'string' || typeof exe !== 'string') return null;
  return [title.slice(0, 512).toLowerCase(), exe.slice(0, 256).toLowerCase()];
}

// Rows [x, y, w] of a platforms event. An empty array means no windows; a
// non-empty one with no usable row is corrupt and gives null.
function sanitizeRuntimePlatforms(value) {
  if (!Array.isArray(value)) return null;
  const rows = [];
  const n = Math.min(value.length, PLATFORM_SCAN_MAX);
  for (let i = 0; i < n; i++) {
    const r = value[i];
    if (!Array.isArray(r) || r.length < 3) continue;
    const [x, y, w] = r;
    if (!finiteWithin(x, COORD_MAX) || !finiteWithin(y, COORD_MAX) || !finiteWithin(w, COORD_MAX) || w <= 0) continue;
    rows.push([x, y, w]);
  }
  return rows.length > 0 || value.length === 0 ? rows : null;
}

const FOCUS_RULES = [
  ['title', /youtube|twitch|netflix|vlc|player|spotify|music|video/, 'media'],
  ['exe', /vlc|mpv|spotify|musicbee|foobar2000|itunes/, 'media'],
  ['exe', /code|devenv|vim|nvim|emacs|windowsterminal|powershell|idea64|pycharm64|sublime_text|rider64|zed|notepad|cursor|wezterm|alacritty|vscode/, 'editor'],
  ['title', /code|studio|vim|neovim|emacs|terminal|powershell|intellij|pycharm|sublime|rider|zed|notepad|cursor/, 'editor'],
  ['exe', /chrome|msedge|firefox|brave|opera|arc|iexplore|safari|edge/, 'browser'],
  ['both', /steam|game|league|valorant|minecraft|elden|dota|fortnite|overwatch|genshin|hoyo|steamwebhelper/, 'game'],
];

// Class of the focused application; the first matching rule decides.
function focusKind() {
  for (const [field, pattern, kind] of FOCUS_RULES) {
    const text = field === 'title' ? focusTitle : field === 'exe' ? focusExe : focusExe + ' ' + focusTitle;
    if (pattern.test(text)) return kind;
  }
  return 'other';
}

function onCursor(ev) {
  const point = sanitizeCursorPayload(ev && ev.payload);
  if (!point) return;
  const [x, y] = point;
  const now = performance.now();
  if (lastCurT > 0) {
    const d = Math.max(1, now - lastCurT);
    curV = Math.hypot(x - lastCurX, y - lastCurY) / d * 1000;
    curVX = (x - lastCurX) / d * 1000;
  }
  lastCurX = x;
  lastCurY = y;
  lastCurT = now;
  // Movement of more than 2 px counts as the user's presence.
  if (Math.hypot(x - curX, y - curY) > 2) {
    lastCurMove = now;
    awakeAt = Date.now();
  }
  curX = x;
  curY = y;
}

function onFocus(ev) {
  const focused = sanitizeFocusPayload(ev && ev.payload);
  if (!focused) return;
  [focusTitle, focusExe] = focused;
}

// Whether the last platforms event changed what the page shows; one that
// did not needs no frame.
let platformsChanged = false;

function onPlatforms(ev) {
  platformsChanged = false;
  const rows = sanitizeRuntimePlatforms(ev && ev.payload);
  if (rows) platformsChanged = applyWindowPlatforms(rows);
}

// Whether the page is quitting: a second request (the tray's Quit again, a
// signal during the settings' QUIT) neither saves again nor quits twice.
let quitting = false;

// Saves (at most 1.5 s), writes the page's last crash line and then asks the
// host to quit. The process ends without unloading the page, so "UNLOAD" is
// written here; the host runs log_crash and quit_app in the order sent.
function onQuitRequest() {
  if (quitting) return;
  quitting = true;
  let done = false;
  const quit = () => {
    if (done) return;
    done = true;
    logUnload();
    invokeQuiet('quit_app');
  };
  let saving;
  try {
    saving = persist();
  } catch (e) {
    saving = Promise.reject(e);
  }
  Promise.resolve(saving).then(quit, quit);
  setTimeout(quit, 1500);
}

function onSummon() {
  recall();
}

// A pointer resting since before the page listened sends no cursor event:
// the host's last report is asked for once.
function askCursor() {
  invokeAsync('get_cursor').then((payload) => {
    if (curX <= -9000 && payload != null) {
      onCursor({ payload });
      wakeFrames();
    }
  }, () => {});
}

function listenNativeEvents() {
  listenQuiet('cursor', onCursor, cursorWakes);
  askCursor();
  listenQuiet('focus', onFocus);
  listenQuiet('platforms', onPlatforms, () => platformsChanged);
  listenQuiet('quit-request', onQuitRequest);
  listenQuiet('summon', onSummon);
  listenQuiet('load-note', onLoadNote);
}
