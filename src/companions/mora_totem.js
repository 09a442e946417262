'use strict';
// Totems: an idle companion climbs onto the head of a neighbour (riding is
// in mora_physics.js). Stacks grow at most three high and never loop.

// The companion at the bottom of q's stack (q itself when it rides nobody),
// or null when the mount chain loops.
function stackBottom(q) {
  let b = q;
  for (let k = 0; k < moras.length; k++) {
    if (!b.stackOn) return b;
    b = b.stackOn;
  }
  return b.stackOn ? null : b;
}

// Whether p is somewhere under q (or is q); a chain longer than the list
// counts as a loop and so as yes.
function standsOnChain(q, p) {
  let b = q;
  for (let k = 0; k <= moras.length; k++) {
    if (b === p) return true;
    if (!b.stackOn) return false;
    b = b.stackOn;
  }
  return true;
}

// q may carry p: free, not a baby, at most one level up, carries nobody,
// and its stack does not stand on p. Its height is measured to the feet of
// the bottom of its stack, where p stands.
function canMount(p, q, now) {
  if (q === p || q === moraHeld || q.fly || isBaby(SPECIES[q.sp]) || moraNapping(q, now) || moraChatting(q, now)) {
    return false;
  }
  if (q.stackOn && q.stackOn.stackOn) return false;
  if (standsOnChain(q, p) || moras.some((r) => r.stackOn === q)) return false;
  const bottom = stackBottom(q);
  return !!bottom && Math.abs(bottom.y - p.y) <= 8 && Math.abs(q.x - p.x) <= 58;
}

function moraTotemTry(p, now, dt) {
  if (p.walkT !== null || moraNapping(p, now) || moraQuiet || now <= (p.stackCd || 0)) return;
  if (!(Math.random() < 0.55 * dt)) return;
  const q = moras.find((o) => canMount(p, o, now));
  if (!q) return;
  p.stackOn = q;
  p.accAct = null;
  p.stackT = now + uRange(4000, 9000);
  p.stackRise = 0;
  moraFace(p, 'happy', 1300, now);
  q.squashV += 5;
  hearts.push({ x: (p.x + q.x) / 2, y: q.y - 92, life: 1 });
  sfx.pop();
}
