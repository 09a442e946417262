'use strict';
// The auras of a legendary pet on the companions near it: a pulsar's pull
// draws them in, a star's burst makes them sparkle and smile.

function moraAuras(p, now, dt) {
  const L = legOf(activeSpecies());
  if (!L.pulse && !L.starburst) return;
  if (p.fly || p === moraHeld || moraNapping(p, now) || petHome || petInBox(now)) return;
  if (Math.abs(petY - p.y) > 40) return;
  const dx = petX - p.x;
  const adx = Math.abs(dx);
  if (L.pulse && adx > 60 && adx < 320) {
    p.x += dx * 0.05 * dt;
    if (Math.random() < 1.2 * dt) moraFx(p.x, p.y - 20, -20 * Math.sign(dx), -10, 0.4, '#8ad4f0');
  }
  if (L.starburst && adx < 220 && Math.random() < 0.5 * dt) {
    moraFx(p.x + uPm(15), p.y - uRange(0, 50), 0, -24, 0.7, '#ffe9a8');
    if (Math.random() < 0.25 && !faceRunning(p, now)) moraFace(p, 'happy', 800, now);
  }
}
