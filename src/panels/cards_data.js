'use strict';
// Geometry of the nursery and the status card, and the month names of the
// bestiary's season dates.

const NW = 470;
const NC_CLOSE = [NW - 32, 12, 18, 22];
const NURSERY_EMPTY_H = 120;

const KW = 264;
// The canvas height before the first opening.
const KH = 224;
const KH_PET = 274;
const KH_MORA = 254;
const KC_CLOSE = [KW - 26, 5, 20, 20];
// Presses above this line are on the card's title strip.
const CARD_TITLE_H = 30;
// The gear picker: 6 columns of 34 x 24 cells at a pitch of 38 x 28.
const PICK_COLS = 6;

const INFO_W = 380;
const INFO_H = 296;

const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
