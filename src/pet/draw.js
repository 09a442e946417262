'use strict';
// The pet's body transform of the current frame (squash, breathing,
// stretches, spin, lean, gait and dance tilts) and the drawing of the pet and
// what it carries: shadow and halo, snack, silk line, body with wings,
// accessory, pacifier and weather props, the tuck-in blanket and buff icons.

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
/** @type {number} */
let petAlpha = 1;

const SPIN_MS = 620;
// The wearer motion handed to drawAcc, reused every frame.
const PET_MV = { jig: 0, lean: 0, bob: 0, sq: 0, t: 0, ph: 0 };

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

// Turns the springs, acts and breathing of this frame into the two scales,
// and sets the frame's tilt `angle` while walking or dancing. stretch is the
// motion mode's stretch of this frame (0 while standing).
function petTransform(now, dt, stretch = 0) {
  const t = now / 1000;
  const sp = activeSpecies();
  const prof = animProf(active);
  const walking = walkTarget !== null;
  const mv = sp.mv || 'walk';
  if (walking && mv === 'walk') angle = Math.sin(t * 9) * 0.11;
  else if (walking && mv === 'scurry') {
    angle = Math.sin(t * 15) * 0.17;
    // A scurrying gait nibbles as it goes.
    munchUntil = now + 90;
  } else if (walking && mv === 'hover') angle = Math.sin(t * 3) * 0.05;
  spinStep(now);
  bob = 0;
  if (walking && mv === 'scurry') bob = Math.abs(Math.sin(t * 15 * prof.waddle)) * 1.6;
  else if (walking && mv === 'walk') bob = Math.abs(Math.sin(gaitPhase * prof.waddle)) * 2.6;
  else if (walking && mv === 'blink') bob = Math.sin(t * 12) > 0 ? 2 : 0;
  hoverBob = mv === 'hover' ? 3 + Math.sin(t * 2.4) * 2.2 : 0;
  const dancing = danceT0 && now - danceT0 < 1700 && !climbing;
  if (dancing) angle = Math.sin(now / 85) * 0.24;
  const danceSq = dancing ? Math.sin(now / 170) * 0.07 : 0;
  const climbSq = climbing ? Math.sin(now / 60) * 0.09 : 0;
  const shockStretch = now < shockUntil ? 0.12 : 0;
  const stretchUp = now < stretchUntil ? 0.16 : 0;
  const dir = walking ? Math.sign(walkTarget - petX) : lookDir;
  const goal = walking && !flying && !held ? dir * 0.055 * prof.lean : 0;
  leanSm += (goal - leanSm) * Math.min(1, dt * 9);
  // Settled closer than any pixel of the body shows, the lean is its goal,
  // so a pet standing still draws the very same picture frame after frame.
  if (Math.abs(leanSm - goal) < unseenTurn()) leanSm = goal;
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

// The shadow's width on the support.
const petShadowW = () => SW * petSX * 1.1;

// The ground shadow on the support (it stays there while the pet flies) and
// a legendary's halo. supY is the support's height.
function drawPetShadow(now, supY) {
  if (!petDrawn(now)) return;
  const w = petShadowW();
  ctx.drawImage(shadowImg(), petX - w / 2, supY - 4, w, w * 0.27);
  if (activeSpecies().r >= 3) {
    const hw = SW * petSX * 1.24 + Math.sin(now / 1000 * 3) * 4;
    ctx.globalAlpha = 0.55;
    ctx.drawImage(haloImg(), petX - hw / 2, supY - hw * 0.11 - 1, hw, hw * 0.33);
    ctx.globalAlpha = 1;
  }
}

// The chomp trait's fake desktop file (or folder), rocking gently where it lies.
function drawSnack(now) {
  if (!snack) return;
  ctx.save();
  ctx.translate(snack.x, snack.y);
  ctx.rotate(Math.sin(now / 1000 * 4) * 0.05);
  drawSpr(ctx, snack.kind === 'folder' ? 'folder' : 'file', 0, -9, 2);
  ctx.restore();
}

// The silk line from the crown of the drawn body to the pointer: while the
// pet hangs on it (slack lines sag), or shooting out during the webshot act.
// Nothing until the pointer position is known.
function drawSilkLine(now) {
  const shooting = sigId === 'webshot' && sigT0 !== 0;
  if (curX <= -9000 || !(webbing || shooting) || !petDrawn(now)) return;
  const tx = petX;
  const ty = petY - bob - hoverBob - SH * petSY + 2;
  const f = webbing ? 1 : Math.max(0, Math.min(1, (now - sigT0) / 380));
  const ex = tx + (curX - tx) * f;
  const ey = ty + (curY - ty) * f;
  const sag = webbing ? Math.max(0, (92 - Math.hypot(ex - tx, ey - ty)) * 0.1) : 0;
  ctx.strokeStyle = 'rgba(238,242,246,0.85)';
  ctx.lineWidth = 2;
  ctx.beginPath();
  ctx.moveTo(tx, ty);
  ctx.quadraticCurveTo((tx + ex) / 2, (ty + ey) / 2 + sag, ex, ey);
  ctx.stroke();
  if (webbing) {
    ctx.fillStyle = '#eef2f6';
    ctx.fillRect(ex - 2, ey - 2, 4, 4);
  }
}

// The worn accessory, swaying with the body's motion of this frame. The
// motion record is cleared again even if drawing fails, so still pictures
// (cards, panels) never inherit it.
function drawWornAcc(c, id, t, angle) {
  PET_MV.jig = jigX;
  PET_MV.lean = leanTilt + angle;
  PET_MV.bob = bob;
  PET_MV.sq = msq;
  PET_MV.t = t;
  PET_MV.ph = 0;
  accMV = PET_MV;
  try {
    drawAcc(c, id, 0, -SH * petSY + 2, Math.max(1.2, petSY * 0.9));
  } finally {
    accMV = null;
  }
}

// Where the body's transform puts the feet: the pet's feet lifted by its
// bob, hover and spin.
const petBodyY = () => petY - bob - hoverBob - spinLift * 13;
const petBodyAlpha = (sp) => petAlpha * (sp.trait === 'wisp' ? 0.85 : 1);

// Ids of the images keys name (an image is its identity).
const imageIds = new WeakMap();
let imageIdNext = 1;
function imageId(img) {
  let id = imageIds.get(img);
  if (id === undefined) imageIds.set(img, (id = imageIdNext++));
  return id;
}

// The key of what the pet's passes draw (its shadow, its body and its sleep
// bubble) when that is a still picture: the pet standing or asleep upright, drawn on whole
// device pixels with nothing that moves by itself about it (nothing worn or
// carried, no wings, halo, buff icons or focus ring); null otherwise. The
// pet's transform is then a translation, so the places are those the
// recording puts on whole pixels (pixel_snap.js).
function petPictureKey(now) {
  if (!petDrawn(now) || held || climbing || webbing || walkTarget !== null || spinT0 || pomo) return null;
  if (angle + leanTilt !== 0 || (!reduceMotion && jigX !== 0)) return null;
  const sp = activeSpecies();
  if (sp.r >= 3 || hasOwn(accEquip, sp.id) || isBaby(sp) || wxRainy() || wxSnowy()) return null;
  if (now < hyperUntil || Date.now() < noSleepUntil || ctx.imageSmoothingEnabled) return null;
  const shadow = shadowImg();
  const sw = petShadowW();
  const at = PET_KEY_AT;
  if (!imagePlaced(at, worldMatrix(), false, 0, 0, shadow.width, shadow.height, petX - sw / 2, sup.y - 4, sw,
    sw * 0.27)) return null;
  const sh = at[4] + ',' + at[5] + ',' + at[6] + ',' + at[7];
  const img = currentSprite(now);
  const w = SW * petSX;
  const h = SH * petSY;
  const m = worldMatrix();
  m[4] = dpr * petX;
  m[5] = dpr * petBodyY();
  if (!imagePlaced(at, m, false, 0, 0, img.width, img.height, -w / 2, -h, w, h)) return null;
  return sh + '|' + imageId(img) + ':' + img.width + 'x' + img.height + '@' + at[4] + ',' + at[5] + ',' + at[6] + ',' +
    at[7] + '*' + petBodyAlpha(sp) + '|' + (bubbleBox ? bubbleBox.join(',') : '');
}
const PET_KEY_AT = [0, 0, 0, 0, 0, 0, 0, 0];
const PET_KEY_M = [1, 0, 0, 1, 0, 0];
// The world's transform (the page at the pixel ratio), as the passes start from it.
function worldMatrix() {
  PET_KEY_M[0] = PET_KEY_M[3] = dpr;
  PET_KEY_M[1] = PET_KEY_M[2] = PET_KEY_M[4] = PET_KEY_M[5] = 0;
  return PET_KEY_M;
}

// The body with its feet at the origin: tilt, shear, spin, the pull of a
// hold, then wings or legs under the sprite, and what the pet wears and
// carries on top. angle is the tilt of this frame.
function drawPet(now, angle = 0) {
  if (!petDrawn(now)) return;
  const t = now / 1000;
  const c = ctx;
  const sp = activeSpecies();
  c.save();
  c.translate(petX, petBodyY());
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
  c.globalAlpha = petBodyAlpha(sp);
  const quirks = sp.r >= 3 ? petLeg() : null;
  if (quirks && quirks.wings) drawWings(c, t, petSX, petSY, flying, quirks.wings);
  if (quirks && quirks.legs && webbing) drawLegs(c, t, petSX, petSY);
  c.drawImage(currentSprite(now), -w / 2, -SH * petSY, w, SH * petSY);
  if (hasOwn(accEquip, sp.id)) drawWornAcc(c, accEquip[sp.id], t, angle);
  if (isBaby(sp)) drawPaci(c, 0, -SH * petSY * 0.42, Math.max(1, petSY * 0.85));
  if (wxRainy()) drawSpr(c, 'umbra', 13 * petSX, -SH * petSY * 0.72, Math.max(2, petSX * 1.6));
  // A snowflake glints above the head for 80 ms in every 2.2 s.
  if (wxSnowy() && now % 2200 < 80) {
    drawSpr(c, 'flake', Math.sin(t * 3) * 14 * petSX, -SH * petSY - 6 - Math.sin(t * 5) * 3, 2);
  }
  c.restore();
  c.globalAlpha = 1;
}

// The tuck-in blanket under the sleeping pointer, fading out over its last
// 600 ms, with a note now and then.
function drawBlanket(now) {
  if (!(now < blanketUntil)) return;
  ctx.globalAlpha = Math.min(1, (blanketUntil - now) / 600);
  drawSpr(ctx, 'blanket', blanketX, blanketY, 3);
  if (now % 2400 < 100) drawSpr(ctx, 'note', blanketX + 14, blanketY - 14, 1.4, '#8fd4f0');
  ctx.globalAlpha = 1;
}

// The chili rush and coffee buzz icons bobbing above the head; shown while
// the pet hides in the box too, not while it is parked.
function drawBuffIcons(now) {
  if (petHome) return;
  const t = now / 1000;
  const y = petY - SH * petSY - 14;
  if (now < hyperUntil) drawSpr(ctx, TREATS[2].id, petX - 14, y + Math.sin(t * 4) * 1.5, 2);
  if (Date.now() < noSleepUntil) drawSpr(ctx, TREATS[3].id, petX + 14, y + Math.sin(t * 4 + 1) * 1.5, 2);
}
