'use strict';
// Colour helpers shared by the sprite and doodad painters.

// "#rrggbb" to [r, g, b].
function hexRgb(h) {
  return [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
}

// Per channel a + (b - a) * f, truncated to an integer.
function mixRgb(a, b, f) {
  return [Math.trunc(a[0] + (b[0] - a[0]) * f), Math.trunc(a[1] + (b[1] - a[1]) * f),
    Math.trunc(a[2] + (b[2] - a[2]) * f)];
}
