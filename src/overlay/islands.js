'use strict';
// Islands. Under a compositing manager every frame a window presents is
// composited whole, however little of it changed, so what the page draws on
// the world canvas (cv, in no document once islands are on) is shown
// through a few small island windows inside the overlay, filled through the
// presenter (presenter.js). The overlay's own view shows nothing and
// presents nothing; it keeps the input (an empty surface where cv was, with
// the same listeners) and the keyboard. Without a presenter cv stays in the
// document and the overlay's view shows it.
//
// After each frame: the frame's pace (island_pace.js), a new plan when one
// is due (island_plan.js) handed to the slots (island_handoff.js); the frame
// then puts what changed (presenter.js).

let islandsOn = false;
let islandSlots = [];
// Every island is put whole at the next frame (islands just started).
let islandsFresh = false;

// After every frame: `drawn` holds the device-px boxes where cv now holds
// drawing, `changed` those where its pixels may differ from before (null:
// the frame changed nothing), `movers` where the things that move by
// themselves are (null: something is held). The frame's pace, a new plan
// when one is due, handed to the slots; answers the device-px boxes to put
// ([] for none), or null when this frame is held (frame.js, holdFrame).
function islandsAfterFrame(drawn, changed, movers, now) {
  if (islandsFresh) {
    islandsFresh = false;
    changed = drawn;
  }
  const needs = islandNeeds(drawn, dpr, winW, winH);
  const rects = islandSlots.map((s) => s.rect);
  const covered = needs.every((b) => rects.some((r) => r && boxInside(b, r)));
  const put = paceIslands(changed, covered, movers, now);
  if (put === null) return null;
  const plan = replanIslands(needs, covered, rects, islandSlots.length, now);
  if (plan) handOffIslands(islandSlots, plan);
  return put;
}

// After the canvases were sized: every island is planned and put anew.
onCanvasFit(islandsReset);
function islandsReset() {
  for (const s of islandSlots) {
    s.rect = null;
    s.whole = true;
  }
  paceReset();
  islandsFresh = true;
}

// Takes cv out of the document and puts the input surface in its place,
// with the same listeners: an empty element over the whole window, which
// has nothing to draw.
function moveInputOffCanvas() {
  const surface = document.createElement('div');
  surface.id = 'input-surface';
  cv.parentNode.insertBefore(surface, cv);
  bindPointerInput(surface);
  cv.remove();
}

// Islands on when the host's web process has the presenter; else cv stays
// in the document.
function startIslands() {
  if (PRESENTER_SLOTS === 0) return;
  islandSlots = Array.from({ length: PRESENTER_SLOTS }, islandSlot);
  moveInputOffCanvas();
  islandsOn = true;
  islandsFresh = true;
}
