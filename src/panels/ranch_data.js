'use strict';
// The ranch window's geometry, its buttons and footer controls, the room wall
// colours, and the sort and filter names.

const RW = 470;
const RH = 290;
const ROW_H = 104;
const PAGE_N = 12;
const FOOT_H = 28;
// Header 46, three rows of rooms, the footer.
const RANCH_H = 46 + 3 * ROW_H + FOOT_H;
// Rooms are drawn 100 x 92 and take presses over 100 x 104.
const ROOM_W = 100;
const ROOM_H = 92;
const ROOM_HIT_H = 104;
// Presses above this line are on the title strip.
const TITLE_H = 42;

// Header buttons [x, y, w, h]; RESET_R is the x10 chip, or the rush during a
// breeding cooldown.
const BREED_R = [190, 12, 60, 22];
const PULL_R = [254, 12, 56, 22];
const SHOP_R = [316, 12, 56, 22];
const RESET_R = [376, 12, 56, 22];
const CLOSE_R = [438, 12, 18, 22];
const HEADER_BUTTONS = [BREED_R, PULL_R, SHOP_R, RESET_R, CLOSE_R];

// Footer controls, from the footer's top fy.
const PG_L = (fy) => [14, fy, 20, 18];
const PG_R = (fy) => [40, fy, 20, 18];
const NURSERY_BTN = (fy) => [146, fy, 92, 18];
const SORT_R = (fy) => [284, fy, 84, 18];
const FILT_R = (fy) => [374, fy, 84, 18];

// Glim prices: ending a breeding cooldown early.
const RUSH_COST = 100;

const SORTS = ['DEX', 'RARE', 'NAME'];
const FILTS = ['ALL', 'OWNED', 'MISS', 'SHINY'];

// Room wall colour by the species' trait.
const ROOM_THEME = {
  drip: '#d8ecfa', spark: '#fbe4c8', wisp: '#e4dcf4', glint: '#f8ecd0', bubble: '#dcf0f4',
  climb: '#e8dcc8', chomp: '#f0dcd8', web: '#ece4f4', gravity: '#dcd4ee', royal: '#f4e4c8',
};
const ROOM_WALL = '#f3e6cd';
// Shadow under light text on the floor strips and labels.
const TEXT_SHADOW = '#4a2e18';
// Shadow under dark labels on the light card.
const TEXT_SHADOW_SOFT = '#e3d2b2';
