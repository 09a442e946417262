'use strict';
// The pet's ritual when an errand walk ends at a piece (or the egg): eat,
// nap, hide, sniff, dance, preen, bounce or raid, each with the cool-down
// before the pet comes back to that piece.

// A walk that was redirected by more than this does not count as arriving.
const ERRAND_STALE = 46;
const PROP_REACH = 60;
const EGG_REACH = 55;

// Looks toward x (right when level) for ms.
function lookAtX(x, ms, now) {
  lookDir = x < petX ? -1 : 1;
  lookUntil = now + ms;
}

const petBond = (n) => bondGain(activeSpecies().id, n);

// A pop-up text over the pet's head.
const popOverHead = (t, life) => popText(t, petX, overHead(14), life);

// Accessory routine, propeller spin, signature act and dance end.
function endPetActs() {
  endAccAct();
  sigT0 = sigInit = 0;
  sigId = null;
  danceT0 = 0;
}

function eggPeck(now) {
  lookAtX(egg.x, 1500, now);
  munchUntil = now + 1200;
  petBond(2);
  sfx.munch();
  egg.hatchAt = now + 1100;
}

const RITUALS = {
  bowl(q, now) {
    lookAtX(q.x, propFill(q) <= 0 ? 1400 : 2600, now);
    if (propFill(q) <= 0) {
      bowlCd = now + 60000;
      poutUntil = now + 1600;
      popOverHead('?', 1.1);
      return;
    }
    bowlCd = now + 45000;
    q.fill = Math.max(0, propFill(q) - 1);
    markDirty();
    munchUntil = now + 2400;
    petBond(2);
    scatterFx(7, q.x, 7, q.y - 10, q.y - 10, 20, -10, -70, 0.5, '#eec23f');
    sfx.munch();
    setTimeout(() => sfx.munch(), 340);
    if (Math.random() < 0.5) {
      contentUntil = now + 2000;
      hearts.push({ x: petX + 12, y: petY - 60, life: 0.9 });
    }
  },
  cushion(q, now) {
    // Whoever naps there is bounced off, away from the pet, and may not nap
    // there again for a while.
    for (const p of moras) {
      if (!(now < (p.restUntil || 0)) || Math.abs(p.x - q.x) > 50) continue;
      p.restUntil = 0;
      p.restCd = now + 22000;
      p.fly = true;
      p.vy = -190;
      p.vx = 150 * (p.x > petX ? 1 : p.x < petX ? -1 : eitherSide());
      p.faceId = 'shock';
      p.faceT = now + 900;
      popText('!', p.x, p.y - 58, 1);
    }
    petX = q.x;
    const end = now + 8000 + 6000 * Math.random();
    cushionCd = end + 30000;
    sitUntil = cushionNap = end;
    cushionNapW = Date.now() + (end - now);
    endPetActs();
    lookDir = 1;
    lookUntil = end;
    squashV += 5;
    for (let i = 0; i < 5; i++) {
      fx.push({ x: q.x + (i - 2) * 8, y: q.y - 4, vx: (i - 2) * 18, vy: -14, life: 0.45, c: '#f0d0e0' });
    }
    petBond(2);
    sfx.pop();
  },
  box(q, now) {
    petX = q.x;
    boxHide = now + 4500 + 5000 * Math.random();
    boxCd = boxHide + 30000;
    endPetActs();
    spinT0 = huntT0 = blanketT0 = yawnT = stretchUntil = hopWind = climbPhase = 0;
    huntPounce = climbing = webbing = webHeld = flying = false;
    hopTarget = null;
    petVX = petVY = 0;
    lookDir = 1;
    lookUntil = boxHide;
    squashV += 4;
    for (let i = 0; i < 6; i++) {
      fx.push({ x: q.x + (i - 2.5) * 7, y: q.y - 12, vx: (i - 2.5) * 14, vy: -30 - 20 * Math.random(), life: 0.5,
        c: '#d8c49a' });
    }
    popText('?', q.x, q.y - 40, 1);
    sfx.pop();
    markDirty();
  },
  plant(q, now) {
    plantCd = now + 50000;
    lookAtX(q.x, 1800, now);
    petBond(1);
    if (Math.random() < 0.25) {
      shockUntil = now + 700;
      squashV += 6;
      scatterFx(6, q.x, 8, q.y - 26, q.y - 26, 45, -40, -90, 0.6, '#9adf8a');
      popOverHead('!', 1);
      sfx.pop();
      return;
    }
    contentUntil = now + 2200;
    hearts.push({ x: petX + 10, y: petY - 58, life: 1 });
    q.steamUntil = Date.now() + 4000;
  },
  music(q, now) {
    musicCd = now + 60000;
    lookAtX(q.x, 1200, now);
    q.spinUntil = Date.now() + 3200;
    danceT0 = now;
    petBond(2);
    for (let i = 0; i < 5; i++) popText('♪', q.x - 14 + 9 * i, q.y - 28 - 7 * i, 1.1 + 0.14 * i);
    musicHop(q.x, q.y, 320, -170, -230, 40, 1000, now);
    sfx.pop();
  },
  mirror(q, now) {
    mirrorCd = now + 55000;
    lookAtX(q.x, 2000, now);
    petBond(1);
    scatterFx(7, q.x, 9, q.y - 34, q.y - 10, 15, -18, -42, 0.6, '#ffffff');
    if (psychOf(activeSpecies()).flee) {
      shockUntil = now + 900;
      poutUntil = now + 1400;
      flying = true;
      petVY = -150;
      petVX = -130 * lookDir;
      popOverHead('!', 1.1);
      sfx.drop();
      return;
    }
    smugUntil = now + 1800;
    popOverHead('✦', 1.2);
    if (Math.random() < 0.4) hearts.push({ x: petX + 12, y: petY - 60, life: 1 });
  },
  mat(q, now) {
    matCd = now + 40000;
    petX = q.x;
    matPoof = now + 800;
    flying = true;
    petVY = -300;
    petVX = 35 * eitherSide();
    contentUntil = now + 1600;
    squashV += 5;
    popText('♪', q.x, q.y - 34, 1);
    sfx.boing();
  },
  jar(q, now) {
    jarCd = now + 50000;
    lookAtX(q.x, 1400, now);
    if (propFill(q) <= 0) {
      poutUntil = now + 1500;
      popText('?', q.x, q.y - 36, 1);
      return;
    }
    // Saved at once: the bond gain below may be refused by its own limit.
    q.fill = propFill(q) - 1;
    markDirty();
    q.raidUntil = Date.now() + 1500;
    munchUntil = now + 1300;
    contentUntil = now + 1600;
    petBond(1);
    scatterFx(6, q.x, 8, q.y - 18, q.y - 26, 25, -20, -46, 0.5, '#d9a05b');
  },
};

// The end of an errand walk g = {kind, tx}: the ritual runs when the walk
// still ended where it was aimed and the piece (or the egg) is within reach.
function propArrive(g, now) {
  if (!g) return;
  if (g.tx !== undefined && g.tx !== null && Math.abs(petX - g.tx) > ERRAND_STALE) return;
  if (g.kind === 'egg') {
    if (egg && Math.hypot(egg.x - petX, egg.y - petY) <= EGG_REACH) eggPeck(now);
    return;
  }
  const q = propOf(g.kind);
  if (!q || !hasOwn(RITUALS, g.kind) || Math.hypot(q.x - petX, q.y - petY) > PROP_REACH) return;
  RITUALS[g.kind](q, now);
}
