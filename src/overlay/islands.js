'use strict';
// Islands. Under a compositing manager every frame a window presents is
// composited whole, however little of it changed, so what the page draws on
// the world canvas (cv, in no document once islands are on) is shown
// through a few small island windows inside the overlay, filled through the
// presenter (presenter.js). The overlay's own view shows nothing and
// presents nothing; it keeps the input (an empty surface where cv was, with
// the same listeners) and the keyboard. Without a presenter cv stays in the
// document and the overlay's view shows it, as a host without islands
// always had it.
//
// After each frame: the frame's pace (island_pace.js), a new plan when one
// is due (island_plan.js) handed to the slots (island_handoff.js), and one
// put of what changed (presenter.js).

let islandsOn = false;
let islandSlots = [];
// Every island is put whole at the next frame (islands just started).
let islandsFresh = false;

// Whether every box in device-px `drawn` lies inside a shown island.
function islandsCover(drawn) {
  const rects = islandSlots.map((s) => s.rect);
  return islandNeeds(drawn, dpr, winW, winH).every((b) => rects.some((r) => r && boxInside(b, r)));
}

// After every frame: `drawn` holds the device-px boxes where cv now holds
// drawing, `changed` those where its pixels may differ from before (null:
// the frame changed nothing).
function islandsAfterFrame(drawn, changed, now) {
  if (!islandsOn) return;
  if (islandsFresh) {
    islandsFresh = false;
    changed = drawn;
  }
  const shown = paceIslands(drawn, changed, now, islandsCover);
  if (!shown) return;
  const needs = islandNeeds(shown.drawn, dpr, winW, winH);
  const plan = replanIslands(needs, islandSlots.map((s) => s.rect), islandSlots.length, now);
  if (plan) handOffIslands(islandSlots, plan);
  putIslands(islandSlots, shown.changed);
}

// After the canvases were sized: every island is planned and put anew.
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
  wakeFrames();
}
