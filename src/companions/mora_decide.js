'use strict';
// What a standing companion does next: a treat in the air or on the ground
// comes first, then dancing along with the pet, then a weighted roll over
// comforting the pet, carrying a find home, fetching, a flourish, naps
// beside a napper or the dozing pet, parking, sitting side by side, a
// stroll, a hop, the furniture, a silk line, huddling and drifting to the pet.

// The other companion resting close by (34..240 px away), or null.
function napperNear(p, now) {
  return moras.find((q) => q !== p && q !== moraHeld && !q.fly && !q.stackOn && moraResting(q, now) &&
    Math.abs(q.y - p.y) <= 24 && Math.abs(q.x - p.x) >= 34 && Math.abs(q.x - p.x) <= 240) || null;
}

// A piece of furniture on the companion's own platform.
const onItsDeck = (p, q) => !!q && !!p.plat && Math.abs(q.y - p.plat.y) <= 16;

// The whimsy pieces in the order they are tried: kind, bound on w, the
// companion's cool-down field, least distance, offset to its own side.
const WHIMSY = [
  ['box', 0.2, 'boxCd', 50, 12], ['plant', 0.4, 'plantCd', 44, 14], ['music', 0.55, 'musicCd', 44, 18],
  ['mirror', 0.68, 'mirrorCd', 44, 24], ['mat', 0.82, 'matCd', 44, 0], ['jar', Infinity, 'jarCd', 44, 16],
];

function moraWhimsy(p, now) {
  const w = Math.random();
  for (const [kind, bound, cd, far, off] of WHIMSY) {
    const q = moraPieceOf(kind)[1];
    if (!(w < bound) || !onItsDeck(p, q) || now <= (p[cd] || 0) || Math.abs(q.x - p.x) <= far) continue;
    moraWalkTo(p, q.x + off * (p.x < q.x ? -1 : 1), { kind });
    return;
  }
}

const whimsyAround = () => !!(box || plant || music || mirror || mat || jar);

// The other companion to sit beside, or null.
function sitBuddy(p, now) {
  return moras.find((q) => q !== p && q !== moraHeld && !q.fly && !q.stackOn && q.walkT === null && !q.propGoal &&
    !q.tag && !q.chatMate && !moraNapping(q, now) && !moraParked(q, now) && Math.abs(q.y - p.y) <= 20 &&
    Math.abs(q.x - p.x) >= 30 && Math.abs(q.x - p.x) <= 110) || null;
}

function sitSideBySide(p, q, now) {
  const until = now + uRange(12000, 21000);
  const dir = moraSide();
  for (const [a, b] of [[p, q], [q, p]]) {
    a.settleUntil = until;
    a.sitMate = b;
    a.settleCd = until + 30000;
    moraLook(a, dir, 1200, now);
    moraFace(a, 'content', 1600, now);
  }
}

// The nearest other companion by |dx| + 2|dy|, when closer than 220.
function huddleMate(p, now) {
  let best = null;
  let bestD = 220;
  for (const q of moras) {
    if (q === p || q.fly || q === moraHeld || moraNapping(q, now)) continue;
    const d = Math.abs(q.x - p.x) + 2 * Math.abs(q.y - p.y);
    if (d < bestD) {
      best = q;
      bestD = d;
    }
  }
  return best && { q: best, d: bestD };
}

function comfortPet(p, now) {
  p.comfortCd = now + 60000;
  moraLookAt(p, petX, 1400, now);
  moraFace(p, 'love', 1600, now);
  moraHop(p, -140, 90 * sideOf(petX, p.x), now);
  hearts.push({ x: p.x, y: p.y - 60, life: 1 });
  hearts.push({ x: petX, y: petY - 56, life: 1.1 });
  dizzyUntil = Math.min(dizzyUntil, now + 350);
  cryUntil = 0;
  poutUntil = 0;
  bondGain(SPECIES[p.sp].id, 2);
}

// The carried find goes to the pet, or is pocketed for half.
function carryOn(p, now) {
  if (!petHome && now - p.carry.since < 45000 && Math.abs(petY - p.y) <= 40) {
    moraWalkTo(p, petX + 30 * (p.x < petX ? -1 : 1), { kind: 'deliver', at: p.carry.since });
    return;
  }
  glim = addSavedInt(glim, 1);
  markDirty();
  p.carry = null;
  popText('✦', p.x, p.y - 64, 0.9);
}

