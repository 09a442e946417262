'use strict';
// The pet's presence clock: wall-clock milliseconds of the user's last presence
// (pointer motion, touch, feeding).

let awakeAt = Date.now();
