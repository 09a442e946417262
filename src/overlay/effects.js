'use strict';
// Shared effect layers: short-lived particles any code pushes onto, advanced
// and drawn once per frame and removed when their life runs out.

const crumbs = [];
const zzzs = [];
const bangs = [];
const hearts = [];
const fx = [];
const ripples = [];

const FX_CAP = 80;
const FX_CAP_REDUCED = 24;

// Walks a list from its last record to its first; `step` advances a record
// and answers false when it is gone (it is then removed before drawing).
function walkBack(list, step, draw) {
  for (let i = list.length - 1; i >= 0; i--) {
    const r = list[i];
    if (!step(r)) {
      list.splice(i, 1);
      continue;
    }
    draw(r);
  }
}

function dropOldest(list, cap) {
  if (list.length > cap) list.splice(0, list.length - cap);
}

// Crumbs fall to their floor line (drawn after the pet's shadow and snack).
function drawCrumbs(dt) {
  walkBack(crumbs, (c) => {
    c.vy += 700 * dt;
    c.y += c.vy * dt;
    c.life -= 1.6 * dt;
    const floor = c.floor !== undefined ? c.floor : petY;
    return c.life > 0 && !(c.y > floor - 10);
  }, (c) => {
    ctx.globalAlpha = Math.max(0, c.life);
    ctx.fillStyle = '#ffd27f';
    ctx.fillRect(c.x, c.y, 4, 4);
  });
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

// The sleep bubble and letters of the pet, the cushion nap and napping companions.
function spawnSleepLetters(now, dt) {
  if (!petHome && state === 'sleeping' && !held && !flying) {
    if (now > bubblePop) bubble += 14 * dt;
    const br = Math.min(7, bubble);
    if (br > 0.5) {
      const bs = br / 3;
      const side = Math.ceil(7 * bs);
      ctx.globalAlpha = 0.8;
      drawBox('bubble', Math.round(petX + 0.28 * 14 * petSX - 3.5 * bs), Math.round(petY - 13 * petSY - 3.5 * bs), side, side);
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

// The effect-layer pass, drawn over the pet and its markers.
function drawEffects(now, dt) {
  walkBack(ripples, (r) => {
    r.r += 70 * dt;
    r.life -= 2.1 * dt;
    return r.life > 0;
  }, (r) => {
    ctx.globalAlpha = Math.min(0.5, 0.5 * r.life);
    drawBox('ring', Math.round(r.x - r.r), Math.round(r.y - 0.3 * r.r), Math.ceil(2 * r.r), Math.ceil(0.6 * r.r));
  });
  walkBack(gravRings, (r) => {
    r.r -= 60 * dt;
    r.life -= 1.4 * dt;
    return r.life > 0 && r.r >= 6;
  }, (r) => {
    ctx.globalAlpha = Math.min(0.45, 0.45 * r.life);
    drawBox('ringv', Math.round(r.x - r.r), Math.round(r.y - 0.7 * r.r), Math.ceil(2 * r.r), Math.ceil(1.4 * r.r));
  });
  dropOldest(fx, reduceMotion ? FX_CAP_REDUCED : FX_CAP);
  walkBack(fx, (p) => {
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.life -= 0.9 * dt;
    return p.life > 0;
  }, (p) => {
    ctx.globalAlpha = Math.min(1, p.life);
    if (p.spr) {
      drawSpr(ctx, p.spr, p.x, p.y, 1.5);
    } else {
      ctx.fillStyle = p.c;
      ctx.fillRect(p.x, p.y, 3, 3);
    }
  });
  ctx.globalAlpha = 1;
  spawnSleepLetters(now, dt);
  walkBack(zzzs, (z) => {
    z.y -= 18 * dt;
    z.x += 6 * dt;
    z.life -= 0.5 * dt;
    return z.life > 0;
  }, (z) => {
    ctx.globalAlpha = Math.min(1, z.life);
    drawText(ctx, 'Z', z.x, z.y, 2, '#7b95a8', '#00000044', true);
  });
  walkBack(bangs, (b) => {
    b.y -= 30 * dt;
    b.life -= 1.4 * dt;
    return b.life > 0;
  }, (b) => {
    ctx.globalAlpha = Math.min(1, b.life);
    const glyph = hasOwn(BANG_SPR, b.t) ? BANG_SPR[b.t] : null;
    if (glyph) drawSpr(ctx, glyph, b.x, b.y - 6, 2);
    else drawText(ctx, String(b.t), b.x, b.y - 8, 2, '#e04f5f', '#00000055', true);
  });
  walkBack(hearts, (h) => {
    h.y -= 26 * dt;
    h.life -= 0.9 * dt;
    return h.life > 0;
  }, (h) => {
    ctx.globalAlpha = Math.min(1, h.life);
    drawSpr(ctx, 'heart', h.x, h.y, 2);
  });
  ctx.globalAlpha = 1;
}
