'use strict';
// Cached pictures: drawing that stays still (a panel's frame, its header and
// labels, a room, a crib, a card, the settings panel, the album) kept in a
// canvas of its own, in device pixels, and made again only when what it
// shows changes, as told by its key. The world then gets the picture as one
// image, the same image while nothing changed, so such a frame records
// nothing new and puts no pixel. The menu circle keeps a picture of its own
// (hud_draw.js).

// A picture record: its canvas, the key it was made for, the pattern it is
// filled in with, and where it goes.
function picture() {
  return { cv: null, key: null, pattern: null, x: 0, y: 0 };
}

// The key of a picture made from models (records of the plain values it
// shows): every value of each, in order, a list or a record by what it
// holds, so a value added to a model is in the key as well.
function modelKey(...models) {
  let key = '';
  for (const m of models) {
    for (const name in m) {
      const v = m[name];
      key += (v !== null && typeof v === 'object' ? JSON.stringify(v) : String(v)) + '|';
    }
  }
  return key;
}

// Draws the box [x0, y0, x1, y1] of `view`'s space (ctx, or a panel's view
// of it) from picture `pic`, made anew by `paint(c)` (drawing in that space
// on the picture's own context) when `key` changed. The picture is made on
// the device-pixel grid the box lands on, so it shows exactly the pixels
// drawing straight into the world would give; under a transform that turns
// or skews, `paint` draws straight into the view instead.
function drawPicture(view, pic, key, box, paint) {
  // Every view draws through ctx: its transform takes the box to device px.
  const m = ctx.getTransform();
  if (m.b !== 0 || m.c !== 0 || !(m.a > 0) || !(m.d > 0)) {
    paint(view);
    return;
  }
  const [x0, y0, x1, y1] = box;
  const dx = Math.floor(m.a * x0 + m.e);
  const dy = Math.floor(m.d * y0 + m.f);
  const w = Math.max(1, Math.ceil(m.a * x1 + m.e) - dx);
  const h = Math.max(1, Math.ceil(m.d * y1 + m.f) - dy);
  // The picture's transform: the view's, moved to the picture's corner.
  const pe = m.e - dx;
  const pf = m.f - dy;
  const full = key + '|' + m.a + ',' + m.d + ',' + pe + ',' + pf + ',' + w + 'x' + h;
  if (!pic.cv) pic.cv = document.createElement('canvas');
  if (full !== pic.key) {
    const c = pic.cv.getContext('2d');
    if (pic.cv.width !== w || pic.cv.height !== h) {
      pic.cv.width = w;
      pic.cv.height = h;
    }
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.clearRect(0, 0, w, h);
    c.setTransform(m.a, 0, 0, m.d, pe, pf);
    c.imageSmoothingEnabled = false;
    drawOnPixels(c);
    paint(c);
    pic.key = full;
    pic.pattern = ctx.createPattern(pic.cv, 'no-repeat');
  }
  pic.x = dx;
  pic.y = dy;
  // Filled in as a pattern on whole device pixels: under a panel's rounded
  // clip its edges are smoothed exactly as a fill drawn straight would be
  // (an image would be smoothed in another way).
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, dx, dy);
  ctx.imageSmoothingEnabled = false;
  ctx.fillStyle = pic.pattern;
  ctx.fillRect(0, 0, w, h);
  ctx.restore();
}
