'use strict';
// Ranch window state that the spine reads.

let ranchOpen = false;
