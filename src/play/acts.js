'use strict';
// Signature acts: the showpiece of a species, one step per frame.

// Placeholder until the signature acts are in: a started act ends on the
// next frame as an act's end does, so the pet never stands frozen.
function sigStep(now, dt) {
  if (!sigT0) return;
  sigT0 = 0;
  sigId = null;
  sigInit = 0;
  nextWander = Math.max(nextWander, now + 900 + 900 * Math.random());
}

// Placeholder until the signature acts are in: the entrance burst of an act
// started for species record sp at the feet (x, y).
function sigWow(now, sp, x, y) {}
