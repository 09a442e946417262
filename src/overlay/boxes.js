'use strict';
// Boxes as [x0, y0, x1, y1]: their area, union and overlap, and the two
// ways lists of them are kept short. Pure functions of their arguments.

const boxArea = (b) => Math.max(0, b[2] - b[0]) * Math.max(0, b[3] - b[1]);
const boxUnion = (a, b) => [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
const boxInside = (b, o) => b[0] >= o[0] && b[1] >= o[1] && b[2] <= o[2] && b[3] <= o[3];
const boxesMeet = (a, b, gap) => a[0] - gap < b[2] && b[0] - gap < a[2] && a[1] - gap < b[3] && b[1] - gap < a[3];

// Merges boxes that lie within `gap` of each other until none do.
function mergeNear(list, gap) {
  const out = list.map((b) => b.slice());
  for (let i = 0; i < out.length; i++) {
    for (let j = i + 1; j < out.length; j++) {
      if (!boxesMeet(out[i], out[j], gap)) continue;
      out[i] = boxUnion(out[i], out[j]);
      out.splice(j, 1);
      j = i;
    }
  }
  return out;
}

// Adds box b to a list of boxes that do not meet, merging it with those it
// meets or touches (whole-pixel boxes sharing an edge count as meeting), so the
// list stays short and still covers every box added.
function mergeBox(list, b) {
  let u = b.slice();
  for (let i = list.length - 1; i >= 0; i--) {
    if (!boxesMeet(list[i], u, 0.5)) continue;
    u = boxUnion(list[i], u);
    list.splice(i, 1);
    i = list.length;
  }
  list.push(u);
}
