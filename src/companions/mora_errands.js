'use strict';
// Errands a companion walks on (`propGoal`) and what happens when the walk
// ends: the treat race and its meal, fetching a glint of glim and carrying
// it to the pet, napping beside a friend or the dozing pet, parking by the
// pet; and the upkeep of a parked companion. The furniture visits are in
// mora_visits.js.

// How far past a deck's end a companion aims when it leaves the deck for a
// treat: a walk ends within 6 px of its target and the off-the-edge rule
// drops it 6 px past its bounds, so the aim lies beyond both.
const MORA_DECK_LEAVE = 40;
const TREAT_RACE_REACH = 640;
// A race is run only for a treat at the companion's height whose clamped
// walk target ends within eating distance (60 px) of it.
const TREAT_LEVEL = 40;
const TREAT_TARGET_REACH = 54;

// The walk target past the deck's end on one side, kept inside the window.
function pastMoraDeck(p, side) {
  const q = p.plat;
  return clampTo(side < 0 ? q.x - MORA_DECK_LEAVE : q.x + q.w + MORA_DECK_LEAVE, 40, winW - 40);
}

// Whether treat tr lies on a platform meeting companion p's deck (their
// spans, widened by 20 px, overlap).
function treatOnMoraNeighbour(p, tr) {
  const a = p.plat.x - 20;
  const b = p.plat.x + p.plat.w + 20;
  return plats.some((q) => q !== p.plat && treatOn(q, tr) && q.x - 20 < b && q.x + q.w + 20 > a);
}

// How companion p can reach the landed treat: {target, leave} (leave: the
// walk goes off the deck's end and is not held to its bounds), or null when
// it cannot.
function moraTreatReach(p, tr) {
  if (!p.plat || Math.abs(tr.x - p.x) > TREAT_RACE_REACH) return null;
  const dy = tr.y - p.y;
  if (dy > TREAT_LEVEL) return { target: pastMoraDeck(p, sideOf(tr.x, p.x)), leave: true };
  if (dy < -TREAT_LEVEL) return null;
  const target = moraClampWalk(p, tr.x + 12 * (p.x < tr.x ? -1 : 1));
  if (Math.abs(target - tr.x) <= TREAT_TARGET_REACH) return { target, leave: false };
  if (treatOnMoraNeighbour(p, tr)) {
    return { target: pastMoraDeck(p, tr.x < p.plat.x + p.plat.w / 2 ? -1 : 1), leave: true };
  }
  return null;
}

// Sets the race walk for a reach found by moraTreatReach.
function moraRace(p, reach, now) {
  p.walkT = reach.target;
  p.propGoal = reach.leave ? { kind: 'treat', at: now, leave: true } : { kind: 'treat', at: now };
}

// A walking companion joins the race for a treat it can walk to.
function moraTreatJoin(p, now) {
  const tr = treat;
  if (!tr || (p.propGoal && p.propGoal.kind === 'treat') || p.tag || p.stackOn || p.fly) return;
  const reach = moraTreatReach(p, tr);
  if (reach && !reach.leave) moraRace(p, reach, now);
}

// On the way to a find, the glint twinkles ahead.
function moraLure(p, now, dt) {
  const g = p.propGoal;
  if (g && g.kind === 'find' && Math.random() < 8 * dt) {
    moraFx(g.lureX + uPm(8), p.y - uRange(6, 20), 0, -16, 0.7, '#ffd75e', 'mote');
  }
}

// The race's end: the first to arrive eats the treat; a late one cheers or
// sulks, unless the race is old.
function arriveTreat(p, g, now) {
  const tr = treat;
  if (tr && Math.abs(tr.x - p.x) <= 60 && Math.abs(tr.y - p.y) <= 40) {
    moraEat(p, tr, now);
    return;
  }
  if (!(now - g.at < 8000)) return;
  if (Math.random() < 0.4) {
    moraFace(p, 'happy', 1000, now);
    moraHop(p, -150, uPm(35), now);
    popText('♪', p.x, p.y - 64, 0.9);
  } else {
    moraFace(p, 'pout', 1100, now);
    p.squashV += 1.5;
    popText('?', p.x, p.y - 64, 0.9);
  }
}

function moraEat(p, tr, now) {
  const k = Number.isInteger(tr.kind) && tr.kind >= 0 && tr.kind < TREATS.length ? TREATS[tr.kind] : TREATS[0];
  treat = null;
  stats.treats = addSavedInt(stats.treats, 1);
  gainXp(k.xp, p.x + 14, p.y - 92);
  bondGain(SPECIES[p.sp].id, 3);
  if (k.id === 'chili') {
    hyperUntil = now + 60000;
    popText('HOT!', p.x + 34, p.y - 96, 1.6);
  } else if (k.id === 'coffee') {
    noSleepUntil = Date.now() + 300000;
    popText('WIRED', p.x + 34, p.y - 96, 1.6);
  } else if (k.id === 'cake') {
    p.squashV += 8;
  }
  moraFace(p, 'munch', 1500, now);
  p.squashV += 5;
  popText('YUM', p.x, p.y - 72, 1.4);
  if (Math.random() < 0.6) hearts.push({ x: p.x + 8, y: p.y - 58, life: 0.9 });
  sfx.munch();
  markDirty();
}

