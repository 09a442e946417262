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

// Placeholder until the ranch window is in: only the flag flips.
function toggleRanch() {
  ranchOpen = !ranchOpen;
}

// Placeholder until the ranch window is in: the glim icon centred on (x, y),
// a round green drop with two eyes and a shine.
function bubbleIcon(c, x, y) {
  const widths = [6, 10, 12, 12, 12, 10, 6];
  c.fillStyle = '#8fe8c0';
  widths.forEach((w, i) => c.fillRect(Math.round(x - w / 2), Math.round(y - 7 + 2 * i), w, 2));
  c.fillStyle = '#2e5a44';
  c.fillRect(Math.round(x - 4), Math.round(y - 2), 2, 3);
  c.fillRect(Math.round(x + 3), Math.round(y - 2), 2, 3);
  c.fillStyle = '#ffffff';
  c.fillRect(Math.round(x - 4), Math.round(y - 5), 3, 2);
}
