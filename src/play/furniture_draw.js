'use strict';
// Drawing of the furniture, each piece with its small animation, after the
// crumbs and before the egg and the companions. A piece on a monitor floor
// is lifted so its sprite never reaches below the work area.

const PROP_SCALE = 3;

function drawBowl(q) {
  const x = Math.round(q.x);
  const y = Math.round(q.y);
  drawSpr(ctx, 'bowl', q.x, q.y - 5, PROP_SCALE);
  for (const [c, dx, dy, w, h] of BOWL_STOCK[propFill(q)]) {
    ctx.fillStyle = c;
    ctx.fillRect(x + dx, y + dy, w, h);
  }
}

// Occupied: the pet naps on it or a companion rests on it.
function cushionTaken(q, now) {
  if (now < cushionNap && Math.abs(petX - q.x) <= 34) return true;
  return moras.some((p) => now < (p.restUntil || 0) && Math.abs(p.x - q.x) <= 34);
}

// Drawn squashed from its base: vertical scale sy, the width keeping the volume.
function drawSquashed(id, q, sy, lift) {
  const sx = (1 / sy) * (2 - sy) * 0.5 + 0.5;
  ctx.save();
  ctx.translate(q.x, q.y);
  ctx.scale(sx, sy);
  drawSpr(ctx, id, 0, -8 / sy + lift, PROP_SCALE);
  ctx.restore();
}

function drawCushion(q, now, t) {
  const taken = cushionTaken(q, now);
  const fluff = now < cushionPoof ? 1 + Math.sin((cushionPoof - now) / 700 * Math.PI) * 0.12 : 1;
  const sy = taken ? 0.82 : (1 + Math.sin(1.4 * t) * 0.03) * fluff;
  drawSquashed('cushion', q, sy, taken ? 1 : Math.sin(1.4 * t) * 0.8);
}

// Rustling while the pet or a companion hides inside.
function drawCardboard(q, now, t, dt) {
  const rustle = now < boxHide || moras.some((p) => now < (p.hideUntil || 0) && Math.abs(p.x - q.x) <= 30);
  let dx = 0;
  if (rustle) {
    dx = Math.sin(23 * t) * 1.4;
    if (Math.random() < 3 * dt) scatterFx(1, q.x, 13, q.y - 12, q.y - 12, 10, -12, -12, 0.5, '#d8c49a');
  }
  drawSpr(ctx, 'box', q.x + dx, q.y - 5, PROP_SCALE);
}

// Sways; perked after a nuzzle or a watering, with droplets rising.
function drawPlant(q, wall, t, dt) {
  const perked = wall < (q.steamUntil || 0);
  if (perked && Math.random() < 6 * dt) scatterFx(1, q.x, 9, q.y - 30, q.y - 38, 0, -14, -14, 0.6, '#8ad4f0');
  ctx.save();
  ctx.translate(q.x, q.y - 5);
  ctx.rotate(perked ? Math.sin(5 * t) * 0.1 : Math.sin(1.6 * t) * 0.04);
  drawSpr(ctx, 'plant', 0, 0, PROP_SCALE);
  ctx.restore();
}

// Jitters and sends notes while its key turns.
function drawMusic(q, wall, t, dt) {
  let dx = 0;
  if (wall < (q.spinUntil || 0)) {
    dx = Math.sin(31 * t) * 0.8;
    if (Math.random() < 7 * dt) popText('♪', q.x + (2 * Math.random() - 1) * 15, q.y - 30 - 12 * Math.random(), 0.9);
  }
  drawSpr(ctx, 'music', q.x + dx, q.y - 4, PROP_SCALE);
}

// A gleam sweeps across the glass now and then.
function drawMirror(q, t) {
  drawSpr(ctx, 'mirror', q.x, q.y - 5, PROP_SCALE);
  const g = (Math.sin(0.9 * t) + 1) / 2;
  if (g <= 0.86) return;
  const k = (g - 0.86) / 0.14;
  ctx.globalAlpha = k * 0.7;
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(Math.round(q.x) + Math.round(k * 26 - 13), Math.round(q.y) - 46, 3, 26);
  ctx.globalAlpha = 1;
}

function drawMat(q, now, t) {
  const bloat = now < matPoof ? 1 + Math.sin((matPoof - now) / 800 * Math.PI) * 0.16 : 1;
  const m = (1 + Math.sin(1.8 * t) * 0.025) * bloat;
  ctx.save();
  ctx.translate(q.x, q.y);
  ctx.scale(1 + (1 - m) * 0.6, m);
  drawSpr(ctx, 'mat', 0, -8 / m, PROP_SCALE);
  ctx.restore();
}

// Shakes and sheds crumbs while raided or restocked; dim when empty.
function drawJar(q, wall, t, dt) {
  let dx = 0;
  if (wall < (q.raidUntil || 0)) {
    dx = Math.sin(27 * t) * 1.2;
    if (Math.random() < 5 * dt) scatterFx(1, q.x, 8, q.y - 24, q.y - 32, 15, -16, -16, 0.5, '#d9a05b');
  }
  drawSpr(ctx, 'jar', q.x + dx, q.y - 5, PROP_SCALE);
  if (propFill(q) > 0) return;
  ctx.fillStyle = 'rgba(92,70,50,0.55)';
  ctx.fillRect(q.x + dx - 13, q.y - 26, 26, 16);
}

function drawProp(kind, q, now, wall, t, dt) {
  switch (kind) {
    case 'bowl': drawBowl(q); break;
    case 'cushion': drawCushion(q, now, t); break;
    case 'box': drawCardboard(q, now, t, dt); break;
    case 'plant': drawPlant(q, wall, t, dt); break;
    case 'music': drawMusic(q, wall, t, dt); break;
    case 'mirror': drawMirror(q, t); break;
    case 'mat': drawMat(q, now, t); break;
    case 'jar': drawJar(q, wall, t, dt); break;
    default: break;
  }
}

function drawProps(now, dt = 0) {
  const t = now / 1000;
  let wall = 0;
  for (const [kind, q] of propsInOrder()) {
    if (!q) continue;
    if (!wall) wall = Date.now();
    const lift = propFloorLift(q, PROP_OVERHANG[kind]);
    if (lift) {
      ctx.save();
      ctx.translate(0, lift);
    }
    drawProp(kind, q, now, wall, t, dt);
    if (lift) ctx.restore();
  }
}
