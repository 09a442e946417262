'use strict';
// Pixel art on whole device pixels. An image drawn without smoothing, and a
// rectangle filled with a colour, under a transform that neither turns,
// skews nor mirrors (or so little that no corner moves by SNAP_SKEW_PX), is
// drawn in device pixels with its edges moved to the nearest pixel
// boundaries. A canvas smooths the edges of a shape at fractional places,
// so pixel art at a fractional place or size (a breathing pet and what it
// wears, a bobbing baby and its pacifier) changed its edge pixels on every
// frame, however slowly it moved; on whole pixels it shows the same pixels
// until a motion reaches the next one, and frames between its steps change
// nothing. The world's recording (draw_record.js) and the cached pictures
// (render/picture.js) draw alike through these. A transform is [a, b, c, d,
// e, f], as the canvas has it.

const SNAP_SKEW_PX = 1 / 64;

// The device-pixel rectangle [x, y, w, h] that a user-space one lands on
// under transform m, its edges on whole pixels, written into out[at] to
// out[at + 3]; false (out left as it was) when m turns, skews or mirrors,
// or a side would round to nothing. The recorder writes into arrays its
// entries keep; the pictures take new ones (fillOnPixels, imageOnPixels).
function placeOnPixels(out, at, m, x, y, w, h) {
  if (!(m[0] > 0) || !(m[3] > 0)) return false;
  if (!(Number.isFinite(x) && Number.isFinite(y) && Number.isFinite(w) && Number.isFinite(h))) return false;
  if (Math.abs(m[1] * w) + Math.abs(m[2] * h) >= SNAP_SKEW_PX) return false;
  const x0 = Math.round(m[0] * x + m[2] * y + m[4]);
  const x1 = Math.round(m[0] * (x + w) + m[2] * y + m[4]);
  const y0 = Math.round(m[1] * x + m[3] * y + m[5]);
  const y1 = Math.round(m[1] * x + m[3] * (y + h) + m[5]);
  if (x1 <= x0 || y1 <= y0) return false;
  out[at] = x0;
  out[at + 1] = y0;
  out[at + 2] = x1 - x0;
  out[at + 3] = y1 - y0;
  return true;
}

// fillRect(x, y, w, h) on whole device pixels: its device rectangle into
// out[0..3], or false when the fill is not a colour (a gradient or pattern
// follows the transform) or the rectangle lands as given.
function fillPlaced(out, m, fillStyle, x, y, w, h) {
  if (typeof fillStyle !== 'string') return false;
  return placeOnPixels(out, 0, m, Math.min(x, x + w), Math.min(y, y + h), Math.abs(w), Math.abs(h));
}

function fillOnPixels(m, fillStyle, x, y, w, h) {
  const out = [0, 0, 0, 0];
  return fillPlaced(out, m, fillStyle, x, y, w, h) ? out : null;
}

// The source and destination rectangles of drawImage(img, ...a).
function imageRects(img, a) {
  const iw = img && (img.naturalWidth || img.videoWidth || img.width);
  const ih = img && (img.naturalHeight || img.videoHeight || img.height);
  return {
    src: a.length >= 8 ? a.slice(0, 4) : [0, 0, iw, ih],
    dst: a.length >= 8 ? a.slice(4, 8) : a.length >= 4 ? a.slice(0, 4) : [a[0], a[1], iw, ih],
  };
}

// drawImage from source rectangle sx, sy, sw, sh to dx, dy, dw, dh on whole
// device pixels: [sx, sy, sw, sh, x, y, w, h] with the destination in device
// pixels into out[0..7] (an array of eight), or false when smoothing is
// on, a size is not positive or the image lands as given.
function imagePlaced(out, m, smoothing, sx, sy, sw, sh, dx, dy, dw, dh) {
  if (smoothing || !(sw > 0 && sh > 0 && dw > 0 && dh > 0)) return false;
  if (!(Number.isFinite(sx) && Number.isFinite(sy))) return false;
  if (!placeOnPixels(out, 4, m, dx, dy, dw, dh)) return false;
  out[0] = sx;
  out[1] = sy;
  out[2] = sw;
  out[3] = sh;
  return true;
}

function imageOnPixels(m, smoothing, src, dst) {
  const out = [0, 0, 0, 0, 0, 0, 0, 0];
  return imagePlaced(out, m, smoothing, src[0], src[1], src[2], src[3], dst[0], dst[1], dst[2], dst[3]) ? out : null;
}

// Makes canvas context c (one of a picture's own) draw pixel art on whole
// device pixels, as the world does: its fillRect and drawImage.
function drawOnPixels(c) {
  if (c.onPixels) return;
  const fill = c.fillRect;
  const draw = c.drawImage;
  const matrix = () => {
    const t = c.getTransform();
    return [t.a, t.b, t.c, t.d, t.e, t.f];
  };
  c.fillRect = function (x, y, w, h) {
    const d = fillOnPixels(matrix(), c.fillStyle, x, y, w, h);
    if (!d) return fill.call(c, x, y, w, h);
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    fill.call(c, d[0], d[1], d[2], d[3]);
    c.restore();
  };
  c.drawImage = function (img, ...a) {
    const { src, dst } = imageRects(img, a);
    const d = imageOnPixels(matrix(), c.imageSmoothingEnabled, src, dst);
    if (!d) return draw.call(c, img, ...a);
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    draw.call(c, img, ...d);
    c.restore();
  };
  c.onPixels = true;
}
