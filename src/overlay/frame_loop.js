'use strict';
// The frame loop: when frames come, and when a frame's body runs. It knows
// nothing of the game: it is handed the frame to run and how the next one
// should come (startFrameLoop).
//
// Pacing, three ways:
// - 'raf': animation frames; with islands on (the window's own view then
//   shows nothing and the presenter puts each frame's pixels itself), a
//   timer one display frame after the last instead, which spares the
//   engine's display refresh and its messages every frame. A hidden page
//   (the window unmapped while no compositing manager runs) asks the
//   display, which holds its frames back; the watchdog's slow frames carry on.
// - 'timer': a body every display frame from a timer (for a scene that
//   draws only few of its frames: animation frames would keep the display
//   refresh and the host's IPC running between the few frames that draw).
// - 'idle': deep idle, one body per four display frames, from a timer.
// The deep-idle throttle: a frame that comes in deep idle otherwise (an
// animation frame, the watchdog's) runs the body one time in four and only
// moves the clock the other times. The watchdog runs a frame when none came
// for a while (a transparent always-on-top window can be treated as hidden).

// Time of the last frame that ran or was skipped (the time step's start).
let prev = performance.now();
// Deep-idle frame counter: the body runs when it comes round to 0.
let idleSkip = 0;
// Id of the pending frame request: an animation frame's or the timer's that
// stands for one (0: none). Only one may be pending, so frames run by the
// watchdog never leave extra requests behind.
let frameReq = 0;
// Id of the pending pacing timer of 'idle' and 'timer' pacing (0: none).
let idleTimer = 0;
// Whether the pending pacing timer runs a wake's frame.
let idleWake = false;
// Whether a drawn frame was asked for (requestFrame) since a body last drew.
let drawAsked = false;
// Page clock of the last frame body that ran.
let lastBodyAt = -Infinity;
// The display's frame interval, ms: the shortest of the last gaps between
// animation frames that followed each other (a late frame only makes a gap
// longer; a timer's gaps only ever come out longer).
let frameMs = 1000 / 60;
let lastFrameStamp = -Infinity;
const frameGaps = [];
// What the loop was handed: the frame to run, how the next frame comes, and
// whether frames come from a timer rather than the display.
let loopRun = () => {};
let loopPacing = () => 'raf';
let loopByTimer = () => false;

const DT_MAX = 0.05;
const WATCHDOG_MS = 250;
const WATCHDOG_LATE_MS = 400;
const DEEP_IDLE_EVERY = 4;

// Starts the loop: `run(now)` is one frame, `pacing()` answers 'raf',
// 'timer' or 'idle' for the next, `byTimer()` whether frames come from a
// timer instead of animation frames.
function startFrameLoop(run, pacing, byTimer) {
  loopRun = run;
  loopPacing = pacing;
  loopByTimer = byTimer;
  requestFrame();
  setInterval(frameWatchdog, WATCHDOG_MS);
}

// How the next frame comes; a test that fails counts as 'raf'.
function pacingNow() {
  try {
    return loopPacing();
  } catch (_) {
    return 'raf';
  }
}

// Asks for the next frame, and that its body draws (a held frame asks so:
// frame.js, holdFrame).
function requestFrame() {
  drawAsked = true;
  askFrame();
}

// Whether a drawn frame was asked for since the last call.
function takeDrawAsked() {
  const asked = drawAsked;
  drawAsked = false;
  return asked;
}

function askFrame() {
  if (frameReq) return;
  if (loopByTimer() && !document.hidden) {
    const wait = Math.max(0, lastFrameStamp + frameMs - performance.now());
    frameReq = setTimeout(onTimerFrame, wait);
    return;
  }
  frameReq = requestAnimationFrame(onAnimationFrame);
}

function onTimerFrame() {
  frameReq = 0;
  const now = performance.now();
  lastFrameStamp = now;
  loopRun(now);
}

