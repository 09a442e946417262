'use strict';
// One frame, in order: the next one asked for; the body (the update passes,
// then the drawing, recorded) inside an error trap; what changed, and the
// world canvas brought up to date there; the islands paced and planned; the
// put of what changed into them; the heartbeat. The loop that runs frames is
// frame_loop.js, the passes frame_passes.js.

let crashSeen = Object.create(null);
// Key of the quiet picture the world was last drawn with (null: the last
// frame drew something else, or nothing is known about it).
let quietDrawn = null;
// A resize blanks the canvas: the next frame draws.
onCanvasFit(() => { quietDrawn = null; });

function frame(now) {
  frameBegins();
  try {
    frameBody(now);
  } catch (e) {
    const key = String((e && e.message) || e).slice(0, 100);
    if (!crashSeen[key]) {
      crashSeen[key] = 1;
      logCrash('FRAME ' + String((e && e.stack) || e).slice(0, 2400));
    }
  }
  // What the body drew (an interrupted body too): what changed, the
  // islands' pace and plan; unless the islands leave this frame for the
  // next, the world canvas repainted where it changed and the put.
  const changes = frameChanges();
  if (changes) {
    const put = islandsOn ? islandsAfterFrame(changes.drawn, changes.changed, moverPoints(), performance.now()) : [];
    if (put === null) {
      requestFrame();
    } else {
      repaintWorld(changes.changed);
      if (islandsOn) putIslands(islandSlots, put);
    }
  }
  heartbeat(now);
  frameEnds();
}

// The body: in deep idle one frame in four (the others only move the
// clock), the update passes, then, unless the quiet picture drawn last is
// the one this frame would draw, the drawing.
function frameBody(now) {
  const dt = bodyStep(now, deepIdle());
  if (dt === null) return;
  updatePasses(now, dt);
  let quiet = null;
  try {
    quiet = quietPictureKey(now);
  } catch (_) {
    // unknown: the frame draws
  }
  if (!takeDrawAsked() && quiet !== null && quiet === quietDrawn) return;
  quietDrawn = null;
  recordStart();
  drawPasses(now, dt);
  quietDrawn = quiet;
}
