'use strict';
// The pet's body transform of the current frame (squash, breathing,
// stretches, spin, lean) and the drawing of its shadow, halo and body.

// Scale factors of this frame on each axis, and the lifts of the body.
let petSX = 1.3;
let petSY = 1.3;
let bob = 0;
let hoverBob = 0;
let spinA = 0;
let spinLift = 0;
let spinStr = 0;
let leanTilt = 0;
let msq = 0;
// 1 unless an act fades the pet.
let petAlpha = 1;

const SPIN_MS = 620;

// The eased twirl: a crouch, a full turn while stretching tall, a settling pop.
function spinStep(now) {
  spinA = spinLift = spinStr = 0;
  if (!spinT0) return;
  const p = (now - spinT0) / SPIN_MS;
  if (p >= 1) {
    spinT0 = 0;
    squashV += 3;
    return;
  }
  spinA = (1 - (1 - p) ** 3) * 2 * Math.PI;
  spinLift = Math.sin(p * Math.PI);
  spinStr = p < 0.18 ? -(1 - p / 0.18) * 0.1 : spinLift * 0.16;
}

// Turns the springs, acts and breathing of this frame into the two scales.
// stretch is the motion mode's stretch of this frame (0 while standing).
function petTransform(now, dt, stretch = 0) {
  const t = now / 1000;
  const sp = activeSpecies();
  const prof = animProf(active);
  const walking = walkTarget !== null;
  const mv = sp.mv || 'walk';
  spinStep(now);
  bob = 0;
  if (walking && mv === 'scurry') bob = Math.abs(Math.sin(t * 15 * prof.waddle)) * 1.6;
  else if (walking && mv === 'walk') bob = Math.abs(Math.sin(gaitPhase * prof.waddle)) * 2.6;
  else if (walking && mv === 'blink') bob = Math.sin(t * 12) > 0 ? 2 : 0;
  hoverBob = mv === 'hover' ? 3 + Math.sin(t * 2.4) * 2.2 : 0;
  const dancing = danceT0 && now - danceT0 < 1700 && !climbing;
  const danceSq = dancing ? Math.sin(now / 170) * 0.07 : 0;
  const climbSq = climbing ? Math.sin(now / 60) * 0.09 : 0;
  const shockStretch = now < shockUntil ? 0.12 : 0;
  const stretchUp = now < stretchUntil ? 0.16 : 0;
  const dir = walking ? Math.sign(walkTarget - petX) : lookDir;
  const goal = walking && !flying && !held ? dir * 0.055 * prof.lean : 0;
  leanSm += (goal - leanSm) * Math.min(1, dt * 9);
  leanTilt = leanSm;
  const sleeping = state === 'sleeping';
  const a = sleeping && !held ? 0.05 : 0.028;
  const f = sleeping ? 1.2 : 2.6 * prof.breathe;
  const breathe = Math.sin(t * f) * a;
  msq = squash / (1 + Math.abs(squash) * 0.5) * (reduceMotion ? 0.4 : 1);
  const scale = blobSize().scale;
  petSX = scale * (1 + msq * 0.25 + breathe + stretch - shockStretch * 0.7 - stretchUp * 0.6 + danceSq + climbSq -
    spinStr * 0.6);
  petSY = scale * (1 - msq * 0.18 - breathe * 0.7 - stretch * 0.5 + shockStretch + stretchUp - danceSq - climbSq +
    spinStr);
}

const petDrawn = (now) => !petHome && now >= boxHide;

// The ground shadow on the support (it stays there while the pet flies) and
// a legendary's halo. supY is the support's height.
function drawPetShadow(now, supY) {
  if (!petDrawn(now)) return;
  const w = SW * petSX * 1.1;
  ctx.drawImage(shadowImg(), petX - w / 2, supY - 4, w, w * 0.27);
  if (activeSpecies().r >= 3) {
    const hw = SW * petSX * 1.24 + Math.sin(now / 1000 * 3) * 4;
    ctx.globalAlpha = 0.55;
    ctx.drawImage(haloImg(), petX - hw / 2, supY - hw * 0.11 - 1, hw, hw * 0.33);
    ctx.globalAlpha = 1;
  }
}

// The body with its feet at the origin: tilt, shear, spin, the pull of a
// hold, then the sprite. angle is the motion mode's tilt of this frame.
function drawPet(now, angle = 0) {
  if (!petDrawn(now)) return;
  const t = now / 1000;
  const c = ctx;
  c.save();
  c.translate(petX, petY - bob - hoverBob - spinLift * 13);
  c.rotate((angle + leanTilt) * (reduceMotion ? 0.35 : 1));
  if (!reduceMotion) c.transform(1, 0, jigX, 1, 0, 0);
  if (spinT0 && !reduceMotion) {
    const mid = -SH * petSY * 0.45;
    c.translate(0, mid);
    c.rotate(spinA);
    c.translate(0, -mid);
  }
  if (held && heldStretch > 0.02 && !reduceMotion) {
    c.rotate(heldStretchAng);
    c.scale(1 + heldStretch, 1 - heldStretch * 0.45);
    c.rotate(-heldStretchAng);
  }
  const w = SW * petSX * (walkTarget !== null ? 1 + Math.sin(t * 18) * 0.04 : 1);
  c.globalAlpha = petAlpha * (activeSpecies().trait === 'wisp' ? 0.85 : 1);
  c.drawImage(currentSprite(now), -w / 2, -SH * petSY, w, SH * petSY);
  c.restore();
  c.globalAlpha = 1;
}
