'use strict';
// Ambient motes a companion sheds now and then: one by its trait, then what
// a legendary companion's quirks add.

const MOTE_RATE = 0.55;

function traitMote(p, trait) {
  const { x, y } = p;
  switch (trait) {
    case 'spark': moraFx(x + uPm(8), y - 8, 0, -30, 0.9, '#f0a05c'); break;
    case 'drip': moraFx(x + uPm(7), y - 4, 0, 50, 0.5, '#69b7ec'); break;
    case 'wisp': moraFx(x + uPm(15), y - uRange(22, 36), uPm(4), -10, 1.2, '#c4b2f0'); break;
    case 'glint':
    case 'royal': popText('✦', x + uPm(15), y - uRange(10, 54), 0.7); break;
    case 'bubble': moraFx(x + uPm(8), y - 14, uPm(3), -28, 1, '#b8e8f5'); break;
    default: break;
  }
}

// Each quirk's mote with its own chance; some only while moving.
function legendMotes(p, L, moving) {
  const { x, y } = p;
  const u = () => Math.random();
  if (L.starburst && u() < 0.4) moraFx(x + uPm(17), y - uRange(10, 48), 0, -14, 0.8, '#e8f0ff');
  if (L.embers && u() < 0.3) moraFx(x + uPm(6), y - 30, uPm(6), -34, 0.7, '#e05a3a');
  if (L.halo && u() < 0.3) moraFx(x + uPm(15), y - uRange(8, 42), 0, -18, 0.8, L.halo);
  if (L.goldtrail && moving && u() < 0.5) moraFx(x + uPm(13), y - uRange(8, 26), uPm(5), -8, 0.6, '#ffe98f');
  if (L.glow && u() < 0.3) moraFx(x + uPm(9), y - 4, uPm(3), -30, 0.8, L.glow);
  if (L.trail && moving && u() < 0.5) moraFx(x, y - 8, uPm(8), 36, 0.4, L.trail);
  if (L.drool && u() < 0.15) moraFx(x + 8, y - 16, 0, 26, 0.7, '#8ad4f0');
  if (L.chips && moving && u() < 0.3) moraFx(x + uPm(10), y - 4, uPm(20), -30, 0.5, '#c8b8a0');
  if (L.notes && u() < 0.1) popText('♪', x + uPm(15), y - 50, 1.1);
}

function moraMotes(p, now, dt) {
  if (reduceMotion || moraNapping(p, now) || p === moraHeld || !(Math.random() < MOTE_RATE * dt)) return;
  const sp = SPECIES[p.sp];
  traitMote(p, sp.trait);
  legendMotes(p, legOf(sp), p.walkT !== null || p.fly);
}
