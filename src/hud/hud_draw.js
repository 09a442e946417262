'use strict';
// The HUD pass, back to front: the aiming crosshair, the save notice, the
// HOME slot, the away report, the menu circle with its glim chip and home
// badge, the open items and toy strip, the first-run lines and the discovery
// hint. The settings panel is drawn apart, after the panels (drawPasses,
// frame_passes.js).

const HUD_INK = '#8a6b4a';
const HUD_PAPER = '#f3e6cd';
const HUD_LIT = '#ffe9b0';
const HUD_TEXT = '#5c4632';

function drawHud(now) {
  drawCrosshair();
  drawSaveNotice(now);
  drawHomeSlot();
  drawAwayReport(now);
  const [fx, fy] = fabPos();
  drawFabBadge(now, fx, fy, fabAlpha(fx, fy));
  drawFabItems();
  drawFirstRun(now);
  drawHint(now);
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

// The menu circle, its glim chip and the home badge change only now and
// then: the balance, the menu's state, the pointer coming near, the pet
// going home, the sleep letters' next whole-pixel step. They are drawn into
// one cached picture, drawn again only when one of those changed; the
// canvas gets that picture as one image, the same image while nothing
// changed, so such a frame presents nothing new.
const fabBadge = { cv: null, key: '', icon: null, x: 0, y: 0 };
const BADGE_PAD = 3;
const SLEEP_STEPS_PER_S = 4;

// What the badge shows, placed: the key names all of it but the pet icon.
function fabBadgeLayout(now, fx, fy, alpha) {
  const t = String(glim);
  const chipW = textW(t, 1) + 30;
  const chipX = Math.max(4, fx - 24 - chipW);
  const lay = { fx, fy, alpha, glim: t, chipX, chipW, letters: null, line: null };
  let x0 = chipX;
  let y0 = fy - 20;
  let x1 = fx + 19;
  let y1 = fy + 19;
  if (petHome) {
    const area = usableRectAt(fx, fy);
    // The letters bob on a clock of SLEEP_STEPS_PER_S ticks a second, so
    // the picture changes a few times a second at most.
    const tt = Math.floor(now / 1000 * SLEEP_STEPS_PER_S) / SLEEP_STEPS_PER_S;
    lay.letters = [sleepLetterAt(area, fx + 8, fy - 24 + 2 * Math.sin(3 * tt)),
      sleepLetterAt(area, fx + 14, fy - 28 + 2 * Math.sin(3 * tt + 1))];
    for (const [zx, zy] of lay.letters) {
      x0 = Math.min(x0, zx);
      y0 = Math.min(y0, zy);
      x1 = Math.max(x1, zx + 5);
      y1 = Math.max(y1, zy + 7);
    }
    if (!fabOpen) {
      const w = textW(HOME_LINE, 1);
      // 4 px clear of the area's edges, which holds the 1 px shadow.
      lay.line = keepBoxInside(area, Math.round(fx - w / 2), fy + 30, w, 7, 4);
      x0 = Math.min(x0, lay.line[0]);
      y0 = Math.min(y0, lay.line[1]);
      x1 = Math.max(x1, lay.line[0] + w + 1);
      y1 = Math.max(y1, lay.line[1] + 8);
    }
  }
  lay.box = [x0 - BADGE_PAD, y0 - BADGE_PAD, x1 + BADGE_PAD, y1 + BADGE_PAD];
  lay.key = [fx, fy, alpha, fabOpen, t, dpr, String(lay.letters), String(lay.line), lay.box].join('|');
  return lay;
}

// Brighter while the pointer is near, the menu open or the circle held.
function fabAlpha(fx, fy) {
  const near = curX > -9000 && Math.hypot(curX - fx, curY - fy) < FAB_R;
  return near || fabOpen || fabDrag ? 0.95 : 0.6;
}

// What the circle and its badge show now, as a key (the pet icon by its
// species and shine).
function fabBadgeKey(now) {
  const [fx, fy] = fabPos();
  const sp = SPECIES[active];
  return fabBadgeLayout(now, fx, fy, fabAlpha(fx, fy)).key + '|' + active + '|' + !!(sp && shinyOwned[sp.id] === true);
}

function drawFabBadge(now, fx, fy, alpha) {
  const lay = fabBadgeLayout(now, fx, fy, alpha);
  const icon = sprite('idle', active, false, false);
  if (!fabBadge.cv) fabBadge.cv = document.createElement('canvas');
  if (lay.key !== fabBadge.key || icon !== fabBadge.icon) {
    // Device pixels, so the picture lands on whole pixels at any ratio.
    const [x0, y0, x1, y1] = lay.box;
    const dx = Math.floor(x0 * dpr);
    const dy = Math.floor(y0 * dpr);
    const cw = Math.max(1, Math.ceil(x1 * dpr) - dx);
    const ch = Math.max(1, Math.ceil(y1 * dpr) - dy);
    const bc = fabBadge.cv.getContext('2d');
    if (fabBadge.cv.width !== cw || fabBadge.cv.height !== ch) {
      fabBadge.cv.width = cw;
      fabBadge.cv.height = ch;
    }
    bc.setTransform(1, 0, 0, 1, 0, 0);
    bc.clearRect(0, 0, cw, ch);
    bc.setTransform(dpr, 0, 0, dpr, -dx, -dy);
    bc.imageSmoothingEnabled = false;
    drawFabCircle(bc, fx, fy, alpha);
    drawGlimChip(bc, lay);
    drawHomeBadge(bc, lay);
    bc.globalAlpha = 1;
    Object.assign(fabBadge, { key: lay.key, icon, x: dx, y: dy });
  }
  const m = ctx.getTransform();
  ctx.globalAlpha = 1;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(fabBadge.cv, fabBadge.x, fabBadge.y);
  ctx.setTransform(m.a, m.b, m.c, m.d, m.e, m.f);
}

function drawFabCircle(c, fx, fy, alpha) {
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
function drawGlimChip(c, lay) {
  const { fy, glim: t, chipX: x, chipW: w } = lay;
  const y = fy - 11;
  c.globalAlpha = lay.alpha;
  c.fillStyle = HUD_PAPER;
  c.fillRect(x, y, w, 22);
  c.strokeStyle = HUD_INK;
  c.lineWidth = 2;
  c.strokeRect(x + 1, y + 1, w - 2, 20);
  bubbleIcon(c, x + 11, fy);
  drawText(c, t, x + 21, fy - 6, 1, HUD_TEXT);
  c.globalAlpha = 1;
}

const HOME_LINE = 'PET IS HOME - CLICK TO WAKE';

// Sleep letters over the circle while the pet is parked, and how to wake it,
// each kept inside the work area under the circle where its spot would poke
// out (the circle may sit 28 px from the area's top, the letters rise above
// it, and the line is centred on it).
function drawHomeBadge(c, lay) {
  if (!lay.letters) return;
  c.globalAlpha = 0.9;
  drawText(c, 'Z', lay.letters[0][0], lay.letters[0][1], 1, '#5c86c9');
  drawText(c, 'Z', lay.letters[1][0], lay.letters[1][1], 1, '#8aa8d9');
  c.globalAlpha = 1;
  if (lay.line) drawText(c, HOME_LINE, lay.line[0], lay.line[1], 1, '#fff6e8', HUD_TEXT);
}

// Where one "Z" (5 x 7) at (x, y) is drawn: on whole pixels, just inside
// the area where it would poke out.
function sleepLetterAt(area, x, y) {
  const [zx, zy] = keepBoxInside(area, x, y, textW('Z', 1), 7);
  return [Math.round(zx), Math.round(zy)];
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
