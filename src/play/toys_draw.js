'use strict';
// Drawing of the egg (with the furniture), and of treats and the ball
// (after the effect layers).

// Wobbles harder as it ages; cracks show after 70 s and 130 s.
// The egg's wobble turns in steps of EGG_TILT_STEP radians, under a pixel
// at its corners (18 px from the pivot at scale 3): frames between two steps
// draw the same picture, so they present nothing.
const EGG_TILT_STEP = 1 / 24;

// Where and how the egg is drawn: its base point, its tilt in steps, its crack.
function eggPose(now) {
  const e = egg;
  const age = now - e.t0;
  const amp = Math.min(0.22, 0.09 + age / EGG_SELF_HATCH * 0.2);
  const tilt = Math.sin(now / 1000 * (3 + age / 50000) + e.wob) * amp;
  const crack = age > 130000 ? 'crack2' : age > 70000 ? 'crack1' : '';
  return [e.x, e.y - 7 + propFloorLift(e, 8), Math.round(tilt / EGG_TILT_STEP), crack];
}

const eggPictureKey = (now) => eggPose(now).join(',');

function drawEgg(now) {
  if (!egg) return;
  const [x, y, steps, crack] = eggPose(now);
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(steps * EGG_TILT_STEP);
  drawSpr(ctx, 'egg', 0, 0, 3);
  if (crack) drawSpr(ctx, crack, 0, -4, 3);
  ctx.restore();
}

const treatSprite = (kind) => (Number.isInteger(kind) && kind >= 0 && kind < TREATS.length ? TREATS[kind] : TREATS[0]).id;

// A flying treat spins, a landed one bobs.
function drawTreats(t) {
  const f = treatFly;
  if (f) {
    ctx.save();
    ctx.translate(f.x, f.y);
    ctx.rotate(6 * t);
    drawSpr(ctx, treatSprite(f.kind), 0, 0, 2);
    ctx.restore();
  }
  if (treat) drawSpr(ctx, treatSprite(treat.kind), treat.x, treat.y - 6 + Math.sin(5 * t) * 1.5, 2);
}

// Squished after a hard landing, spinning as it rolls (not while held),
// with a shine that stays on top.
function drawBall() {
  const b = ball;
  const img = b && sprImg('ball');
  if (!img) return;
  const sq = b.sq || 0;
  const d = 2 * b.r;
  ctx.save();
  ctx.translate(b.x, b.y - b.r * (1 - 0.35 * sq));
  if (!ballHeld) ctx.rotate(b.rot);
  ctx.scale(1 + 0.45 * sq, 1 - 0.35 * sq);
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(img, -b.r, -b.r, d, d);
  ctx.restore();
  ctx.fillStyle = 'rgba(255,255,255,0.45)';
  ctx.fillRect(Math.round(b.x - 5), Math.round(b.y - d + 3), 4, 2);
}

function drawToys(now) {
  drawTreats(now / 1000);
  drawBall();
}
