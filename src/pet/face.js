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

// What the pet's next reactions and the panels opened most will draw, made
// ahead of need one thing a frame, so none of it lands on the frame that
// first shows it: the audio (the first frame, before anything is on
// screen), then, once the save is in, the pet's sprites in every face, the
// sprites of the ranch's rooms on its page and of the nursery's cribs, and
// the frame pictures of the ranch, the pet's status card and the nursery.
// Once all is made nothing is checked again until what it depends on
// changes.
let aheadKey = null;

function aheadStep() {
  warmAudio();
  if (!saveReady) return;
  const key = [active, owned.length, ranchPage, sortMode, filtMode, SPECIES.length, dpr,
    Object.keys(shinyOwned).length].join('|');
  if (key === aheadKey) return;
  const babies = babyIdx();
  const wanted = Object.keys(FACES).map((f) => [f, active, false]);
  for (const i of pageItems()) wanted.push(['idle', i, !owned.includes(SPECIES[i].id)]);
  for (const i of babies) wanted.push(['idle', i, false]);
  if (warmSprite(wanted)) return;
  const frames = [framed(RW, RANCH_H), framed(KW, KH_PET), framed(NW, nurseryHeight(babies.length))];
  if (frames.some(([w, h]) => warmPanelFrame(w, h))) return;
  aheadKey = key;
}
