'use strict';
// The pet's body transform of the current frame. Placeholder values until
// the pet's drawing is in: the start scale on both axes.

let petSX = 1.3;
let petSY = 1.3;
