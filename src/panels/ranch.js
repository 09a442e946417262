'use strict';
// Ranch window state: the active species, names and shiny variants of the
// collection with their gold palette, the room phases, breeding picks and
// the running reveals.

let ranchOpen = false;
// Index into SPECIES of the main pet's species.
let active = 0;
// Species id to a player-given name (saved as "names").
let customNames = {};
// Species id to true for an owned shiny variant (saved as "shiny").
let shinyOwned = {};
// A random phase in [0, 5) per species for each room's idle animation.
const slotPh = SPECIES.map(() => Math.random() * 5);
let shopMode = false;
let breedMode = false;
let breedSel = [];
let pullAnim = null;
let pullResults = null;

// A copy of species palette pal in the gold tones of a shiny variant.
function SHINY_PAL(pal) {
  return { ...pal, b: '#fff2b8', l: '#fffbe8', s: '#ffe27a' };
}

// Placeholder until the ranch window is in: nothing to refit.
function fitRanch() {}

// Species index whose accessory picker is open, or null.
let accPick = null;
// A rename in progress: {i: species index, buf: typed text}, or null.
let nameEdit = null;

// Placeholder until the ranch window is in: a key pressed while a name is
// being edited.
function renameKey(e) {}

// Placeholder until the ranch window is in: the glim icon centred at (x, y).
function bubbleIcon(c, x, y) {
  drawSpr(c, 'gem', x, y, 2);
}
