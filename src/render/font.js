'use strict';
// Text in the 5 x 7 pixel font: every font pixel is an s x s filled square, so
// text stays crisp at any integer scale and needs no cached bitmaps. The
// squares of a glyph are filled as a few rectangles, each covering squares
// that touch (a stem, a bar); together they cover each set pixel once, so
// the picture is the one square-by-square filling gives, at any alpha.

// Rectangles [column, row, width, height, ...] of each glyph's set pixels, by
// its row masks, made when the glyph is first drawn.
const glyphRectCache = new Map();

// Each row's runs of set pixels not covered yet, each grown downward over
// the rows below where all of it is set (none of those pixels can be
// covered already: what covers them started higher and covers this row).
function glyphRects(rows) {
  let out = glyphRectCache.get(rows);
  if (out) return out;
  out = [];
  const covered = [0, 0, 0, 0, 0, 0, 0];
  for (let r = 0; r < 7; r++) {
    const free = (rows[r] | 0) & ~covered[r];
    for (let k = 0; k < 5;) {
      if (!(free & (0x10 >> k))) {
        k++;
        continue;
      }
      let mask = 0;
      let e = k;
      while (e < 5 && free & (0x10 >> e)) mask |= 0x10 >> e++;
      let h = 1;
      while (r + h < 7 && ((rows[r + h] | 0) & mask) === mask) covered[r + h++] |= mask;
      out.push(k, r, e - k, h);
      k = e;
    }
    covered[r] |= free;
  }
  glyphRectCache.set(rows, out);
  return out;
}

// Rectangles of the pass being drawn, as quadruples x, y, w, h.
const textRects = [];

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
  let n = 0;
  let cx = px;
  for (let i = 0; i < str.length; i++) {
    const rects = glyphRects(hasOwn(FONT, str[i]) ? FONT[str[i]] : FONT['?']);
    for (let j = 0; j < rects.length; j += 4) {
      textRects[n++] = cx + rects[j] * s;
      textRects[n++] = py + rects[j + 1] * s;
      textRects[n++] = rects[j + 2] * s;
      textRects[n++] = rects[j + 3] * s;
    }
    cx += 6 * s;
  }
  // The world's recording context (ctx) takes them all in one call
  // (fillRects, not canvas API); a canvas's own context fills them one by one.
  if (typeof c.fillRects === 'function') {
    c.fillRects(textRects, n);
  } else {
    for (let j = 0; j < n; j += 4) c.fillRect(textRects[j], textRects[j + 1], textRects[j + 2], textRects[j + 3]);
  }
  return x + 6 * s * str.length;
}

// Width of text at scale s: five columns and one blank per character, without
// the trailing blank.
function textW(text, s) {
  return String(text).length * 6 * s - s;
}
