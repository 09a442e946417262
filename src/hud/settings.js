'use strict';
// Settings panel state that the spine reads.

let settingsOpen = false;
let volDrag = null;
let reduceMotion = false;

// The master volume 0..1.
let vol = 1;
