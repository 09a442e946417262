'use strict';
// The pet's face for this frame and its sprite.

const HELD_FACE = (now) => (now % 160 < 80 ? 'held1' : 'held2');

// Face timers by priority below sleep: the first running one wins.
const TIMED_FACES = [
  [() => shockUntil, 'shock'], [() => tickleUntil, 'laugh'], [() => annoyedUntil, 'grumpy'],
  [() => starUntil, 'star'], [() => winkUntil, 'wink'], [() => cryUntil, 'cry'], [() => poutUntil, 'pout'],
  [() => smugUntil, 'smug'], [() => blepUntil, 'blep'], [() => contentUntil, 'content'],
];

function faceName(now) {
  if (now < splatUntil || now < dizzyUntil) return 'dizzy';
  if (climbing) return HELD_FACE(now);
  if (held) {
    if (now < cuddleUntil) return 'content';
    if (now < petUntil) return 'happy';
    if (now < tickleUntil) return 'laugh';
    return HELD_FACE(now);
  }
  // Sleep outranks every reaction timer below.
  if (state === 'sleeping' || now < cushionNap) return 'sleeping';
  for (const [until, face] of TIMED_FACES) if (now < until()) return face;
  if (now < munchUntil) return now % 180 < 90 ? 'munch' : 'chew';
  if (now < blinkUntil) return 'blink';
  if (now < lookUntil && lookDir < 0) return 'lookL';
  if (now < lookUntil && lookDir > 0) return 'lookR';
  return 'idle';
}

// The sprite for this frame's face; every change of expression lands a
// small squash, so alternating faces read as a wobble.
function currentSprite(now) {
  const f = faceName(now);
  if (f !== lastFace && lastFace !== '') squashV += 0.45;
  lastFace = f;
  return sprite(f, active, false);
}
