'use strict';
// The HUD pass, back to front: the aiming crosshair, the HOME slot, the away
// report, the menu circle with its glim chip and home badge, the open items
// and toy strip, the first-run lines, the discovery hint, then the settings
// panel.

const HUD_INK = '#8a6b4a';
const HUD_PAPER = '#f3e6cd';
const HUD_LIT = '#ffe9b0';
const HUD_TEXT = '#5c4632';

function drawHud(now) {
  drawCrosshair();
  drawHomeSlot();
  drawAwayReport(now);
  const [fx, fy] = fabPos();
  const near = curX > -9000 && Math.hypot(curX - fx, curY - fy) < FAB_R;
  const alpha = near || fabOpen || fabDrag ? 0.95 : 0.6;
  drawFabCircle(fx, fy, alpha);
  drawGlimChip(fx, fy, alpha);
  drawHomeBadge(now, fx, fy);
  drawFabItems();
  drawFirstRun(now);
  drawHint(now);
  if (settingsOpen) drawSettings();
  ctx.globalAlpha = 1;
}

function drawCrosshair() {
  if (!treatAim || curX <= -9000) return;
  ctx.globalAlpha = 0.9;
  drawSpr(ctx, 'cross', curX, curY, 3);
  ctx.globalAlpha = 1;
}

// The active species' idle sprite squeezed into a 22 x 16 box centred on (x, y).
function drawPetIcon(c, x, y) {
  c.imageSmoothingEnabled = false;
  c.drawImage(sprite('idle', active, false, false), Math.round(x - 11), Math.round(y - 8), 22, 16);
}

function drawFabCircle(fx, fy, alpha) {
  const c = ctx;
  c.globalAlpha = alpha;
  c.fillStyle = HUD_PAPER;
  c.beginPath();
  c.arc(fx, fy, 17, 0, Math.PI * 2);
  c.fill();
  c.strokeStyle = HUD_INK;
  c.lineWidth = 2;
  c.beginPath();
  c.arc(fx, fy, 16, 0, Math.PI * 2);
  c.stroke();
  drawPetIcon(c, fx, fy);
  c.globalAlpha = 1;
  drawText(c, fabOpen ? '-' : '+', fx + 9, fy - 20, 1, HUD_INK, null, true);
}

// The glim balance in a chip left of the circle.
function drawGlimChip(fx, fy, alpha) {
  const c = ctx;
  const t = String(glim);
  const w = textW(t, 1) + 30;
  const x = Math.max(4, fx - 24 - w);
  const y = fy - 11;
  c.globalAlpha = alpha;
  c.fillStyle = HUD_PAPER;
  c.fillRect(x, y, w, 22);
  c.strokeStyle = HUD_INK;
  c.lineWidth = 2;
  c.strokeRect(x + 1, y + 1, w - 2, 20);
  bubbleIcon(c, x + 11, fy);
  drawText(c, t, x + 21, fy - 6, 1, HUD_TEXT);
  c.globalAlpha = 1;
}

// Sleep letters over the circle while the pet is parked, and how to wake it,
// each kept inside the work area under the circle where its spot would poke
// out (the circle may sit 28 px from the area's top, the letters rise above
// it, and the line is centred on it).
function drawHomeBadge(now, fx, fy) {
  if (!petHome) return;
  const c = ctx;
  const t = now / 1000;
  const area = usableRectAt(fx, fy);
  c.globalAlpha = 0.9;
  drawSleepLetter(c, area, fx + 8, fy - 24 + 2 * Math.sin(3 * t), '#5c86c9');
  drawSleepLetter(c, area, fx + 14, fy - 28 + 2 * Math.sin(3 * t + 1), '#8aa8d9');
  c.globalAlpha = 1;
  if (fabOpen) return;
  const msg = 'PET IS HOME - CLICK TO WAKE';
  // 4 px clear of the area's edges, which holds the 1 px shadow.
  const [x, y] = keepBoxInside(area, Math.round(fx - textW(msg, 1) / 2), fy + 30, textW(msg, 1), 7, 4);
  drawText(c, msg, x, y, 1, '#fff6e8', HUD_TEXT);
}

// One "Z" (5 x 7) at (x, y), or just inside the area where it would poke out.
function drawSleepLetter(c, area, x, y, color) {
  const [zx, zy] = keepBoxInside(area, x, y, textW('Z', 1), 7);
  drawText(c, 'Z', zx, zy, 1, color);
}

function drawItemIcon(c, id, cx, cy) {
  if (id === 'recall') drawPetIcon(c, cx, cy);
  else if (id === 'snack') drawSpr(c, TREATS[clampTo(treatKind, 0, TREATS.length - 1)].id, cx, cy, 2);
  else drawSpr(c, id, cx, id === 'toys' || id === 'barn' ? cy + 2 : cy, 2);
}

function drawFabItems() {
  if (!fabOpen) return;
  const c = ctx;
  const hover = curX > -9000 ? fabItemHit(curX, curY) : -1;
  FAB_ITEMS.forEach((id, k) => {
    const [x, y, w, h] = fabItemRect(k);
    const lit = fabItemLit(id);
    c.globalAlpha = hover === k || lit ? 0.95 : 0.62;
    c.fillStyle = lit ? HUD_LIT : HUD_PAPER;
    c.fillRect(x, y, w, h);
    c.strokeStyle = HUD_INK;
    c.lineWidth = 2;
    c.strokeRect(x + 2, y + 2, w - 4, h - 4);
    drawItemIcon(c, id, x + w / 2, y + h / 2);
  });
  if (toyboxOpen) drawToyStrip(c);
  c.globalAlpha = 1;
}

function drawToyStrip(c) {
  const [sx, sy] = toyboxStripRect();
  c.globalAlpha = 0.92;
  c.lineWidth = 1;
  TOY_SLOTS.forEach((kind, k) => {
    const x = sx + TOY_SLOT_W * k;
    c.fillStyle = toyOut(kind) ? HUD_LIT : HUD_PAPER;
    c.fillRect(x + 2, sy + 1, 32, 32);
    c.strokeStyle = HUD_INK;
    c.strokeRect(x + 3.5, sy + 2.5, 29, 29);
    drawSpr(c, kind, x + 18, sy + 19, toyIconScale(kind));
  });
}
