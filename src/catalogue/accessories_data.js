'use strict';
// The accessories in shop order, their motion classes and their pixel art.

// Price in glim of an accessory without a price of its own.
const ACC_COST = 300;

// id, upper-case name, dy: the drawing's reference line below the wearer's top
// centre in accessory units; season: sold only in that window; cost: its own
// price; prem: a premium item. "cap" is owned from the start.
const ACCS = [
  { id: 'cap', name: 'CAP', dy: -1 },
  { id: 'specs', name: 'SPECS', dy: 9 },
  { id: 'bow', name: 'BOW', dy: 0 },
  { id: 'crown', name: 'CROWN', dy: -1 },
  { id: 'tophat', name: 'TOPHAT', dy: -1 },
  { id: 'halo', name: 'HALO', dy: -5 },
  { id: 'party', name: 'PARTY', dy: -1 },
  { id: 'flower', name: 'FLOWER', dy: 0 },
  { id: 'phones', name: 'PHONES', dy: 1 },
  { id: 'stache', name: 'STACHE', dy: 13 },
  { id: 'patch', name: 'PATCH', dy: 9 },
  { id: 'shades', name: 'SHADES', dy: 9 },
  { id: 'antenna', name: 'ANTENNA', dy: -1 },
  { id: 'leaf', name: 'LEAF', dy: -1 },
  { id: 'beanie', name: 'BEANIE', dy: -1 },
  { id: 'horns', name: 'HORNS', dy: 0 },
  { id: 'band', name: 'BAND', dy: 3 },
  { id: 'wiz', name: 'WIZARD', dy: -1 },
  { id: 'mohawk', name: 'MOHAWK', dy: -1 },
  { id: 'prop', name: 'PROPEL', dy: -1 },
  { id: 'scarf', name: 'SCARF', dy: 15 },
  { id: 'beret', name: 'BERET', dy: -1 },
  { id: 'clip', name: 'CLIP', dy: 2 },
  { id: 'ribbon', name: 'RIBBON', dy: 0 },
  { id: 'pumpkin', name: 'PUMPKIN', dy: -1, season: 'halloween' },
  { id: 'santa', name: 'SANTA', dy: -1, season: 'winter' },
  { id: 'monocle', name: 'MONOCLE', dy: 9, cost: 800, prem: true },
  { id: 'tiara', name: 'TIARA', dy: -1, cost: 1000, prem: true },
  { id: 'wings', name: 'WINGS', dy: 4, cost: 1400, prem: true },
];

// How a worn accessory follows a moving body: hats tip and lag, face gear
// slides, dangling pieces trail, floaters bob on their own clock.
const ACC_MOTION = {
  cap: 'hat', specs: 'face', bow: 'tail', crown: 'hat', tophat: 'hat', halo: 'float', party: 'hat',
  flower: 'tail', phones: 'hat', stache: 'face', patch: 'face', shades: 'face', antenna: 'tail', leaf: 'tail',
  beanie: 'hat', horns: 'hat', band: 'hat', wiz: 'hat', mohawk: 'hat', prop: 'hat', scarf: 'tail', beret: 'hat',
  clip: 'face', ribbon: 'tail', pumpkin: 'hat', santa: 'hat', monocle: 'face', tiara: 'hat', wings: 'float',
};

const accSteps = (n, colour, f) => Array.from({ length: n }, (_, i) => [colour, ...f(i)]);

