'use strict';
// Doodad bitmaps. Placeholder until the doodad table is in: no bitmap
// exists yet, so nothing is drawn. The pop-up glyph table is final.

const SPR = {};

const BANG_SPR = { '✦': 'star', '♪': 'note', '♫': 'note', '♥': 'heart', '★': 'star5', '💎': 'gem' };

function sprImg(id, tint) {
  return undefined;
}

function drawSpr(c, id, x, y, s, tint) {
  const img = sprImg(id, tint);
  if (!img) return;
  c.drawImage(img, Math.round(x - img.width * s / 2), Math.round(y - img.height * s / 2), img.width * s, img.height * s);
}
