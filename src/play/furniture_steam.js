'use strict';
// The furniture's clocks: the pet's cool-down per piece, the over-inflation
// of a tapped cushion or mat, and the steam over freshly filled kibble.
//
// On the page clock: the cool-downs, `cushionPoof`, `matPoof`, the bowl's
// `steamUntil` and the jar's `spillCd`. On the wall clock: the plant's
// `steamUntil` (perked leaves), the music box's `spinUntil` (turning key),
// the jar's `raidUntil` (wobble) and `cushionNapW`.

// Page-clock cool-downs of the pet's visits, one per piece.
let bowlCd = 0;
let cushionCd = 0;
let boxCd = 0;
let plantCd = 0;
let musicCd = 0;
let mirrorCd = 0;
let matCd = 0;
let jarCd = 0;

// Page-clock times until which a tapped cushion or mat over-inflates (0: not).
let cushionPoof = 0;
/** @type {number} */
let matPoof = 0;

// Steam rises from the bowl while its fresh kibble is hot.
function bowlSteam(now, dt) {
  if (!bowl || !(now < (bowl.steamUntil || 0)) || !(Math.random() < 5 * dt)) return;
  scatterFx(1, bowl.x, 8, bowl.y - 16, bowl.y - 16, 4, -16, -26, 0.9, '#e8e0d0');
}