// Figures as filled rectangles [colour, left, top, width, height] in units
// from the reference point (x, y + dy u), later ones over earlier ones; a
// sixth element "line" strokes the rectangle with a line one unit wide.
// The halo's ring, the propeller's blades and the wings are drawn in code.
const ACC_ART = {
  cap: [['#e05a6e', -5, 0, 10, 3], ['#b8405a', -5, 2, 10, 1], ['#e05a6e', -9, 2, 5, 1], ['#ffffff', -1, -1, 2, 1],
    ['#f08a9a', -0.5, 0, 0.5, 2], ['#ffd0d8', -0.5, -2, 1, 1]],
  specs: [['#2f2f3a', -8, 0, 6, 5, 'line'], ['#2f2f3a', 2, 0, 6, 5, 'line'], ['#2f2f3a', -2, 2, 4, 1],
    ['rgba(255,255,255,0.75)', -7, 1, 2, 1], ['rgba(255,255,255,0.75)', 3, 1, 2, 1]],
  bow: [['#e05a6e', -6, -2, 5, 5], ['#e05a6e', 1, -2, 5, 5], ['#b8405a', -6, 2, 5, 1], ['#b8405a', 1, 2, 5, 1],
    ['#f08a9a', -5, -1, 2, 1], ['#f08a9a', 2, -1, 2, 1], ['#b8405a', -1.5, -1, 3, 3], ['#ffd0d8', -1, -0.5, 1, 1]],
  crown: [['#b8860b', -7, 4, 14, 1], ['#eec23f', -7, 2, 14, 3], ['#eec23f', -6, 0, 3, 2], ['#eec23f', -1.5, -1, 3, 3],
    ['#eec23f', 3, 0, 3, 2], ['#e05a6e', -1, 2, 2, 1], ['#4a90e8', -5, 3, 1, 1], ['#4a90e8', 4, 3, 1, 1],
    ['#fff2b0', -1, -1, 1, 1]],
  tophat: [['#3a3a48', -4.5, -7, 9, 9], ['#55556a', -3.5, -6, 1, 4], ['#e05a6e', -4.5, -1, 9, 1.5],
    ['#2f2f3a', -7, 2, 14, 1], ['#22222a', -6, 3, 12, 1]],
  halo: [['#fff2b0', -0.5, -1, 1, 1]],
  party: [['#5ac8f0', -5, 1, 10, 2], ['#5ac8f0', -4, -1, 8, 2], ['#5ac8f0', -3, -3, 6, 2], ['#5ac8f0', -2, -5, 4, 2],
    ['#5ac8f0', -1, -7, 2, 2], ['#ffd75e', -5, 2, 10, 1], ['#ff8fb8', -4, -1, 8, 1], ['#ffd75e', -3, -3, 6, 1],
    ['#ff8fb8', -2, -5, 4, 1], ['#ff8fb8', -1.5, -9, 3, 2], ['#ffffff', -1, -9, 1, 1]],
  flower: [['#5fbf5a', 4, 3, 3, 1], ['#ff8fb8', 7, -2, 2, 2], ['#ff8fb8', 5, 0, 2, 2], ['#ff8fb8', 9, 0, 2, 2],
    ['#ff8fb8', 7, 2, 2, 2], ['#ffc2d4', 7.5, -1.5, 1, 1], ['#ffd75e', 7, 0, 2, 2], ['#e0a82e', 8, 1, 1, 1]],
  phones: [['#3a3a48', -5, -2, 10, 1.5], ['#3a3a48', -7, -1, 2, 2], ['#3a3a48', 5, -1, 2, 2],
    ['#3a3a48', -8.5, 0.5, 1.5, 3], ['#3a3a48', 7, 0.5, 1.5, 3], ['#e05a6e', -10, 3, 3, 5], ['#e05a6e', 7, 3, 3, 5],
    ['#b8405a', -10, 7, 3, 1], ['#b8405a', 7, 7, 3, 1], ['#f08a9a', -9.5, 4, 1, 2], ['#f08a9a', 7.5, 4, 1, 2]],
  stache: [['#5c4632', -4, 0, 8, 1], ['#5c4632', -6, 1, 5, 1], ['#5c4632', 1, 1, 5, 1], ['#5c4632', -7, 2, 2, 1],
    ['#5c4632', 5, 2, 2, 1], ['#5c4632', -8, 1, 1, 1], ['#5c4632', 7, 1, 1, 1], ['#7a6048', -3, 0, 2, 0.5],
    ['#7a6048', 1, 0, 2, 0.5]],
  patch: [...accSteps(6, '#22222a', (i) => [-9 + 3 * i, -4 + i, 3, 1]), ['#1a1a22', -8, 0, 6, 5]],
  shades: [['#2f2f3a', -10, 0.5, 2, 1], ['#2f2f3a', 8, 0.5, 2, 1], ['#1a1a22', -8, 0, 6, 4], ['#1a1a22', 2, 0, 6, 4],
    ['#1a1a22', -7, 4, 4, 1], ['#1a1a22', 3, 4, 4, 1], ['#1a1a22', -2, 1, 4, 1],
    ['rgba(255,255,255,0.6)', -7, 1, 2, 1], ['rgba(255,255,255,0.6)', 3, 1, 2, 1]],
  antenna: [['#2f2f3a', -0.5, -6, 1, 7], ['#2f2f3a', -1.5, 0, 3, 1], ['#e05a6e', -1.5, -9, 3, 3],
    ['#ffd0d8', -1, -8.5, 1, 1]],
  leaf: [['#5c4632', -0.5, -2, 1, 3], ['#5fbf5a', 0, -4, 4, 2], ['#5fbf5a', 2, -5, 3, 1], ['#5fbf5a', -4, -3, 3, 1.5],
    ['#8fe08a', 1, -4, 2, 1], ['#3f8f3f', 0.5, -3, 3, 0.5]],
  beanie: [['#4a90e8', -5, -1, 10, 4], ['#4a90e8', -4, -2, 8, 1], ['#6aa8f0', -3, -1, 1, 3], ['#6aa8f0', 0, -2, 1, 4],
    ['#6aa8f0', 3, -1, 1, 3], ['#2f6fc0', -6, 2, 12, 2], ['#ffffff', -1.5, -4, 3, 2], ['#dde8f8', -1.5, -3, 3, 1]],
  horns: [['#f5ead8', -7, -1, 3, 2], ['#f5ead8', -8, -3, 2, 2], ['#f5ead8', -8, -4, 1, 1], ['#f5ead8', 4, -1, 3, 2],
    ['#f5ead8', 6, -3, 2, 2], ['#f5ead8', 7, -4, 1, 1], ['#c9b89a', -7, 0, 3, 1], ['#c9b89a', 4, 0, 3, 1]],
  band: [['#ffffff', -9, 0, 18, 2], ['#e05a6e', -9, 0.5, 18, 1], ['#ffffff', 6, 1, 2, 3], ['#e05a6e', 6, 3, 2, 1]],
  wiz: [['#3f2f7a', -8, 2, 16, 2], ['#5a44a8', -5, 0, 10, 2], ['#5a44a8', -4, -2, 8, 2], ['#5a44a8', -3, -4, 6, 2],
    ['#5a44a8', -2, -6, 4, 2], ['#5a44a8', -1, -8, 3, 2], ['#5a44a8', 1, -9, 3, 1], ['#ffd75e', -2, -1, 1, 1],
    ['#ffd75e', 1, -4, 1, 1], ['#ffd75e', 2, 0.5, 1, 1], ['#ffd75e', 3, -10, 1, 1]],
  mohawk: [...accSteps(5, '#3fd47f', (i) => [-6 + 3 * i, -3, 2, 4]), ...accSteps(5, '#8ff0b0', (i) => [-6 + 3 * i, -4, 2, 1])],
  prop: [['#eec23f', -6, 0, 12, 3], ['#c99a2a', -6, 2, 12, 1], ['#8a8a95', -0.5, -4, 1, 4]],
  scarf: [['#e05a6e', -10, 3, 20, 3], ['#ffffff', -7, 3, 1.5, 3], ['#ffffff', -1, 3, 1.5, 3], ['#ffffff', 5, 3, 1.5, 3],
    ['#b8405a', -10, 5, 20, 1], ['#e05a6e', 4, 5, 3, 5], ['#ffffff', 4, 7, 3, 1], ['#b8405a', 4, 10, 1, 1],
    ['#b8405a', 6, 10, 1, 1]],
  beret: [['#9a3048', -6, 1, 12, 2], ['#b8405a', -5, -1, 12, 2], ['#b8405a', 5, 0, 3, 2], ['#d05a74', -4, -1, 4, 1],
    ['#2f2f3a', -0.5, -2, 1, 1]],
  clip: [['#8a8a95', 5, 3.5, 6, 1], ['#ffd75e', 7, 0, 2, 3], ['#ffd75e', 7.5, -1, 1, 1], ['#ffd75e', 5.5, 1, 1.5, 1],
    ['#ffd75e', 9, 1, 1.5, 1], ['#ffd75e', 6.5, 3, 1, 1], ['#ffd75e', 8.5, 3, 1, 1], ['#fff2b0', 7.5, 1, 0.5, 0.5]],
  ribbon: [['#5ac8f0', 5, -2, 3, 3], ['#5ac8f0', 9, -2, 3, 3], ['#3a9ac8', 6, 1, 1.5, 4], ['#3a9ac8', 9.5, 1, 1.5, 4],
    ['#2f7fae', 8, -1, 1, 1.5], ['#a0e0fa', 5.5, -1.5, 1, 1], ['#a0e0fa', 9.5, -1.5, 1, 1]],
  pumpkin: [['#f08a2a', -6, -2, 12, 4], ['#f08a2a', -5, -3, 10, 6], ['#d06a1a', -2.5, -3, 1, 6], ['#d06a1a', 1.5, -3, 1, 6],
    ['#2f2f3a', -3.5, -1.5, 1, 1], ['#2f2f3a', 2.5, -1.5, 1, 1], ['#2f2f3a', -2, 1, 4, 0.5], ['#5fbf5a', -0.5, -5, 1.5, 2],
    ['#3f8f3f', 1, -5, 1.5, 1]],
  santa: [['#d83a3a', -5, -2, 10, 3], ['#d83a3a', -3, -4, 7, 2], ['#d83a3a', 1, -5, 4, 1], ['#d83a3a', 4, -4, 2, 2],
    ['#b02a2a', 3, -3, 2, 1], ['#ffffff', -6, 1, 12, 2], ['#e8e8f0', -6, 2, 12, 1], ['#ffffff', 5, -3, 2, 2]],
  monocle: [['#eec23f', 2, 0, 5, 0.75], ['#eec23f', 2, 4.25, 5, 0.75], ['#eec23f', 2, 0, 0.75, 5],
    ['#eec23f', 6.25, 0, 0.75, 5], ['rgba(200,230,255,0.35)', 2.75, 0.75, 3.5, 3.5],
    ['rgba(255,255,255,0.75)', 3, 1, 1.5, 1], ['#eec23f', 6.5, 5, 0.5, 2], ['#eec23f', 7, 7, 0.5, 2],
    ['#eec23f', 7.5, 9, 0.5, 1.5]],
  tiara: [['#c9c9d6', -5, 2, 10, 1], ['#e8e8f4', -4, 1, 1, 1], ['#e8e8f4', -1, -1, 2, 3], ['#e8e8f4', 3, 1, 1, 1],
    ['#e8e8f4', -2.5, 0.5, 1, 1.5], ['#e8e8f4', 1.5, 0.5, 1, 1.5], ['#ff8fb8', -0.5, 0, 1, 1], ['#5ac8f0', -4, 2, 1, 1],
    ['#5ac8f0', 3, 2, 1, 1], ['#ffffff', -0.5, -1, 0.5, 0.5]],
};
