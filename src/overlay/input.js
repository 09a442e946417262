'use strict';
// The window's input: where a pointer event is on the window, the start and
// end of a hold, and the installation of the pointer, wheel, context-menu and
// key handlers (input_press.js, input_move.js, input_release.js,
// input_keys.js) on the input surface (the world canvas without islands, the
// empty surface in its place with them).

// Window CSS px [mx, my] of a pointer event: its client position minus the
// input surface's box.
function canvasPos(e) {
  const r = inputEl.getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

// Page-clock time of an event. Its time stamp is the page clock in Chromium;
// in WebKitGTK it comes from the window server's clock and has been seen
// 1.5 s ahead of the page clock. An event is never handled before it
// happened, so the smallest lag seen (handling time minus stamp) is the
// offset between the two clocks; a lag more than 5 s beyond it means the
// stamps jumped (a restarted or wrapped clock) and sets the offset afresh.
// The stamp, not the handling time, keeps the timing of events that waited
// while the page was busy.
const STAMP_JUMP_MS = 5000;
let stampOffset = null;
function eventTime(e) {
  const now = performance.now();
  const ts = e.timeStamp;
  if (typeof ts !== 'number' || !Number.isFinite(ts)) return now;
  const lag = now - ts;
  if (stampOffset === null || lag < stampOffset || lag - stampOffset > STAMP_JUMP_MS) stampOffset = lag;
  return ts + stampOffset;
}

// Whether anything is held (the pet, a companion, a toy, furniture, the
// menu circle, the volume slider).
const anyHold = () => held || webHeld || !!moraHeld || ballHeld || propHeld !== null || !!fabDrag || !!volDrag;

// Every hold takes the pointer and keeps the window taking the mouse until
// it ends, also when the pointer leaves the click regions mid-drag.
function holdStart(e) {
  grabT0 = performance.now();
  capturePointer(inputEl, e.pointerId);
  inputEl.style.cursor = 'grabbing';
  invokeQuiet('set_dragging', { on: true });
}

// The end of a hold on any path: the window lets the mouse through again
// outside the click regions.
function holdEnd() {
  inputEl.style.cursor = 'default';
  invokeQuiet('set_dragging', { on: false });
}

// Input changes what is drawn from outside a frame: each handler asks for
// the next frame when it is done, also when it failed.
const waking = (handler) => (e) => {
  try {
    handler(e);
  } finally {
    wakeFrames();
  }
};

// The element that takes the pointer: cv, or the surface in its place once
// cv has left the document (islands.js).
let inputEl = cv;

// Pointer events over a panel go to the panel (panel_routing.js), unless
// something of the world is held; the rest to the world's handlers. A press
// a panel took keeps its release and cancel from the world too.
let panelPressed = false;

function pressed(e) {
  const [mx, my] = canvasPos(e);
  panelPressed = !anyHold() && routePanelPress(mx, my, e);
  if (!panelPressed) onPress(e);
}

function moved(e) {
  if (panelDrag) return;
  if (!anyHold()) {
    const [mx, my] = canvasPos(e);
    const shape = panelCursor(mx, my);
    if (shape !== null) {
      inputEl.style.cursor = shape;
      return;
    }
  }
  onMove(e);
}

const released = (handler) => (e) => {
  if (panelPressed) {
    panelPressed = false;
    return;
  }
  handler(e);
};

function contextMenu(e) {
  const [mx, my] = canvasPos(e);
  if (!anyHold() && routePanelContext(mx, my)) {
    e.preventDefault();
    return;
  }
  onContextMenu(e);
}

function wheeled(e) {
  const [mx, my] = canvasPos(e);
  if (!anyHold() && routePanelWheel(mx, my, e)) {
    e.preventDefault();
    return;
  }
  onWheel(e);
}

function bindPointerInput(el) {
  inputEl = el;
  el.addEventListener('pointerdown', waking(pressed));
  el.addEventListener('pointermove', waking(moved));
  el.addEventListener('pointerup', waking(released(onRelease)));
  el.addEventListener('pointercancel', waking(released(onCancel)));
  el.addEventListener('contextmenu', waking(contextMenu));
  el.addEventListener('wheel', waking(wheeled), { passive: false });
}

function installInput() {
  bindPointerInput(cv);
  window.addEventListener('keydown', waking(onKey));
}
