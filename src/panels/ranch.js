'use strict';
// Ranch window state: the active species, names and shiny variants of the
// collection with their gold palette, the room phases, the modes, breeding
// picks and the running reveals; opening, closing and fitting the window.

// The window's picture: drawn here, shown in the world at the end of each
// frame with its frame around it (panel_frames.js).
const rc = document.createElement('canvas');
const rctx = panelView(rc);

let ranchOpen = false;
let ranchPage = 0;
let sortMode = 0;
let filtMode = 1;
// Index into SPECIES of the main pet's species.
/** @type {number} */
let active = 0;
// Species id to a player-given name (saved as "names").
let customNames = {};
// Species id to true for an owned shiny variant (saved as "shiny").
let shinyOwned = {};
// A random phase in [0, 5) per species for each room's idle animation.
const slotPh = SPECIES.map(() => Math.random() * 5);
let shopMode = false;
/** @type {boolean} */
let breedMode = false;
/** @type {number[]} */
let breedSel = [];
// The x10 chip is armed: PULL makes ten pulls.
let pull10 = false;
let pullAnim = null;
let pullResults = null;

// A copy of species palette pal in the gold tones of a shiny variant.
function SHINY_PAL(pal) {
  return { ...pal, b: '#fff2b8', l: '#fffbe8', s: '#ffe27a' };
}

// Species index whose accessory picker is open, or null.
let accPick = null;
// A rename in progress: {i: species index, buf: typed text}, or null.
let nameEdit = null;

// The display name of a species record (an index is accepted too): its
// custom name when one is set, else its catalogue name.
function spName(sp) {
  const rec = typeof sp === 'number' ? SPECIES[sp] : sp;
  if (!rec) return '';
  return hasOwn(customNames, rec.id) ? customNames[rec.id] : rec.name;
}

// Sets the canvas height and keeps the page inside the list (the paged
// list, when the caller has it at hand).
function fitRanch(list = pageList()) {
  if (rc.height !== RANCH_H) {
    rc.height = RANCH_H;
    rctx.imageSmoothingEnabled = false;
  }
  if (rc.width !== RW) {
    rc.width = RW;
    rctx.imageSmoothingEnabled = false;
  }
  ranchPage = clampTo(ranchPage, 0, Math.max(1, Math.ceil(list.length / PAGE_N)) - 1);
}

// Opens the window (force true), closes it (false) or toggles it. Closing
// drops a pending results sheet and ends a rename without storing it; the
// bestiary card stays.
function toggleRanch(force) {
  ranchOpen = force === undefined ? !ranchOpen : !!force;
  accPick = null;
  pullResults = null;
  if (!ranchOpen) {
    nameEdit = null;
    endPanelDrag('ranch');
  } else {
    fitRanch();
    if (!seen) {
      seen = true;
      markDirty();
    }
    breedMode = false;
    breedSel = [];
    placeRanch();
  }
  panelsChanged();
}
