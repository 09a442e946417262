'use strict';
// Doodad, wing, shadow and halo bitmaps: each built once per key into a small
// off-screen canvas (the caches live as long as the page) and drawn scaled with
// image smoothing off.

const sprCache = new Map();
const wingCache = new Map();
let shadowBmp = null;
let haloBmp = null;

function newBitmap(w, h) {
  const cv = document.createElement('canvas');
  cv.width = w;
  cv.height = h;
  return cv;
}

function rowsWidth(rows) {
  let w = 0;
  for (const r of rows) w = Math.max(w, r.length);
  return w;
}

// The bitmap of doodad id, or null when there is no such doodad. A tint
// recolours one-colour doodads only; others keep their colours under the
// tinted key.
function sprImg(id, tint) {
  const key = tint ? id + ':' + tint : String(id);
  const hit = sprCache.get(key);
  if (hit) return hit;
  if (!hasOwn(SPR, id)) return null;
  const d = SPR[id];
  const bmp = newBitmap(rowsWidth(d.rows), d.rows.length);
  const c = bmp.getContext('2d');
  const oneColour = Object.keys(d.pal).length === 1;
  d.rows.forEach((row, y) => {
    for (let x = 0; x < row.length; x++) {
      const ch = row[x];
      if (!hasOwn(d.pal, ch)) continue;
      c.fillStyle = tint && oneColour ? tint : d.pal[ch];
      c.fillRect(x, y, 1, 1);
    }
  });
  sprCache.set(key, bmp);
  return bmp;
}

// Draws doodad id centred on (x, y) at scale s; an unknown id draws nothing.
function drawSpr(c, id, x, y, s, tint) {
  const img = sprImg(id, tint);
  if (!img) return;
  c.imageSmoothingEnabled = false;
  c.drawImage(img, Math.floor(x - img.width * s / 2 + 0.5), Math.floor(y - img.height * s / 2 + 0.5),
    img.width * s, img.height * s);
}

// Wing pose frame (0 raised, 1 middle, 2 downbeat) in the colour base, its
// shaft and edge a darker mix of the same colour.
function wingImg(frame, base) {
  const key = frame + ':' + base;
  const hit = wingCache.get(key);
  if (hit) return hit;
  const rows = WING_F[frame];
  if (!rows) return null;
  const m = hexRgb(base);
  const dk = mixRgb(m, hexRgb('#241b2e'), 0.4);
  const bmp = newBitmap(rowsWidth(rows), rows.length);
  const c = bmp.getContext('2d');
  const paint = { m: 'rgb(' + m.join(',') + ')', d: 'rgb(' + dk.join(',') + ')' };
  rows.forEach((row, y) => {
    for (let x = 0; x < row.length; x++) {
      const col = paint[row[x]];
      if (!col) continue;
      c.fillStyle = col;
      c.fillRect(x, y, 1, 1);
    }
  });
  wingCache.set(key, bmp);
  return bmp;
}

// The soft ground shadow under a slime, 44 x 12.
function shadowImg() {
  if (shadowBmp) return shadowBmp;
  const bmp = newBitmap(44, 12);
  const c = bmp.getContext('2d');
  const g = c.createRadialGradient(22, 6, 2, 22, 6, 21);
  g.addColorStop(0, 'rgba(0,0,0,0.22)');
  g.addColorStop(0.65, 'rgba(0,0,0,0.10)');
  g.addColorStop(1, 'rgba(0,0,0,0)');
  c.fillStyle = g;
  c.beginPath();
  c.ellipse(22, 6, 21, 5.5, 0, 0, Math.PI * 2);
  c.fill();
  shadowBmp = bmp;
  return bmp;
}

// The golden halo ring, 48 x 16.
function haloImg() {
  if (haloBmp) return haloBmp;
  const bmp = newBitmap(48, 16);
  const c = bmp.getContext('2d');
  c.beginPath();
  c.ellipse(24, 8, 20, 5.5, 0, 0, Math.PI * 2);
  c.lineWidth = 3;
  c.strokeStyle = 'rgba(238,194,63,0.9)';
  c.stroke();
  c.lineWidth = 1;
  c.strokeStyle = 'rgba(255,240,180,0.5)';
  c.stroke();
  haloBmp = bmp;
  return bmp;
}
