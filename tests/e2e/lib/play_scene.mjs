// Finding furniture, the egg and the ball in the overlay window's own
// picture (windowPicture of pet_scene.mjs): each has colours of its own that
// neither the green starting pet nor the transparent (black) rest shows.

// Colours of the doodads, as [r, g, b].
export const COLOURS = {
  cushion: [0xf0, 0xa0, 0xc0],
  jar: [0xd8, 0xec, 0xf4],
  box: [0x4a, 0x38, 0x28],
  bowlHeap: [0xd9, 0xa0, 0x5b],
  egg: [0xf4, 0xea, 0xd8],
  ball: [0xe0, 0x5a, 0x6e],
};

// A test of the pixel at byte p of packed RGB: within `tol` of colour rgb.
export const nearColour = (rgb, tol = 6) => (px, p) =>
  Math.abs(px[p] - rgb[0]) <= tol && Math.abs(px[p + 1] - rgb[1]) <= tol && Math.abs(px[p + 2] - rgb[2]) <= tol;

// Box { x0, y0, x1, y1, cx, count } (window coordinates, inclusive) of the
// pixels within `tol` of colour rgb, inside the optional region
// [x0, y0, x1, y1]; null when there are none.
export function colourBoxIn(picture, rgb, { tol = 6, region = null } = {}) {
  const { w, h, rgb: px } = picture;
  const match = nearColour(rgb, tol);
  const [rx0, ry0, rx1, ry1] = region || [0, 0, w - 1, h - 1];
  let box = null;
  for (let y = Math.max(0, ry0); y <= Math.min(h - 1, ry1); y++) {
    for (let x = Math.max(0, rx0); x <= Math.min(w - 1, rx1); x++) {
      const p = (y * w + x) * 3;
      if (!match(px, p)) continue;
      if (!box) box = { x0: x, y0: y, x1: x, y1: y, count: 0 };
      box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
      box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
      box.count++;
    }
  }
  if (box) box.cx = (box.x0 + box.x1 + 1) / 2;
  return box;
}

// Within d px of a centre x and with the bottom row between lo and hi.
export const near = (box, cx, d, lo, hi) => !!box && Math.abs(box.cx - cx) <= d && box.y1 >= lo && box.y1 <= hi;
