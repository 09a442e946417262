'use strict';
// The pet's body update of each frame, first half: the box ride, the squash
// and shear springs, blinking, the support and pacing bounds, riding a
// window that slides sideways, growing up, then the life layer and the
// behaviour chooser. The motion modes (motion.js, flight.js) and treat
// seeking (treat_seek.js) run later in the frame.

// Frame values, found by the body update and read by the behaviour, life
// layer and drawing passes of the same frame.
let sup = { x: 0, y: winH, w: winW };
let petEdge = 0;
let lo = 0;
let hi = 0;
let onGround = true;
let bw = SW * 1.3;
let bh = SH * 1.3;
let scale = 1.3;
/** @type {number} */
let stretch = 0;
/** @type {number} */
let angle = 0;

// A support counts within 20 px past either end of a platform and 14 px of
// its height.
const SUP_OVERHANG = 20;
const SUP_HEIGHT = 14;

// Largest half-width of the active species' body shape, in grid pixels.
function shapeHalfWidth() {
  const sp = activeSpecies();
  const rows = hasOwn(SHAPES, sp.shape) ? SHAPES[sp.shape] : HW_ROUND;
  let m = 0;
  for (const v of rows) if (v > m) m = v;
  return m;
}

// The platform under the feet: the first one in list order that holds the
// pet, else the highest one below it.
function findSupport(x, y) {
  for (const p of plats) {
    if (x > p.x - SUP_OVERHANG && x < p.x + p.w + SUP_OVERHANG && Math.abs(p.y - y) < SUP_HEIGHT) return p;
  }
  return platUnder(x, y);
}

// Size, support, body half-width, pacing bounds and the standing flag.
function measureBody() {
  const size = blobSize();
  bw = size.w;
  bh = size.h;
  scale = size.scale;
  sup = findSupport(petX, petY);
  petEdge = Math.ceil(shapeHalfWidth() * scale) + 4;
  lo = sup.x + petEdge;
  hi = sup.x + sup.w - petEdge;
  if (hi < lo) lo = hi = sup.x + sup.w / 2;
  onGround = !held && !flying && !webbing && !petHome;
}

// The squash spring (velocity first, then position) and the shear spring,
// driven by the real horizontal motion since the last frame.
function stepSprings(dt) {
  squashV += (-95 * squash - 6.5 * squashV) * dt;
  squash += squashV * dt;
  const v = (petX - jigPX) / Math.max(dt, 0.001);
  jigPX = petX;
  jigV += (v * 0.0011 - jigX * 70 - jigV * 6.5) * dt;
  jigX = Math.max(-0.4, Math.min(0.4, jigX + jigV * dt));
  // A spring left alone whose swing no longer moves any pixel of the body
  // rests at exactly 0 (it would only ever near it), so a still pet draws
  // the very same picture frame after frame. (The shear swings at about
  // 8.4 rad/s.)
  if (Math.abs(squash) < 1e-4 && Math.abs(squashV) < 1e-3) squash = squashV = 0;
  if (v === 0 && Math.hypot(jigX, jigV / 8.4) < unseenTurn()) jigX = jigV = 0;
}

// A tilt or shear of the body (in radians) that moves none of its pixels
// by a fifth of a device pixel.
const unseenTurn = () => 0.2 / Math.max(1, SH * petSY * dpr);

// A support that slid sideways between platform reports carries a standing
// pet along; a jump of 400 px or more is another platform, not a slide.
function surfStep(now, dt) {
  if (onGround && prevSupY !== 0 && Math.abs(sup.y - prevSupY) < 10 && now >= boxHide) {
    const d = sup.x - prevSupX;
    if (d !== 0 && Math.abs(d) < 400) {
      if (Math.abs(d) > 10 && (state === 'sleeping' || now < cushionNap)) {
        awakeAt = Date.now();
        state = 'idle';
        cushionNap = cushionNapW = 0;
        shockUntil = now + 600;
        popText('!', petX, petY - bh - 14, 0.9);
      }
      petX += d;
      if (Math.abs(d) > 12) squashV += 0.45;
      if (Math.abs(d) > 34 && Math.random() < dt * 2) shockUntil = now + 700;
    }
  }
  prevSupX = sup.x;
  prevSupY = sup.y;
}

// The pet's update before the other passes of the frame (the egg, hints,
// routines, quirks and fidgets follow, then the motion mode).
function petUpdate(now, dt) {
  if (now < boxHide && box) {
    petX = box.x;
    petY = box.y;
    flying = false;
    petVX = petVY = 0;
  }
  stepSprings(dt);
  blinkStep(now);
  measureBody();
  surfStep(now, dt);
  growUpStep();
  lifeStep(now, dt);
  chooserStep(now, dt);
  greetStep(now, dt);
}

const kickPet = (n) => {
  squashV += n;
};

// Ambient legendary quirks of the pet while it is on the desktop.
function petQuirkStep(now, dt) {
  if (petHome || now < boxHide) return;
  legTick(activeSpecies(), petX, petY, dt, walkTarget !== null, flying, kickPet);
}
