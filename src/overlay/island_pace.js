'use strict';
// When the islands change: the pace at which frames reach them, and when
// they are planned again.
//
// Half rate. While everything on screen moves slowly (no more than
// SLOW_MOTION_PX per display frame) the islands take every second changed
// frame; anything faster (a throw, a fall, a carried pet), a drawing that
// left its island, or a frame that follows a pause is shown at once. A
// frame left out (a held frame: frame.js, holdFrame) is shown by the next
// frame, changed or not.
//
// Planning. A plan is made again only when something drawn leaves every
// island, or when the islands have grown far larger than what they hold;
// plans made in quick succession (something thrown or falling) leave ever
// more room, so an island stops chasing it frame by frame.

const SLOW_MOTION_PX = 2;
const ISLAND_SLACK = 40;        // room around a new plan's boxes, CSS px
const ISLAND_SLACK_MAX = 320;   // a plan made again and again (a throw) grows up to this
const ISLAND_REPLAN_FAST_MS = 400;
const ISLAND_SHRINK_MS = 1500;  // islands far larger than needed shrink after this long
const ISLAND_WASTE = 3;         // "far larger": this many times the area a fresh plan needs

let motionLast = [];
let islandsShownAt = -Infinity;
let islandSlack = ISLAND_SLACK;
let islandPlannedAt = -Infinity;

// Whether every mover moved no more than SLOW_MOTION_PX since the last frame
// (`pts`: x, y of each; null while something is held, which is never slow).
function motionIsSlow(pts) {
  const last = motionLast;
  motionLast = pts || [];
  if (!pts || last.length !== pts.length) return false;
  for (let i = 0; i < pts.length; i++) if (!(Math.abs(pts[i] - last[i]) <= SLOW_MOTION_PX)) return false;
  return true;
}

// The device-px boxes to put now (an unchanged frame puts nothing), or
// null: this frame is held, left for the next (frame.js, holdFrame).
// `changed` is the frame's changed boxes (null: none), `covered` whether
// the shown islands hold everything drawn, `movers` as for motionIsSlow.
function paceIslands(changed, covered, movers, now) {
  const slow = motionIsSlow(movers);
  if (changed === null) return [];
  if (slow && covered && now - islandsShownAt < 1.5 * frameMs) return null;
  islandsShownAt = now;
  return changed;
}

// A new plan for `needs` (CSS-px boxes that must be shown) when one is due,
// else null. `covered` tells whether the slots' rectangles `current` (null
// for none) hold them all, `cap` how many there may be.
function replanIslands(needs, covered, current, cap, now) {
  let due = !covered;
  if (covered && now - islandPlannedAt > ISLAND_SHRINK_MS) {
    const held = current.reduce((a, r) => a + (r ? boxArea(r) : 0), 0);
    const fresh = islandPlan(needs, ISLAND_SLACK, cap, winW, winH).reduce((a, r) => a + boxArea(r), 0);
    if (held > ISLAND_WASTE * fresh + 1) {
      due = true;
      islandSlack = ISLAND_SLACK;
    }
  }
  if (!due) return null;
  if (!covered) {
    islandSlack = now - islandPlannedAt < ISLAND_REPLAN_FAST_MS ? Math.min(ISLAND_SLACK_MAX, islandSlack * 2) : ISLAND_SLACK;
  }
  islandPlannedAt = now;
  return islandPlan(needs, islandSlack, cap, winW, winH);
}

// After the canvases were sized: the next frame plans anew.
function paceReset() {
  islandPlannedAt = -Infinity;
  islandSlack = ISLAND_SLACK;
}
