'use strict';
// Signature acts: the showpiece of a species, one step per frame.

// Placeholder until the signature acts are in.
function sigStep(now, dt) {}
