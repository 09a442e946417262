'use strict';
// The radial menu: its saved spot, the item boxes, the circle's hold (a
// short press toggles the menu, a longer travel drags it) and the presses
// while it is open.

let fabX = null;
let fabY = null;
let fabOpen = false;
let fabDrag = null;

// Item ids, top to bottom when the items unfold downward.
const FAB_ITEMS = ['recall', 'snack', 'toys', 'barn', 'gear'];
// A press closer than this to the circle's centre holds the circle.
const FAB_R = 28;
// Travel past this turns the hold into a drag.
const FAB_DRAG_PX = 6;

// A point kept inside the work area under it, `inset` px from its edges
// (the lower bound wins when the area is narrower than two insets).
function clampWorkPoint(x, y, inset = 24) {
  const r = usableRectAt(x, y);
  return [Math.max(r.left + inset, Math.min(r.right - inset, x)), Math.max(r.top + inset, Math.min(r.bottom - inset, y))];
}

// The work area of the display under a point, with its middle and size. The
// HOME slot, the away report and the settings panel sit at fixed offsets in
// one display, never across a seam between displays or off all of them.
function displayArea(x, y) {
  const r = usableRectAt(x, y);
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.right - r.left, h: r.bottom - r.top,
    cx: (r.left + r.right) / 2 };
}

// Centre of the menu circle: its saved spot, else the top right of the work
// area under the window's top-right corner.
function fabPos() {
  if (fabX !== null && fabY !== null) return clampWorkPoint(fabX, fabY, 28);
  const safe = usableRectAt(winW - 1, 0);
  return [safe.right - 28, safe.top + 28];
}

// The display the menu circle is on.
function fabArea() {
  const [fx, fy] = fabPos();
  return displayArea(fx, fy);
}

// Box of menu item k (0..4): stacked below the circle when they fit, else above.
function fabItemRect(k) {
  const [fx, fy] = fabPos();
  const safe = usableRectAt(fx, fy);
  const y = fy + 26 + 5 * 40 <= safe.bottom - 8 ? fy + 26 + 40 * k : fy - 62 - 40 * k;
  return [fx - 17, y, 34, 34];
}

// The first item whose box holds the point (edges inclusive), else -1.
function fabItemHit(mx, my) {
  for (let k = 0; k < FAB_ITEMS.length; k++) if (inRect(fabItemRect(k), mx, my)) return k;
  return -1;
}

// Starts the circle's hold: the window keeps the mouse until it ends.
function fabHoldStart(mx, my, e) {
  const [fx, fy] = fabPos();
  fabDrag = { ox: mx - fx, oy: my - fy, sx: mx, sy: my, startX: fabX, startY: fabY, moved: false };
  grabT0 = performance.now();
  if (e) capturePointer(inputEl, e.pointerId);
  inputEl.style.cursor = 'grabbing';
  invokeQuiet('set_dragging', { on: true });
}

function fabHoldMove(mx, my) {
  if (!fabDrag) return;
  if (!fabDrag.moved && Math.hypot(mx - fabDrag.sx, my - fabDrag.sy) > FAB_DRAG_PX) fabDrag.moved = true;
  if (fabDrag.moved) [fabX, fabY] = clampWorkPoint(mx - fabDrag.ox, my - fabDrag.oy, 28);
}

// The end of every circle hold. The new click regions go out before the
// window lets the mouse go, so a quick second click lands on the open items
// instead of falling through to the desktop.
function endFabHold() {
  fabDrag = null;
  inputEl.style.cursor = 'default';
  sendClickable();
  invokeQuiet('set_dragging', { on: false });
}

// Release: a drag keeps the new spot (saved), a click toggles the menu.
function fabHoldRelease() {
  if (!fabDrag) return;
  if (fabDrag.moved) {
    markDirty();
  } else {
    fabOpen = !fabOpen;
    sfx.pop();
  }
  endFabHold();
}

// The platform took the pointer away: a drag goes back where it began.
function fabHoldCancel() {
  if (!fabDrag) return;
  if (fabDrag.moved) {
    fabX = fabDrag.startX;
    fabY = fabDrag.startY;
  }
  endFabHold();
}

// A primary press while the menu is open: an item, a toy box slot, or
// anywhere else, which folds the menu (and the strip, when the press
// missed it). True when the press ends here. The open strip is worked from
// like a palette: a press that misses it folds it and goes on to what lies
// under it, so the first press on a toy just put out takes the toy.
function fabMenuPress(mx, my) {
  const k = fabItemHit(mx, my);
  if (k >= 0) {
    FAB_ACTIONS[FAB_ITEMS[k]]();
    sfx.pop();
    return true;
  }
  if (toyboxOpen) {
    const strip = toyboxStripRect();
    if (inRect(strip, mx, my)) {
      toySlotPress(TOY_SLOTS[clampTo(Math.floor((mx - strip[0]) / 36), 0, TOY_SLOTS.length - 1)]);
      sfx.pop();
      markDirty();
      return true;
    }
    toyboxOpen = false;
    fabOpen = false;
    return false;
  }
  fabOpen = false;
  return true;
}
