'use strict';
// Two companions of certain traits that bump into each other set off a
// small elemental show about half the time: steam, fireworks, prism drops,
// will-o-wisps, a bubble burst or aurora motes.

const SYNERGY_P = 0.45;

// The synergy entry of two companions' traits, or null.
function synergyOf(p, q) {
  const a = SPECIES[p.sp].trait;
  const b = SPECIES[q.sp].trait;
  if (!a || !b) return null;
  const key = [a, b].sort().join('+');
  return hasOwn(SYNERGY, key) ? SYNERGY[key] : null;
}

// Plays the synergy of p and q around mid when they have one and the dice
// agree; true when it played.
function trySynergy(p, q, mid, now) {
  const s = synergyOf(p, q);
  if (!s || !(Math.random() < SYNERGY_P)) return false;
  for (let k = 0; k < s.n; k++) {
    const a = Math.random() * Math.PI * 2;
    const vy = s.up ? -s.v - Math.random() * 30 : s.v * Math.sin(a);
    const c = s.c[Math.floor(Math.random() * s.c.length)];
    moraFx(mid + 12 * Math.cos(a), p.y - 30 + 10 * Math.sin(a), s.v * Math.cos(a), vy, 0.7, c);
  }
  popText(s.t, mid, p.y - 74, 0.9);
  moraFace(p, 'laugh', 900, now);
  moraFace(q, 'laugh', 900, now);
  sfx.pop();
  return true;
}
