'use strict';
// Settings panel state that the spine reads.

let settingsOpen = false;
let volDrag = null;
let reduceMotion = false;
