'use strict';
// One frame, in order: the next one asked for; the body (the update passes,
// then the drawing, recorded) inside an error trap; what changed, and the
// world canvas brought up to date there; the islands paced and planned; the
// put of what changed into them; the heartbeat. The loop that runs frames is
// frame_loop.js, the passes frame_passes.js.

let crashSeen = Object.create(null);
// Key of the still picture the world was last drawn with (null: the last
// frame drew something else, or nothing is known about it).
let stillDrawn = null;
// A resize blanks the canvas: the next frame draws.
onCanvasFit(() => { stillDrawn = null; });
// Now and then a frame whose still picture is the one drawn draws all the
// same, to check that what the key sums up is what the passes draw: when it
// finds a change, the key missed something (said once) and still pictures
// are drawn from then on. Every such frame checks while stillCheckMs is 0.
// A check is a canvas draw, with the rendering update it brings: parked,
// one a second cost a sixth of the whole game's CPU, so one in 5 s.
let stillCheckMs = 5000;
let stillCheckAt = -Infinity;
let stillTrusted = true;
let stillChecking = false;
// The still picture this frame's body draws (null: none), and the kept
// picture it puts instead of drawing (still_pixels.js; null: none).
let stillBodyKey = null;
let stillPut = null;

function frame(now) {
  frameBegins();
  stillBodyKey = null;
  stillPut = null;
  try {
    frameBody(now);
  } catch (e) {
    stillChecking = false;
    const key = String((e && e.message) || e).slice(0, 100);
    if (!crashSeen[key]) {
      crashSeen[key] = 1;
      logCrash('FRAME ' + String((e && e.stack) || e).slice(0, 2400));
    }
  }
  // What the body drew (an interrupted body too): what changed, the
  // islands' pace and plan; unless the frame is held (holdFrame), the
  // world canvas repainted where it changed and the put; a still
  // picture's pixels kept (or checked against those kept). A body that drew
  // nothing may put a kept picture.
  // (A frame that replays every layer, the fonts having changed, is no check.)
  const checking = stillChecking && !shownStale;
  stillChecking = false;
  const changes = frameChanges();
  if (changes && checking && changes.changed !== null) stillMissed();
  if (changes) {
    const put = islandsOn ? islandsAfterFrame(changes.drawn, changes.changed, moverPoints(), performance.now()) : [];
    if (put === null) {
      holdFrame();
    } else {
      if (shownStale) stillPixelsClear();
      repaintWorld(changes.changed);
      if (islandsOn) {
        putIslands(islandSlots, put);
        islandsShowCanvas();
        if (stillBodyKey !== null && stillTrusted && !keepStillPixels(stillBodyKey)) stillMissed();
      }
    }
  } else if (stillPut !== null && !putStillPixels(stillPut)) {
    stillDrawn = null;
  }
  heartbeat(now);
  frameEnds();
}

// A held frame: the islands leave what it changed for the next frame
// (islandsAfterFrame answers null while everything on screen moves slowly
// and they were put less than a display frame and a half ago;
// island_pace.js). It repaints nothing of the world canvas and puts
// nothing. The next frame is compared with what the world canvas shows, so
// it carries the held changes too; it must come, and draw: holdFrame asks
// for it with requestFrame, which makes its body draw even when its still
// picture is the one drawn last (the world canvas does not show that one
// yet). No frame is held while every frame must reach the world canvas:
// while the pointer holds something, or a photo reads it (moverPoints
// answers null then).
function holdFrame() {
  requestFrame();
}

// The body: in deep idle one frame in four (the others only move the
// clock), the update passes, then, unless the still picture shown last is
// the one this frame would draw and no held frame asked for it to draw,
// the drawing, or the put of that still picture's kept pixels. A check is
// due once in stillCheckMs: the body then draws all the same (its
// recording is compared with that of the picture the world canvas holds,
// or its pixels with those kept).
function frameBody(now) {
  const dt = bodyStep(now, deepIdle());
  if (dt === null) return;
  updatePasses(now, dt);
  let still = null;
  try {
    still = stillPictureKey(now);
  } catch (_) {
    // unknown: the frame draws
  }
  if (!takeDrawAsked() && stillTrusted && still !== null && stillShown(now, still)) return;
  stillDrawn = null;
  recordStart();
  drawPasses(now, dt);
  stillDrawn = still;
  stillBodyKey = still;
  // The first check comes a while after the first still picture.
  if (still !== null && stillCheckAt === -Infinity) stillCheckAt = now;
}

// Whether the still picture `still` is shown without drawing: it is the one
// shown, or its kept pixels are put. False when it must be drawn, or a
// check is due.
function stillShown(now, still) {
  const due = now - stillCheckAt >= stillCheckMs;
  if (still === stillDrawn) {
    if (!due) return true;
    stillCheckAt = now;
    // Shown from kept pixels, the world canvas holds another picture: the
    // drawing is checked against the pixels kept.
    stillChecking = !stillServed;
    return false;
  }
  const kept = stillPixelsFor(still);
  if (kept === null) return false;
  if (due) {
    stillCheckAt = now;
    return false;
  }
  stillPut = kept;
  stillDrawn = still;
  return true;
}

// A frame drawn to check a still picture changed it: the key missed
// something the passes draw.
function stillMissed() {
  if (!stillTrusted) return;
  stillTrusted = false;
  logCrash('STILL-KEY a still picture changed without its key: ' + String(stillDrawn).slice(0, 300));
}
