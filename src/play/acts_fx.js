'use strict';
// Small helpers of the play scripts (signature acts, quirks, routines):
// uniform draws, per-frame chances and effect-layer particles.

// A uniform draw in [a, b).
const uRange = (a, b) => a + (b - a) * Math.random();
// A uniform draw in [-s, s).
const uPm = (s) => (2 * Math.random() - 1) * s;
// A random side, -1 or +1 at even odds.
const uSide = () => (Math.random() < 0.5 ? -1 : 1);
// One entry of a list at even odds.
const uPick = (list) => list[Math.min(list.length - 1, Math.floor(Math.random() * list.length))];
// A per-frame chance of rate × dt: on average `rate` times a second.
const perSec = (rate, dt) => Math.random() < rate * dt;

// One particle of the effect layer from (x, y) with velocity (vx, vy) px/s,
// life in the layer's units and colour c; spr draws that doodad instead of a dot.
function fxPush(x, y, vx, vy, life, c, spr) {
  const p = { x, y, vx, vy, life, c };
  if (spr) p.spr = spr;
  fx.push(p);
}

// A ring of n particles: particle i at the angle a = i / n * turn (6.28 unless
// given) starts and moves as at(a) -> [x, y, vx, vy] says.
function fxRing(n, life, c, at, turn = 6.28) {
  for (let i = 0; i < n; i++) {
    const [x, y, vx, vy] = at((i / n) * turn);
    fxPush(x, y, vx, vy, life, c);
  }
}

// The height over the pet's head at n px: the feet less the body's height less n.
const overHead = (n) => petY - bh - n;

// The pet's look direction, right when it has none.
const lookSide = () => (lookDir < 0 ? -1 : 1);

// The side of the pointer seen from x: right when level or when no pointer
// position is known yet.
const pointerSide = (x) => (curX > -9000 && curX < x ? -1 : 1);
