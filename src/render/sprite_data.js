'use strict';
// Authored tables of the slime sprite: body half-widths per shape, the faces,
// the eye templates and the fixed detail colours. sprite.js turns them into
// bitmaps.

// Grid of logical pixels: 36 columns by 26 rows, centre column 18; row 25 is
// the feet.
const SW = 36;
const SH = 26;
const CX = 18;

// Half-widths of the body, one per row from the top (rows 0-25).
const HW_ROUND = [0, 4, 6, 8, 9, 10, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 14, 12];
const HW_TALL = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 12, 10];
const HW_FLAT = [0, 0, 0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 13];
const HW_SQUARE = [0, 5, 9, 11, 12, 13, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 13];
const HW_PUDDLE = [0, 0, 0, 0, 1, 3, 5, 8, 11, 13, 14, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 15];

const SHAPES = { round: HW_ROUND, tall: HW_TALL, flat: HW_FLAT, square: HW_SQUARE, puddle: HW_PUDDLE };

// Detail codes with a colour of their own, whatever the palette.
const SWEAT = '#8fd4f0';
const FIXED = { d: SWEAT, c: '#ffd75e', g: '#2f2f3a', v: '#ff8fb8' };

// Eye templates, 4 columns by 5 rows from the top, by eye style 0..4:
// round (the default), sparkle, dot, starry, mellow.
const EYE_TPL = [
  ['.ee.', 'wwee', 'weee', 'eeew', '.uu.'],
  ['wee.', 'wwee', 'weee', 'eewe', '.uu.'],
  ['....', '.we.', '.ee.', '.ee.', '....'],
  ['.ee.', 'wwee', 'weee', 'eece', '.uu.'],
  ['....', 'eeee', 'weee', 'eeew', '.uu.'],
];

// Left columns of the two generated eyes of the open-eyed faces; the
// template's top row lies on grid row 10.
const EYE_BASE = { idle: [10, 22], lookL: [9, 21], lookR: [11, 23] };
const EYE_TOP = 10;

// The faces as layers in stamping order: a code, then its cells written as
// "rows:columns" groups joined by ";", a range a-b meaning every row or column
// from a to b. The open-eyed faces list only their mouth and cheeks: their
// eyes are generated from the eye style.
const FACE_HELD_EYES = '10:9,26;11:10,25;12:11,24;13:10,25;14:9,26';
const FACE_HELD_MOUTH = '15:15,17,19,21;16:14,16,18,20';
const FACE_OPEN_MOUTH = '15:16,19;16:17-18';
const FACE_CHEEKS = '14:7-8,28-29';
const FACE_CHEEKS2 = '14-15:7-8,28-29';
const FACE_SMILE_EYES = '11:11-12,23-24;12:10,13,22,25';

const FACE_SRC = {
  idle: [['m', FACE_OPEN_MOUTH], ['k', FACE_CHEEKS2]],
  lookL: [['m', FACE_OPEN_MOUTH], ['k', FACE_CHEEKS2]],
  lookR: [['m', FACE_OPEN_MOUTH], ['k', FACE_CHEEKS2]],
  blink: [['e', '12:10-13,22-25'], ['m', FACE_OPEN_MOUTH], ['k', FACE_CHEEKS]],
  munch: [['e', FACE_SMILE_EYES], ['m', '14-16:15-20;17:16-19'], ['k', FACE_CHEEKS]],
  chew: [['e', FACE_SMILE_EYES], ['m', FACE_OPEN_MOUTH], ['k', FACE_CHEEKS]],
  held1: [['e', FACE_HELD_EYES], ['m', FACE_HELD_MOUTH], ['d', '8:28;9:28-29'], ['a', '9:2-3,32-33']],
  held2: [['e', FACE_HELD_EYES], ['m', FACE_HELD_MOUTH], ['a', '13:1-2,33-34']],
  sleeping: [['e', '13:10,13,22,25;14:11-12,23-24'], ['m', '16:17-18'], ['k', FACE_CHEEKS]],
  grumpy: [['e', '9:9,26;10:10,25;11-12:10-13,22-25'], ['m', '16:15-20'], ['k', FACE_CHEEKS]],
  happy: [['e', FACE_SMILE_EYES], ['m', '15-16:15-20;17:16-19'], ['k', '14:6-9,27-30']],
  laugh: [['e', FACE_HELD_EYES], ['m', '14-15:15-20;16:16-19;17:17-18'], ['k', FACE_CHEEKS]],
  dizzy: [['e', '10:10,12,23,25;11:11,24;12:10,12,23,25'], ['m', '15:16,18,20;16:15,17,19']],
  shock: [['e', '10-12:10-12,23-25'], ['w', '10:10,23'], ['m', '14-16:16-18'], ['k', FACE_CHEEKS]],
  love: [['v', '10:10,12,23,25;11:10-12,23-25;12:11,24'], ['m', '15-16:15-20;17:16-19'], ['k', '14:6-8,28-30']],
  star: [['c', '10:11,24;11:10,12,23,25;12:11,24;13:10,12,23,25'], ['m', '14-15:15-20;16:16-19;17:17-18'],
    ['k', '14:6-8,28-30;15:6-7,29-30']],
  wink: [['e', '10:23-25;11:10,13,23-25;12:11-12,23-25;13:23-25;14:24'], ['w', '10-11:23'],
    ['m', '14:20;15:15,19;16:16-18'], ['k', FACE_CHEEKS2]],
  cry: [['e', '11-13:10-13,22-25'], ['w', '11:10,22'], ['d', '15-16:11,24;17:12,23'], ['m', '15:16,18,20;16:15,17,19'],
    ['k', FACE_CHEEKS]],
  pout: [['e', '11:11,23;12:10,12-13,22,24-25'], ['m', '16:16,19;17:17-18'], ['k', '14-15:6-8,28-30']],
  content: [['e', '12:10,13,22,25;13:11-12,23-24'], ['m', '15:17,19;16:15,21;17:16,20'],
    ['k', '14:6-8,27-29;15:7-8,28-29']],
  blep: [['e', FACE_SMILE_EYES], ['m', '15:15-20;16:16-19;17-19:17-18'], ['k', FACE_CHEEKS]],
  smug: [['e', '10:9-10,25-26;11-12:10-13,22-25'], ['w', '11:10,22'], ['m', '14:21;15:20;16:15-19'], ['k', FACE_CHEEKS]],
};
