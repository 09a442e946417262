'use strict';
// Text in the 5 x 7 pixel font: every font pixel is an s x s filled square, so
// text stays crisp at any integer scale and needs no cached bitmaps.

// Draws text with its top-left corner at (x, y); returns the x just past the
// last glyph. An optional shadow colour is drawn first one pixel down-right;
// bold adds a pass one pixel to the right. The squares start on a whole
// pixel: from a fractional position (text that rises or follows something)
// neighbouring squares would blend into seams across every glyph.
function drawText(c, text, x, y, s, color, shadow, bold) {
  const str = String(text).toUpperCase();
  const px = Math.round(x);
  const py = Math.round(y);
  if (shadow) drawText(c, str, px + s, py + s, s, shadow);
  if (bold) drawText(c, str, px + s, py, s, color);
  c.fillStyle = color;
  let cx = px;
  for (let i = 0; i < str.length; i++) {
    const g = hasOwn(FONT, str[i]) ? FONT[str[i]] : FONT['?'];
    for (let r = 0; r < 7; r++) {
      const row = g[r];
      if (!row) continue;
      for (let k = 0; k < 5; k++) {
        if (row & (0x10 >> k)) c.fillRect(cx + k * s, py + r * s, s, s);
      }
    }
    cx += 6 * s;
  }
  return x + 6 * s * str.length;
}

// Width of text at scale s: five columns and one blank per character, without
// the trailing blank.
function textW(text, s) {
  return String(text).length * 6 * s - s;
}
