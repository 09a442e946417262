'use strict';
// Owned and equipped accessories, the accessory routine of the main pet and
// the prop spin it drives.

let accOwned = ['cap'];
// Species id to the accessory every slime of that species wears.
let accEquip = {};
let accAct = null;
let propSpin = 0;

// Placeholder until the accessory routines are in: the pet's routine pass
// (abort, start, step).
function accActStep(now, dt) {}

// Placeholder until the accessory routines are in: the accessory bit of a
// standing companion p that rides nobody (start and step).
function moraBitStep(p, now, dt) {}

// Placeholder until the accessory routines are in: ends companion p's
// running bit when it may no longer run (checked every frame, whatever the
// companion is doing).
function moraBitEndCheck(p, now) {}
