'use strict';
// Companions keep out of each other's bodies: overlapping ones push apart,
// one walking into another that will not give way is jammed, and a jam is
// resolved by a polite detour, stepping on the blocker or leaping over it.
// Last the squash spring.

const BODY_GAP = 34;

// Pushes p and the companions it overlaps apart; answers the one that jams
// it (the last in list order), or null.
function moraSeparate(p, i, now, dt) {
  let blocker = null;
  const walkDir = p.walkT === null ? 0 : Math.sign(p.walkT - p.x);
  for (let j = 0; j < moras.length; j++) {
    const o = moras[j];
    if (o === p || o.fly || o === moraHeld || o.stackOn === p || p.stackOn === o || moraHidden(o, now)) continue;
    let ddx = p.x - o.x;
    if (Math.abs(ddx) <= 0.01) ddx = (i - j || 1) * 0.12;
    if (Math.abs(p.y - o.y) > 18 || Math.abs(ddx) >= BODY_GAP) continue;
    const push = (BODY_GAP - Math.abs(ddx)) * Math.sign(ddx) * dt * 2.2;
    if (moraNapping(o, now)) {
      p.x += 2 * push;
    } else {
      p.x += push;
      o.x -= push;
    }
    // It walks toward o's side, and o stands or walks toward it.
    const otherDir = o.walkT === null ? 0 : Math.sign(o.walkT - o.x);
    if (walkDir !== 0 && walkDir === -Math.sign(ddx) && (otherDir === 0 || otherDir === Math.sign(ddx))) blocker = o;
  }
  return blocker;
}

// The blocker's face when stepped on, by its personality, with its pop-up.
function steppedOnFace(o) {
  if (moraFlees(o)) return ['dizzy', '...'];
  if (moraPsy(o, 'pace') <= 0.85 || moraPsy(o, 'startle') > 1.2) return ['grumpy', '!'];
  return ['pout', '!!'];
}

// Half a second of being jammed ends the jam one way or another.
function moraUnjam(p, blocker, now, dt) {
  if (!blocker) {
    p.blockT = 0;
    return;
  }
  if (now <= (p.blockCd || 0)) return;
  p.blockT = (p.blockT || 0) + dt * 1000;
  if (p.blockT <= 520) return;
  p.blockT = 0;
  p.blockCd = now + 1800;
  const dir = p.walkT === null || p.walkT === p.x ? 1 : Math.sign(p.walkT - p.x);
  if (moraQuiet) {
    p.walkT = moraClampWalk(p, p.x - dir * uRange(80, 120));
    return;
  }
  if (!moraNapping(blocker, now) && moraPsy(p, 'pace') >= 0.9 && Math.random() < 0.65) {
    blocker.squashV += 9;
    blocker.walkT = null;
    blocker.hopWind = 0;
    blocker.nextT = Math.max(blocker.nextT, now + 1200);
    const [face, text] = steppedOnFace(blocker);
    moraFace(blocker, face, 1100, now);
    popText(text, blocker.x, blocker.y - 56, 0.9);
    moraHop(p, -150 * moraHopF(p), 165 * dir, now);
  } else {
    moraHop(p, -215 * moraHopF(p), 175 * dir, now);
  }
  p.walkT = null;
  p.squashV += 4;
  for (let k = 0; k < 3; k++) moraFx(p.x - 8 * dir, p.y - 6, -dir * (22 + 16 * k), -12, 0.4, '#cfc4ae');
}

function moraSpring(p, dt) {
  const sq = p.squash || 0;
  const v = p.squashV || 0;
  p.squashV = v + (-95 * sq - 6.5 * v) * dt;
  p.squash = sq + p.squashV * dt;
}
