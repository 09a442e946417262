'use strict';
// The radial menu: its saved spot, open state and hold, the away report,
// and the boxes the click-region feed reports for them.

let fabX = null;
let fabY = null;
let fabOpen = false;
let fabDrag = null;
let awayReport = null;

// A point kept inside the work area under it, `inset` px from its edges
// (the lower bound wins when the area is narrower than two insets).
function clampWorkPoint(x, y, inset = 24) {
  const r = usableRectAt(x, y);
  return [Math.max(r.left + inset, Math.min(r.right - inset, x)), Math.max(r.top + inset, Math.min(r.bottom - inset, y))];
}

// Centre of the menu circle: its saved spot, else the top right of the work
// area under the window's top-right corner.
function fabPos() {
  if (fabX !== null && fabY !== null) return clampWorkPoint(fabX, fabY, 28);
  const safe = usableRectAt(winW - 1, 0);
  return [safe.right - 28, safe.top + 28];
}

// Box of menu item k (0..4): stacked below the circle when they fit, else above.
function fabItemRect(k) {
  const [fx, fy] = fabPos();
  const safe = usableRectAt(fx, fy);
  const y = fy + 26 + 5 * 40 <= safe.bottom - 8 ? fy + 26 + 40 * k : fy - 62 - 40 * k;
  return [fx - 17, y, 34, 34];
}

// The toy box strip, to the left of item 2.
function toyboxStripRect() {
  const [ix, iy] = fabItemRect(2);
  const safe = usableRectAt(ix, iy);
  return [Math.max(safe.left + 8, ix - 328), iy, 324, 34];
}

// The first-run phase is over (persisted).
let seen = false;

// Discovery hints in the order they are offered; their triggers come with the
// hint display.
const HINTS = [
  { id: 'swish', text: 'SWISH THE CURSOR NEARBY - IT HUNTS MOVEMENT' },
  { id: 'poke', text: 'A SLOW POKE BOOPS THE SNOOT' },
  { id: 'swipe', text: 'SWIPE BACK AND FORTH OVER IT - SCRITCHES' },
  { id: 'circle', text: 'DRAW A CIRCLE AROUND IT - IT SPINS' },
  { id: 'fling', text: 'GRAB + FLING - IT BOUNCES OFF WINDOWS' },
  { id: 'mora', text: 'MORAS TAKE PETS AND SCRITCHES TOO' },
  { id: 'mora2', text: 'MORAS PLAY TOGETHER - WATCH THEM' },
  { id: 'ball', text: "BALL BUTTON UP TOP - THEY'LL PUSH IT AROUND" },
];
// Hint id to 1 for every hint already shown (persisted as "hints").
let hintsSeen = {};

function sanitizeHints(value) {
  const out = {};
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return out;
  for (const { id } of HINTS) {
    if (hasOwn(value, id) && (value[id] === 1 || value[id] === true)) out[id] = 1;
  }
  return out;
}

// Placeholder until the discovery hints are in.
function hintStep(now, dt) {}

// The HOME slot at the top centre: a release here puts the held thing away.
function inHomeSlot(mx, my) {
  return my <= 50 && Math.abs(mx - winW / 2) <= 66;
}

// Placeholder until the menu is in: starts the menu circle's hold.
function fabHoldStart(mx, my, e) {}

// Placeholder until the menu is in: a pointer move during the circle's hold.
function fabHoldMove(mx, my) {}

// Placeholder until the menu is in: the release of the circle's hold.
function fabHoldRelease() {
  fabDrag = null;
}

// Placeholder until the menu is in: a cancelled hold of the circle.
function fabHoldCancel() {
  fabDrag = null;
}

// Placeholder until the menu is in: a press while the menu is open (an
// item, the toy strip, or folding the menu).
function fabMenuPress(mx, my) {
  fabOpen = false;
}

// Placeholder until the menu is in: the ball or a piece of furniture
// dropped into the HOME slot at x mx is put away.
function putAway(kind, mx) {
  if (kind === 'ball') ball = null;
  else removeProp(kind);
  dirty = true;
}

// Placeholder until the HUD is in: the HUD's drawing (menu, toy strip, HOME
// slot, report, hints, chip and badge).
function drawHud(now) {}
