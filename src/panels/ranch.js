'use strict';
// Ranch window state: the active species, names and shiny variants of the
// collection, the room phases, breeding picks and the running reveals.

let ranchOpen = false;
// Index into SPECIES of the main pet's species.
let active = 0;
let customNames = {};
let shinyOwned = {};
// A random phase in [0, 5) per species for each room's idle animation.
const slotPh = SPECIES.map(() => Math.random() * 5);
let breedMode = false;
let breedSel = [];
let pullAnim = null;
let pullResults = null;

// Placeholder until the ranch window is in: nothing to refit.
function fitRanch() {}
