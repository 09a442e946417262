'use strict';
// The toy box strip beside the toys item: nine slots that put the ball or a
// piece of furniture out, or take it back with a puff. The puffs of both ways
// of putting a toy away (a slot press and the HOME slot) are made here.

// Slot order, left to right.
const TOY_SLOTS = ['ball', 'bowl', 'cushion', 'box', 'plant', 'music', 'mirror', 'mat', 'jar'];
const TOY_SLOT_W = 36;
const PUFF_COLOUR = '#e8dcc8';

// The toy box strip, to the left of item 2, never left of the work area's
// edge plus 8 (near that edge it overlaps the items).
function toyboxStripRect() {
  const [ix, iy] = fabItemRect(2);
  const safe = usableRectAt(ix, iy);
  return [Math.max(safe.left + 8, ix - 328), iy, 324, 34];
}

// The scale of a slot's icon: the largest of 2, 1.5, 1.25 and 1 at which the
// sprite stays inside the tile's 28 x 28 px (a 22 px box at 2 spilled 8 px
// over each side). 1 for a sprite that is missing.
const TOY_ICON_ROOM = 28;
const TOY_ICON_SCALES = [2, 1.5, 1.25, 1];
function toyIconScale(kind) {
  const img = sprImg(kind);
  if (!img) return 1;
  return TOY_ICON_SCALES.find((s) => img.width * s <= TOY_ICON_ROOM && img.height * s <= TOY_ICON_ROOM) || 1;
}

const toyOut = (kind) => (kind === 'ball' ? !!ball : !!propOf(kind));

// Eight puffs where a toy vanishes; the ball's spread a little wider.
function toyPuffs(kind, x, y) {
  const isBall = kind === 'ball';
  const up = isBall ? 12 : 10;
  const vxSpan = isBall ? 60 : 50;
  const vyUp = isBall ? 50 : 40;
  for (let i = 0; i < 8; i++) {
    fx.push({
      x: x + 20 * Math.random() - 10, y: y - up * Math.random(),
      vx: vxSpan * Math.random() - vxSpan / 2, vy: -vyUp * Math.random(), life: 0.5, c: PUFF_COLOUR,
    });
  }
}

// Takes a toy off the desktop with its puffs. removeProp ends a nap or hide
// in the piece and turns out the companions using it. False when it was not out.
function takeToyAway(kind) {
  if (kind === 'ball') {
    if (!ball) return false;
    toyPuffs(kind, ball.x, ball.y);
    ball = null;
    ballHeld = false;
    return true;
  }
  const q = propOf(kind);
  if (!q) return false;
  toyPuffs(kind, q.x, q.y);
  removeProp(kind);
  return true;
}

// A slot press: the toy goes away when it is out, else it comes out.
function toySlotPress(kind) {
  if (takeToyAway(kind)) return;
  if (kind === 'ball') {
    ball = newBall();
    return;
  }
  const rec = spawnProp(kind);
  if (kind === 'bowl') rec.fill = 3;
  if (kind === 'jar') rec.fill = 2;
  setProp(kind, rec);
}
