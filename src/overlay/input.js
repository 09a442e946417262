'use strict';
// Main-canvas input: where a pointer event is on the window, the start and
// end of a hold, and the installation of the pointer, wheel, context-menu and
// key handlers (input_press.js, input_move.js, input_release.js,
// input_keys.js).

// Window CSS px [mx, my] of a pointer event: its client position minus the
// canvas's box.
function canvasPos(e) {
  const r = cv.getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

// Page-clock time of an event: its time stamp, else now.
const eventTime = (e) => (typeof e.timeStamp === 'number' && Number.isFinite(e.timeStamp) ? e.timeStamp : performance.now());

// Whether anything is held on the main canvas.
const anyHold = () => held || webHeld || !!moraHeld || ballHeld || propHeld !== null || !!fabDrag || !!volDrag;

// Every hold takes the pointer and keeps the window taking the mouse until
// it ends, also when the pointer leaves the click regions mid-drag.
function holdStart(e) {
  grabT0 = performance.now();
  capturePointer(cv, e.pointerId);
  cv.style.cursor = 'grabbing';
  invokeQuiet('set_dragging', { on: true });
}

// The end of a hold on any path: the window lets the mouse through again
// outside the click regions.
function holdEnd() {
  cv.style.cursor = 'default';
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

function installInput() {
  cv.addEventListener('pointerdown', waking(onPress));
  cv.addEventListener('pointermove', waking(onMove));
  cv.addEventListener('pointerup', waking(onRelease));
  cv.addEventListener('pointercancel', waking(onCancel));
  cv.addEventListener('contextmenu', waking(onContextMenu));
  cv.addEventListener('wheel', waking(onWheel), { passive: false });
  // The ranch window has no menu of its own.
  document.getElementById('rc').addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', waking(onKey));
}
