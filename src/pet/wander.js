'use strict';
// The wander roll: when its timer is due, the idle pet rolls a new
// behaviour from a weighted table that leans on its rarity, trait, the
// focused application and the furniture and toys on its deck, then sets the
// time of the next roll.

// Something with a y stands on the pet's deck.
const onDeck = (q) => !!q && Math.abs(q.y - sup.y) < 16;

// x beside a thing at qx, on the pet's side of it, inside the pacing bounds.
const besideX = (qx, off) => clampTo(petX < qx ? qx - off : qx + off, lo, hi);

function walkTo(x, spd, kind) {
  walkTarget = x;
  walkSpd = spd;
  if (kind) walkGoal = { kind, tx: x };
}

function sitFor(now, ms) {
  sitUntil = now + ms;
}

// The near end of the closest other platform within 120 px up or down and
// 40..300 px sideways (the first found on ties), or null.
function ledgeHopX() {
  let best = null;
  for (const p of plats) {
    if (p === sup || Math.abs(p.y - sup.y) > 120) continue;
    const ex = petX > p.x + p.w / 2 ? p.x + p.w - 30 : p.x + 30;
    const d = Math.abs(ex - petX);
    if (d > 40 && d <= 300 && (best === null || d < Math.abs(best - petX))) best = ex;
  }
  return best;
}

// Furniture visits of the whim row: [w below, piece, cool-down, distance
// over, offset toward the pet, speed factor]; the last takes any w.
const WHIMS = [
  [0.28, 'box', () => box, () => boxCd, 60, 10, 0.9],
  [0.5, 'plant', () => plant, () => plantCd, 50, 16, 0.8],
  [0.7, 'music', () => music, () => musicCd, 50, 20, 1],
  [0.82, 'mirror', () => mirror, () => mirrorCd, 55, 26, 0.85],
  [0.91, 'mat', () => mat, () => matCd, 55, 0, 1.1],
  [Infinity, 'jar', () => jar, () => jarCd, 50, 18, 1],
];

// The first whim whose share w falls in and whose piece is on the deck,
// rested and far enough; a missing piece passes its share on.
function furnitureWhim(now) {
  const w = Math.random();
  for (const [below, kind, piece, cd, far, off, k] of WHIMS) {
    const q = piece();
    if (w >= below || !onDeck(q) || now <= cd() || Math.abs(q.x - petX) <= far) continue;
    walkTo(besideX(q.x, off), baseSpd * k, kind);
    return;
  }
  sitFor(now, 1500);
}

// The climb side: the left edge when only it is reachable, or both are and
// it is not farther.
function climbSide() {
  const l = climbLeft();
  const r = climbRight();
  const leftNearer = Math.abs(petX - petEdge) <= Math.abs(petX - (winW - petEdge));
  return l && (!r || leftNearer) ? petEdge : winW - petEdge;
}

// Swinging from the pointer on a silk line.
function startWeb(now) {
  webbing = true;
  webUntil = now + 4200 + 3200 * Math.random();
  webAng = (Math.sign(petX - curX) || 1) * 0.35;
  webAngV = 0;
  webT0 = now;
  webFromX = petX;
  webFromY = petY;
  webLen = 92;
  webIdleT = 0;
  walkTarget = hopTarget = null;
  sfx.pop();
}

// The table's rows in order; the first that applies acts.
function wanderTable(now, roll, tx, dir, sigGo) {
  const sp = activeSpecies();
  const baby = isBaby(sp);
  const kind = focusKind();
  const sitB = kind === 'editor' ? 0.08 : 0;
  const danceB = kind === 'media' || kind === 'game' ? 0.08 : 0;
  if (onDeck(egg) && Math.abs(egg.x - petX) > 46 && now > egg.t0 + 4000 && !walkGoal && state !== 'sleeping') {
    walkTo(besideX(egg.x, 16), baseSpd, 'egg');
  } else if (sigGo) {
    startSig(now, sp);
  } else if (roll < 0.28) {
    const ex = Math.random() < 0.15 ? ledgeHopX() : null;
    if (ex !== null) hopTarget = ex;
    else walkTo(tx, baseSpd, null);
  } else if (roll < 0.44) {
    hopTarget = tx;
  } else if (roll < 0.56 + sitB) {
    sitFor(now, 2000 + 2000 * Math.random());
    lookFlipT = now;
  } else if (roll < 0.66) {
    stretchUntil = now + 700;
  } else if (roll < 0.78 + danceB) {
    danceT0 = now;
    sfx.heart();
  } else if (roll < 0.9 && sp.trait === 'climb' && !baby && (climbLeft() || climbRight())) {
    climbPhase = 1;
    climbEdge = climbSide();
  } else if (roll < 0.9 && sp.trait === 'chomp' && !baby) {
    const x = clampPlatformX(petX + dir * (120 + 180 * Math.random()), sup, petEdge + 30);
    snack = { x, y: sup.y, kind: Math.random() < 0.5 ? 'file' : 'folder', t0: now };
  } else if (roll < 0.9 && sp.trait === 'web' && !baby && now > webCd && curX > -9000 &&
    Math.hypot(curX - petX, curY - petY) < 480) {
    startWeb(now);
  } else if (roll < 0.95) {
    if (petR >= 2 && !reduceMotion) spinT0 = now;
    else if (petR >= 2) danceT0 = now;
    else sitFor(now, 1500);
  } else if (roll < 0.98 && onDeck(ball) && !ballHeld) {
    walkTo(besideX(ball.x, 22), baseSpd, null);
  } else if (roll < 0.988 && onDeck(bowl) && now > bowlCd && Math.abs(bowl.x - petX) > 70) {
    walkTo(besideX(bowl.x, 18), baseSpd, 'bowl');
  } else if (roll < 0.996 && onDeck(cushion) && now > cushionCd && Math.abs(cushion.x - petX) > 50) {
    walkTo(clampTo(cushion.x, lo, hi), baseSpd * 0.8, 'cushion');
  } else if (roll < 0.999) {
    furnitureWhim(now);
  } else {
    sitFor(now, 1500);
  }
}

function wanderRoll(now) {
  const sp = activeSpecies();
  const roll = Math.random();
  const dir = Math.random() < 0.5 ? -1 : 1;
  const tx = clampTo(petX + dir * (50 + 130 * Math.random()), lo, hi);
  // The signature act has its own dice, before the table.
  const sigGo = state !== 'sleeping' && !!sp.sig && !isBaby(sp) && Math.random() < 0.16;
  wanderTable(now, roll, tx, dir, sigGo);
  const b = petR === 3 ? 2600 : petR === 2 ? 3600 : 5200;
  const r = petR >= 2 ? 5000 : 7000;
  nextWander = now + (b + r * Math.random()) * psPace * (now < hyperUntil ? 0.5 : 1) * (1.25 - energy * 0.6);
}
