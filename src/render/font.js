'use strict';
// Pixel-font text. Placeholder until the font is in: draws nothing and
// answers the widths the font will give (6 px per glyph at scale 1).

function textW(text, s) {
  return String(text).length * 6 * s - s;
}

function drawText(c, text, x, y, s, color, shadow, bold) {
  return x + 6 * s * String(text).length;
}
