'use strict';
// Drawing a companion behind the pet: its shadow, the silk line it hangs
// from, the body with its hover, gait bob, lean or rider sway, squash and
// breathing, its face (kept in `pf` for the status card), wings, what it
// wears, a baby's pacifier and the glim it carries home; and the layer of
// them all (drawMoras).

// The wearer motion handed to drawAcc, reused for every companion.
const MORA_MV = { jig: 0, lean: 0, bob: 0, sq: 0, t: 0, ph: 0 };

// The face of this frame, first match: asleep, a face of its own, a look,
// a blink, else idle.
function moraFaceName(p, now, t) {
  if (moraResting(p, now)) return 'sleeping';
  if (now < (p.faceT || 0)) return p.faceId || 'happy';
  if (now < (p.lookUntil || 0)) return p.lookDir < 0 ? 'lookL' : 'lookR';
  const prof = animProf(p.sp);
  if ((1000 * t + 1000 * p.ph) % prof.blink < prof.blinkLen) return 'blink';
  return 'idle';
}

function drawMoraLine(p, i, sy) {
  ctx.strokeStyle = 'rgba(238,242,246,0.8)';
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  ctx.moveTo(p.x, p.y - SH * sy + 2);
  ctx.lineTo(curX + ((i % 3) - 1) * 12, curY);
  ctx.stroke();
}

// What it wears and carries, in the body's local space.
function drawMoraGear(c, p, sp, sy, q, bob, now, t, dt) {
  if (hasOwn(accEquip, sp.id)) {
    MORA_MV.jig = 0.55 * p.leanSm;
    MORA_MV.lean = p.leanSm;
    MORA_MV.bob = bob;
    MORA_MV.sq = q;
    MORA_MV.t = t;
    MORA_MV.ph = p.ph;
    accMV = MORA_MV;
    try {
      drawAcc(c, accEquip[sp.id], 0, -SH * sy + 2, Math.max(1.2, 0.9 * sy));
    } finally {
      accMV = null;
    }
  }
  if (isBaby(sp)) drawPaci(c, 0, -SH * sy * 0.42, Math.max(1, 0.85 * sy));
  if (p.carry) {
    bubbleIcon(c, 0, -SH * sy - 14 + Math.sin(5 * t + p.ph) * 1.5);
    if (Math.random() < 2.5 * dt) moraFx(p.x + uPm(8), p.y - SH * sy - 18, uPm(7), -18, 0.6, '#ffd75e', 'mote');
  }
}

function drawMora(p, i, now, dt) {
  const sp = SPECIES[p.sp];
  const c = ctx;
  const t = now / 1000;
  const s = moraScale(p);
  const b = Math.sin(2.6 * t + p.ph) * 0.028;
  const q = p.squash / (1 + Math.abs(p.squash) * 0.5) * (reduceMotion ? 0.4 : 1);
  const sx = s * (1 + 0.25 * q + b);
  const sy = s * (1 - 0.18 * q - 0.7 * b);
  const ground = p.fly || !p.plat ? p.y : p.plat.y;
  const sw = SW * sx * 1.1;
  c.globalAlpha = 0.85;
  c.drawImage(shadowImg(), p.x - sw / 2, ground - 3, sw, sw * 0.27);
  c.globalAlpha = 1;
  if (lineHolds(p, now)) drawMoraLine(p, i, sy);
  const walking = p.walkT !== null && !p.fly;
  const hover = sp.mv === 'hover' && !p.fly ? 10 + Math.sin(2.2 * t + p.ph) * 6 : 0;
  const bob = walking && !p.stackOn ? Math.abs(Math.sin(p.gait || 0)) * 2 : 0;
  let tilt;
  if (p.stackOn) {
    tilt = Math.sin(6 * t + p.ph) * 0.07;
    p.leanSm = 0;
  } else {
    const goal = walking ? Math.sign(p.walkT - p.x) * 0.05 * animProf(p.sp).lean : 0;
    p.leanSm = (p.leanSm || 0) + (goal - (p.leanSm || 0)) * Math.min(1, 9 * dt);
    tilt = p.leanSm;
  }
  const face = moraFaceName(p, now, t);
  p.pf = face;
  c.save();
  c.translate(p.x, p.y - hover - bob);
  c.rotate(tilt);
  c.globalAlpha = sp.trait === 'wisp' ? 0.85 : 1;
  const wings = legOf(sp).wings;
  if (wings) drawWings(c, t, sx, sy, p.fly, wings);
  c.imageSmoothingEnabled = false;
  c.drawImage(sprite(face, p.sp, false, true), -SW * sx / 2, -SH * sy, SW * sx, SH * sy);
  drawMoraGear(c, p, sp, sy, q, bob, now, t, dt);
  c.restore();
  c.globalAlpha = 1;
}

// The companions' layer, after the furniture and the egg and before the pet:
// each one not hidden, from the last to the first, so later companions are
// drawn behind earlier ones.
function drawMoras(now, dt) {
  for (let i = moras.length - 1; i >= 0; i--) {
    const p = moras[i];
    if (p && !moraHidden(p, now)) drawMora(p, i, now, dt);
  }
}
