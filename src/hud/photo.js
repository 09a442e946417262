'use strict';
// Photo mode and album state that the spine reads.

let albumOpen = false;
let photoHide = false;
