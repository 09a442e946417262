'use strict';
// Ranch window state that the spine reads, and the owned shiny variants with
// their gold palette.

let ranchOpen = false;

// Species id to true for an owned shiny variant (saved as "shiny").
let shinyOwned = {};

// A copy of species palette pal in the gold tones of a shiny variant.
function SHINY_PAL(pal) {
  return { ...pal, b: '#fff2b8', l: '#fffbe8', s: '#ffe27a' };
}