// Found it: the glint rides home on its head to the pet, or half of it is
// pocketed when the pet is away.
function arriveFind(p, now) {
  p.giftCd = now + uRange(300000, 540000);
  for (let k = 0; k < 7; k++) {
    moraFx(p.x + uPm(10), p.y - uRange(12, 30), uPm(23), -uRange(24, 56), 0.6, '#ffd75e', 'mote');
  }
  p.carry = { n: 2, since: now };
  p.squashV += 3;
  moraFace(p, 'happy', 900, now);
  popText('✦', p.x, p.y - 66, 0.9);
  sfx.pop();
  if (!petHome && Math.abs(petY - p.y) <= 40) {
    moraWalkTo(p, petX + 30 * (p.x < petX ? -1 : 1), { kind: 'deliver', at: now });
  } else {
    glim = addSavedInt(glim, 1);
    markDirty();
    p.carry = null;
  }
}

function arriveDeliver(p, now) {
  if (!p.carry || petHome || Math.abs(petX - p.x) > 95 || Math.abs(petY - p.y) > 40) return;
  const n = p.carry.n;
  glim = addSavedInt(glim, n);
  markDirty();
  p.carry = null;
  bondGain(SPECIES[p.sp].id, 2);
  moraFace(p, 'happy', 1500, now);
  p.squashV += 4;
  lookDir = p.x < petX ? -1 : 1;
  lookUntil = now + 1300;
  popText('+' + n + '!', p.x, p.y - 70, 1.3);
  hearts.push({ x: (p.x + petX) / 2, y: p.y - 62, life: 1.1 });
  hearts.push({ x: petX, y: petY - 84, life: 1.1 });
  sfx.heart();
}

// Napping until `until`: the next nap waits by the personality's sleepiness.
function moraNap(p, until) {
  p.restUntil = until;
  p.restCd = until + 25000 * moraPsy(p, 'sleep');
  p.walkT = null;
  p.squashV += 3;
}

function arriveCuddle(p, g, now) {
  const m = g.mate;
  if (!inMoras(m) || !moraResting(m, now) || Math.abs(m.x - p.x) > 70 || Math.abs(m.y - p.y) > 24) return;
  moraNap(p, Math.min(m.restUntil, now + uRange(5000, 9000)));
  if (Math.random() < 0.5) hearts.push({ x: (p.x + m.x) / 2, y: p.y - 58, life: 1 });
}

function arrivePetCuddle(p, now) {
  if (!petDozing(now) || Math.abs(petY - p.y) > 24 || Math.abs(petX - p.x) > 96) return;
  moraNap(p, now + uRange(7000, 12000));
  if (Math.random() < 0.4) hearts.push({ x: (p.x + petX) / 2, y: p.y - 58, life: 1 });
}

function arriveSettle(p, now) {
  p.settleUntil = now + uRange(12000, 22000);
  p.settleCd = p.settleUntil + 30000;
  moraFace(p, 'content', 2600, now);
  p.squashV += 2;
  moraLookAt(p, petX, 900, now);
}

// A walk ended within reach of its target: its errand (if any) arrives.
function moraArrive(p, now) {
  const g = p.propGoal;
  if (!g) return;
  p.propGoal = null;
  switch (g.kind) {
    case 'treat': arriveTreat(p, g, now); break;
    case 'find': arriveFind(p, now); break;
    case 'deliver': arriveDeliver(p, now); break;
    case 'cuddle': arriveCuddle(p, g, now); break;
    case 'petCuddle': arrivePetCuddle(p, now); break;
    case 'settle': arriveSettle(p, now); break;
    default: moraVisit(p, g.kind, now); break;
  }
}

// A parked companion stays while its seat mate or the pet stays near.
function moraParkStep(p, now, dt) {
  if (!moraParked(p, now)) return;
  const m = p.sitMate;
  const gone = moraNapping(p, now) || petHome ||
    (m ? !inMoras(m) || Math.abs(m.x - p.x) > 160 : Math.abs(petX - p.x) > 300);
  if (gone) {
    p.settleUntil = 0;
    p.sitMate = null;
    return;
  }
  if (Math.random() < 0.3 * dt) moraFace(p, 'content', 1400, now);
  if (m && Math.random() < 0.3 * dt) {
    p.squashV += 1.2;
    m.squashV += 1.2;
  }
}