// The weighted roll: the first branch that matches runs.
function moraRoll(p, i, now) {
  const sp = SPECIES[p.sp];
  const id = sp.id;
  const dxPet = Math.abs(petX - p.x);
  const dyPet = Math.abs(petY - p.y);
  const napper = napperNear(p, now);
  const petNapper = petDozing(now) && dyPet <= 24 && dxPet >= 34 && dxPet <= 280;
  const r = Math.random();
  const petUpset = now < dizzyUntil || now < cryUntil || now < poutUntil;
  if (!petHome && now > (p.comfortCd || 0) && bondLvl(id) >= 2 && petUpset && dyPet <= 40 && dxPet >= 30 &&
    dxPet <= 240 && Math.random() < 0.55) {
    comfortPet(p, now);
  } else if (p.carry) {
    carryOn(p, now);
  } else if (r < 0.06 && !petHome && !isBaby(sp) && bondLvl(id) >= 3 && now > (p.giftCd || 0) && !p.tag && !p.fly &&
    dyPet <= 40) {
    const spot = moraClampWalk(p, p.x + moraSide() * uRange(90, 260));
    if (Math.abs(spot - p.x) > 50) moraWalkTo(p, spot, { kind: 'find', at: now, lureX: spot });
  } else if (sp.sig && !isBaby(sp) && !p.tag && !p.fly && !moraQuiet && Math.random() < 0.12) {
    p.sigT = now + 900;
    p.sigId = sp.sig;
    p.sigDid = 0;
    p.walkT = null;
    p.tag = null;
  } else if (napper && now > (p.restCd || 0) && r < 0.22) {
    moraWalkTo(p, napper.x + 42 * (p.x < napper.x ? -1 : 1), { kind: 'cuddle', mate: napper, at: now });
  } else if (petNapper && now > (p.restCd || 0) && r < 0.22) {
    const gap = 44 + 34 * Math.floor(i / 2);
    moraWalkTo(p, petX + (i % 2 === 0 ? 1 : -1) * gap, { kind: 'petCuddle', at: now });
  } else if (r < 0.27 && !petHome && dyPet <= 24 && dxPet >= 60 && dxPet <= 300 && now > (p.settleCd || 0)) {
    moraWalkTo(p, petX + uRange(74, 130) * (p.x < petX ? -1 : 1), { kind: 'settle', at: now });
  } else if (r < 0.33 && moras.length >= 2 && now > (p.settleCd || 0)) {
    const q = sitBuddy(p, now);
    if (q) sitSideBySide(p, q, now);
  } else if (r < 0.5) {
    moraWalkTo(p, p.x + uPm(110));
  } else if (r < 0.6 && !moraQuiet) {
    moraHop(p, -230 * moraHopF(p), uPm(70), now);
  } else if (r < 0.68 && onItsDeck(p, bowl) && now > (p.bowlCd || 0) && Math.abs(bowl.x - p.x) > 60) {
    moraWalkTo(p, bowl.x + 16 * (p.x < bowl.x ? -1 : 1), { kind: 'bowl' });
  } else if (r < 0.72 && onItsDeck(p, cushion) && now > (p.restCd || 0) && Math.abs(cushion.x - p.x) > 46 &&
    !cushionBusy(p, now)) {
    moraWalkTo(p, cushion.x, { kind: 'cushion' });
  } else if (r < 0.78 && p.plat && whimsyAround()) {
    moraWhimsy(p, now);
  } else if (r < 0.8 && sp.trait === 'web' && !moraQuiet && curX > -9000 && Math.hypot(curX - p.x, curY - p.y) <= 380) {
    p.web = now + 2400;
    p.webA = 0.35 * (p.x >= curX ? 1 : -1);
    p.webAV = 0;
  } else if (r < 0.9 && moras.length >= 2) {
    const h = huddleMate(p, now);
    if (h && h.d > 70) moraWalkTo(p, h.q.x + uPm(35));
  } else {
    const royal = activeSpecies().trait === 'royal';
    if (!petHome && dyPet <= (royal ? 60 : 20) && dxPet > (royal ? 40 : 60)) moraWalkTo(p, petX + uPm(30));
  }
  p.nextT = now + uRange(2400, 6000) * moraPsy(p, 'pace');
}

// The decision of a standing companion whose time to decide has come.
function moraDecide(p, i, now, dt) {
  if (treatFly && !p.fly && Math.abs(treatFly.x - p.x) < 460) {
    moraLookAt(p, treatFly.x, 700, now);
    if (Math.random() < 0.4) {
      moraFace(p, 'happy', 800, now);
      p.squashV += 1;
    }
  }
  const tr = treat;
  if (tr && !p.fly && !p.stackOn) {
    const reach = p.tag ? null : moraTreatReach(p, tr);
    if (reach) {
      moraRace(p, reach, now);
      p.nextT = now + 700;
      return;
    }
    // A treat it cannot reach: a wistful look, and it decides again next frame.
    moraLookAt(p, tr.x, 1200, now);
    if (Math.random() < 0.5) moraFace(p, 'happy', 900, now);
    return;
  }
  if (danceT0 && now - danceT0 < 1700 && Math.abs(petY - p.y) <= 30 && !moraQuiet && Math.random() < 0.55) {
    moraHop(p, -uRange(180, 250), uPm(40), now);
    moraFace(p, 'happy', 800, now);
    if (Math.random() < 0.4) popText('♪', p.x, p.y - 66, 0.8);
    p.nextT = now + 1100;
    return;
  }
  moraRoll(p, i, now);
}