function onAnimationFrame(now) {
  frameReq = 0;
  const gap = now - lastFrameStamp;
  lastFrameStamp = now;
  if (gap >= 4 && gap <= 50) {
    frameGaps.push(gap);
    if (frameGaps.length > 8) frameGaps.shift();
    frameMs = Math.min(...frameGaps);
  }
  loopRun(now);
}

// The next deep-idle frame comes four display frames from now.
function armIdleTimer() {
  clearTimeout(idleTimer);
  idleWake = false;
  idleTimer = setTimeout(idleFrame, DEEP_IDLE_EVERY * frameMs);
}

// A deep-idle frame stands for four display frames: the throttle runs its body.
function idleFrame() {
  idleTimer = 0;
  idleWake = false;
  idleSkip = DEEP_IDLE_EVERY - 1;
  loopRun(performance.now());
}

// The next frame of the 'timer' pacing comes one display frame from now.
function armFrameTimer() {
  clearTimeout(idleTimer);
  idleWake = false;
  idleTimer = setTimeout(timerFrame, frameMs);
}

function timerFrame() {
  idleTimer = 0;
  loopRun(performance.now());
}

// A frame whose body runs, now, for a caller that reads the canvas next and
// cannot wait for the next frame to come.
function runFrameNow() {
  idleSkip = DEEP_IDLE_EVERY - 1;
  loopRun(performance.now());
}

// Something changed outside a frame (an event, a timer, a reply, input):
// the next frame comes within a display frame and runs the body, in deep
// idle too (a display frame after the last body, or at once when that one
// is longer ago). In deep idle that frame is run by a timer rather than
// asked of the display: an animation frame keeps the engine's display
// refresh running for a while after it, which costs more than the frame
// itself. A frame whose body ends deep idle asks for animation frames from
// then on. Wakes that come faster than the display's frames share one
// frame.
function wakeFrames() {
  idleSkip = DEEP_IDLE_EVERY - 1;
  const mode = pacingNow();
  if (mode === 'raf') {
    askFrame();
    return;
  }
  // Frames come every display frame already.
  if (mode === 'timer') {
    if (!idleTimer) armFrameTimer();
    return;
  }
  if (idleWake) return;
  clearTimeout(idleTimer);
  idleWake = true;
  idleTimer = setTimeout(idleFrame, Math.max(0, lastBodyAt + frameMs - performance.now()));
}

// At a frame's start: the next frame is asked for before anything else, so
// an error can never stop the loop (the animation frame, or the timer that
// stands for it).
function frameBegins() {
  const mode = pacingNow();
  if (mode === 'raf') askFrame();
  else if (idleTimer) {
    // already on its way
  } else if (mode === 'idle') armIdleTimer();
  else armFrameTimer();
}

// At a frame's end, the next by the pacing the frame leaves: 'raf' (deep
// idle may have ended in this frame), the next animation frame at once;
// 'timer', one display frame later; 'idle', after a frame whose body ran,
// four display frames later.
function frameEnds() {
  const next = pacingNow();
  if (next === 'raf') {
    clearTimeout(idleTimer);
    idleTimer = 0;
    idleWake = false;
    askFrame();
  } else if (next === 'timer') {
    armFrameTimer();
  } else if (idleSkip === 0) {
    armIdleTimer();
  }
}

// The body's time step for a frame at `now` in seconds, capped at DT_MAX,
// or null when the deep-idle throttle leaves this frame's body out (only
// the clock moves on). A watchdog frame can run ahead of the next
// animation-frame time stamp: time never runs backwards.
function bodyStep(now, idle) {
  if (idle) {
    idleSkip = (idleSkip + 1) % DEEP_IDLE_EVERY;
    if (idleSkip !== 0) {
      prev = now;
      return null;
    }
  } else {
    idleSkip = 0;
  }
  const dt = Math.max(0, Math.min(DT_MAX, (now - prev) / 1000));
  prev = now;
  lastBodyAt = now;
  return dt;
}

function frameWatchdog() {
  const now = performance.now();
  if (now - prev > WATCHDOG_LATE_MS) loopRun(now);
}
