'use strict';
// Accessory routine of the main pet and the prop spin it drives.

let accAct = null;
let propSpin = 0;
