'use strict';
// Shared effect layers: short-lived particles any code pushes onto, advanced
// once per frame by an update pass (stepEffects), drawn by the draw passes
// (drawCrumbs, drawEffects) and removed when their life runs out.

const crumbs = [];
const zzzs = [];
const bangs = [];
const hearts = [];
const fx = [];
const ripples = [];

const FX_CAP = 80;
const FX_CAP_REDUCED = 24;

function dropOldest(list, cap) {
  if (list.length > cap) list.splice(0, list.length - cap);
}

// Crumbs fall to their floor line.
function stepCrumbs(dt) {
  for (let i = crumbs.length - 1; i >= 0; i--) {
    const c = crumbs[i];
    c.vy += 700 * dt;
    c.y += c.vy * dt;
    c.life -= 1.6 * dt;
    const floor = c.floor !== undefined ? c.floor : petY;
    if (!(c.life > 0 && !(c.y > floor - 10))) crumbs.splice(i, 1);
  }
}

// Crumbs, drawn after the pet's shadow and snack.
function drawCrumbs() {
  for (let i = crumbs.length - 1; i >= 0; i--) {
    const c = crumbs[i];
    ctx.globalAlpha = Math.max(0, c.life);
    ctx.fillStyle = '#ffd27f';
    ctx.fillRect(c.x, c.y, 4, 4);
  }
  ctx.globalAlpha = 1;
}

// Draws doodad id stretched to a box, crisp like every doodad, whatever an
// earlier pass left the smoothing at.
function drawBox(id, x, y, w, h) {
  const img = sprImg(id);
  if (!img) return;
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(img, x, y, w, h);
}

// The sleep letters and the sleep bubble change on one clock of steps: a
// letter rises 18 px a second, so it is drawn at the whole pixel it reached
// at the last step (one pixel a step) and at one of a few levels of its
// fading alpha, and the bubble at the size it had then. Every letter steps
// at the same moments, so the frames between steps draw what the last one
// did.
const SLEEP_STEP_MS = 1000 / 18;
const SLEEP_ALPHA_LEVELS = 8;
// The step last taken, and where the bubble is drawn: [x, y, side] in page
// px, or null for none.
let sleepStep = -1;
let bubbleBox = null;
let bubbleAtX = 0;
let bubbleAtY = 0;

// Where the letter is drawn and at what alpha, as of this step.
function stepLetterShown(z) {
  z.sx = Math.round(z.x);
  z.sy = Math.round(z.y);
  z.sa = Math.ceil(Math.min(1, z.life) * SLEEP_ALPHA_LEVELS) / SLEEP_ALPHA_LEVELS;
}

// The sleep bubble of radius br beside the pet, as this frame's body scales place it.
function bubbleBoxOf(br) {
  const bs = br / 3;
  const side = Math.ceil(7 * bs);
  return [Math.round(petX + 0.28 * 14 * petSX - 3.5 * bs), Math.round(petY - 13 * petSY - 3.5 * bs), side];
}

// The sleep bubble and letters of the pet, the cushion nap and napping
// companions. The bubble is drawn at its size of the last step, but shows
// at once when it starts, at its full size when it pops and is gone at once
// after.
function stepSleepLetters(now, dt, newStep) {
  if (!petHome && state === 'sleeping' && !held && !flying) {
    if (now > bubblePop) bubble += 14 * dt;
    const br = Math.min(7, bubble);
    if (br <= 0.5) bubbleBox = null;
    else if (newStep || br >= 7 || bubbleBox === null || petX !== bubbleAtX || petY !== bubbleAtY) {
      bubbleBox = bubbleBoxOf(br);
      bubbleAtX = petX;
      bubbleAtY = petY;
    }
    if (br >= 7) {
      bubble = 0;
      bubblePop = now + 1600;
      squashV += 2;
    }
    if (now - lastZzz > 1300) {
      lastZzz = now;
      zzzs.push({ x: petX + 22, y: petY - 55, life: 1 });
    }
  } else {
    bubbleBox = null;
  }
  if (!petHome && now < cushionNap && now - lastZzz > 1700) {
    lastZzz = now;
    zzzs.push({ x: petX + 20, y: petY - 50, life: 0.8 });
  }
  for (const p of moras) {
    if (now < (p.restUntil || 0) && now - (p.zzzT || 0) > 1900) {
      p.zzzT = now;
      zzzs.push({ x: p.x + 18, y: p.y - 44, life: 0.8 });
    }
  }
}

