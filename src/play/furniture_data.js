'use strict';
// Fixed numbers of the furniture: sizes, drawing offsets and the kibble
// overlays of the bowl's stock.

// Half-width by kind: the platform-clamp margin and the grab radius.
const PROP_HW = { bowl: 30, cushion: 34, box: 36, plant: 28, music: 30, mirror: 26, mat: 32, jar: 24 };

// How far each sprite reaches below the line it stands on; a piece on a
// monitor floor is lifted by that much so it never spills below the work area.
const PROP_OVERHANG = { bowl: 9, cushion: 6, box: 9, plant: 12, music: 8, mirror: 13, mat: 6, jar: 10 };

// Stock overlays of the bowl, as [colour, dx, dy, w, h] from its centre x and
// base y, by fill (2 is the sprite alone).
const BOWL_STOCK = [
  // Empty: the kibble masked and a shine on the rim.
  [['#5c4632', -16, -12, 30, 6], ['#a8855c', -8, -11, 6, 2], ['#a8855c', 5, -9, 3, 2]],
  // A few scraps left.
  [['#5c4632', -16, -12, 30, 6], ['#eec23f', -4, -11, 3, 3], ['#eec23f', 3, -10, 3, 3], ['#eec23f', -9, -10, 3, 3]],
  [],
  // Heaped above the rim.
  [['#eec23f', -10, -17, 4, 3], ['#eec23f', -4, -19, 4, 4], ['#eec23f', 3, -18, 4, 3], ['#eec23f', 8, -16, 3, 3],
    ['#d9a05b', -1, -21, 3, 3], ['#d9a05b', -7, -19, 3, 3]],
];

