'use strict';
// Settings values: the master volume 0..1.

let vol = 1;