// Steps the records of a list from its last to its first; one whose life
// ran out (`step` answers false) is removed.
function stepList(list, step) {
  for (let i = list.length - 1; i >= 0; i--) if (!step(list[i])) list.splice(i, 1);
}

// The time step and sleep step the record steps below take (set by
// stepEffects, so they need no closure a frame).
let effectDt = 0;
let effectNewStep = false;
function stepRipple(r) {
  r.r += 70 * effectDt;
  r.life -= 2.1 * effectDt;
  return r.life > 0;
}
function stepGravRing(r) {
  r.r -= 60 * effectDt;
  r.life -= 1.4 * effectDt;
  return r.life > 0 && r.r >= 6;
}
function stepFx(p) {
  p.x += p.vx * effectDt;
  p.y += p.vy * effectDt;
  p.life -= 0.9 * effectDt;
  return p.life > 0;
}
function stepLetter(z) {
  z.y -= 18 * effectDt;
  z.x += 6 * effectDt;
  z.life -= 0.5 * effectDt;
  if (!(z.life > 0)) return false;
  if (effectNewStep || z.sa === undefined) stepLetterShown(z);
  return true;
}
function stepBang(b) {
  b.y -= 30 * effectDt;
  b.life -= 1.4 * effectDt;
  return b.life > 0;
}
function stepHeart(h) {
  h.y -= 26 * effectDt;
  h.life -= 0.9 * effectDt;
  return h.life > 0;
}

// The effect layers advanced by a frame's step (an update pass): crumbs,
// ripples, gravity rings, fx, the sleep bubble and letters, pop-ups, hearts.
function stepEffects(now, dt) {
  stepCrumbs(dt);
  effectDt = dt;
  stepList(ripples, stepRipple);
  stepList(gravRings, stepGravRing);
  dropOldest(fx, reduceMotion ? FX_CAP_REDUCED : FX_CAP);
  stepList(fx, stepFx);
  const step = Math.floor(now / SLEEP_STEP_MS);
  effectNewStep = step !== sleepStep;
  sleepStep = step;
  stepSleepLetters(now, dt, effectNewStep);
  stepList(zzzs, stepLetter);
  stepList(bangs, stepBang);
  stepList(hearts, stepHeart);
}

// The effect-layer pass, drawn over the pet and its markers, each list from
// its last record to its first.
function drawEffects() {
  for (let i = ripples.length - 1; i >= 0; i--) {
    const r = ripples[i];
    ctx.globalAlpha = Math.min(0.5, 0.5 * r.life);
    drawBox('ring', Math.round(r.x - r.r), Math.round(r.y - 0.3 * r.r), Math.ceil(2 * r.r), Math.ceil(0.6 * r.r));
  }
  for (let i = gravRings.length - 1; i >= 0; i--) {
    const r = gravRings[i];
    ctx.globalAlpha = Math.min(0.45, 0.45 * r.life);
    drawBox('ringv', Math.round(r.x - r.r), Math.round(r.y - 0.7 * r.r), Math.ceil(2 * r.r), Math.ceil(1.4 * r.r));
  }
  for (let i = fx.length - 1; i >= 0; i--) {
    const p = fx[i];
    ctx.globalAlpha = Math.min(1, p.life);
    if (p.spr) {
      drawSpr(ctx, p.spr, p.x, p.y, 1.5);
    } else {
      ctx.fillStyle = p.c;
      ctx.fillRect(p.x, p.y, 3, 3);
    }
  }
  if (bubbleBox) {
    ctx.globalAlpha = 0.8;
    drawBox('bubble', bubbleBox[0], bubbleBox[1], bubbleBox[2], bubbleBox[2]);
  }
  for (let i = zzzs.length - 1; i >= 0; i--) {
    const z = zzzs[i];
    ctx.globalAlpha = z.sa;
    drawText(ctx, 'Z', z.sx, z.sy, 2, '#7b95a8', '#00000044', true);
  }
  for (let i = bangs.length - 1; i >= 0; i--) {
    const b = bangs[i];
    ctx.globalAlpha = Math.min(1, b.life);
    const glyph = hasOwn(BANG_SPR, b.t) ? BANG_SPR[b.t] : null;
    if (glyph) drawSpr(ctx, glyph, b.x, b.y - 6, 2);
    else drawText(ctx, String(b.t), b.x, b.y - 8, 2, '#e04f5f', '#00000055', true);
  }
  for (let i = hearts.length - 1; i >= 0; i--) {
    const h = hearts[i];
    ctx.globalAlpha = Math.min(1, h.life);
    drawSpr(ctx, 'heart', h.x, h.y, 2);
  }
  ctx.globalAlpha = 1;
}
