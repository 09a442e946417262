'use strict';
// Play bumps with the pet and between companions (a nuzzle for the same
// species; else, unless the user is busy, a synergy, a game of tag or a
// shove; else a plain bump), hops and smiles that spread, and watching the
// pet perform.

// The pet is free for a play bump.
const petPlayable = (now) => petStanding() && state !== 'sleeping' && !petBusy(now);

// Each walks `dist` px (more for a shy one) away from the other side.
function walkAway(p, fromX, dist, shy) {
  moraWalkTo(p, p.x + sideOf(p.x, fromX) * (moraFlees(p) ? shy : dist));
}

function moraPlayPet(p, now) {
  if (p.fly || p === moraHeld || moraNapping(p, now) || moraParked(p, now) || !petPlayable(now)) return;
  if (Math.abs(petY - p.y) > 20 || Math.abs(petX - p.x) > 74) return;
  if (now <= (p.playCd || 0) || now <= mainPlayCd) return;
  p.playCd = mainPlayCd = now + 6000 * moraPsy(p, 'pace');
  stats.plays = addSavedInt(stats.plays, 1);
  markDirty();
  moraFace(p, 'happy', 900, now);
  contentUntil = now + 900;
  moraLookAt(p, petX, 800, now);
  lookDir = p.x < petX ? -1 : 1;
  lookUntil = now + 800;
  hearts.push({ x: (p.x + petX) / 2, y: Math.min(p.y, petY) - 62, life: 1 });
  p.squashV += 5;
  squashV += 5;
  if (Math.random() < 0.5) sfx.pop(); else sfx.heart();
  walkAway(p, petX, 70, 160);
}

// Neither of the two may play right now.
const playBlocked = (p, q, now) => p === moraHeld || q === moraHeld || p.fly || q.fly || p.tag || q.tag ||
  p.stackOn || q.stackOn || moraNapping(p, now) || moraNapping(q, now) || moraParked(p, now) || moraParked(q, now) ||
  Math.abs(q.y - p.y) > 20;

function nuzzle(p, q, mid, now) {
  for (const a of [p, q]) {
    moraFace(a, 'love', 1400, now);
    a.squashV += 3;
  }
  hearts.push({ x: mid, y: p.y - 62, life: 1 });
  hearts.push({ x: mid + 10, y: p.y - 74, life: 1.1 });
  moraWalkTo(p, mid - 18);
  moraWalkTo(q, mid + 18);
  sfx.heart();
}

function startTag(p, q, now) {
  const pIt = Math.random() < 0.5;
  const until = now + 3200;
  p.tag = { on: q, it: pIt, until };
  q.tag = { on: p, it: !pIt, until };
  const it = pIt ? p : q;
  popText('!', it.x, it.y - 72, 0.8);
}

function shove(p, q, now) {
  const [s, o] = Math.random() < 0.5 ? [p, q] : [q, p];
  o.fly = true;
  o.vx = uRange(110, 170) * sideOf(o.x, s.x);
  o.vy = -130 * moraHopF(o);
  moraFace(o, 'shock', 800, now);
  moraFace(s, 'laugh', 900, now);
  popText('!?', o.x, o.y - 70, 0.8);
  sfx.pop();
}

function plainBump(p, q, mid, now) {
  hearts.push({ x: mid, y: p.y - 62, life: 1 });
  p.squashV += 4;
  q.squashV += 4;
  walkAway(p, q.x, 60, 140);
  walkAway(q, p.x, 60, 140);
  sfx.pop();
}

function playPair(p, q, now) {
  p.playCd = q.playCd = now + 6000 * Math.max(moraPsy(p, 'pace'), moraPsy(q, 'pace'));
  stats.plays = addSavedInt(stats.plays, 1);
  markDirty();
  for (const [a, b] of [[p, q], [q, p]]) {
    moraFace(a, 'happy', 900, now);
    moraLookAt(a, b.x, 800, now);
  }
  const mid = (p.x + q.x) / 2;
  if (p.sp === q.sp) {
    nuzzle(p, q, mid, now);
    return;
  }
  if (!moraQuiet) {
    if (trySynergy(p, q, mid, now)) return;
    if (Math.random() < 0.3) {
      startTag(p, q, now);
      return;
    }
    if (Math.random() < 0.25) {
      shove(p, q, now);
      return;
    }
  }
  plainBump(p, q, mid, now);
}

function moraPlayOthers(p, now) {
  for (const q of moras) {
    if (q === p || playBlocked(p, q, now)) continue;
    if (Math.abs(q.x - p.x) <= 60 && now > (p.playCd || 0) && now > (q.playCd || 0)) playPair(p, q, now);
  }
}

// A neighbour that just hopped and landed again sets off a hop.
function moraCopycat(p, now, dt) {
  if (p.fly || p === moraHeld || p.stackOn || moraNapping(p, now) || p.chatMate) return;
  for (const o of moras) {
    if (o === p || !o.hopT || now - o.hopT >= 380 || o.fly || Math.abs(o.y - p.y) > 20 || Math.abs(o.x - p.x) > 130) {
      continue;
    }
    if (Math.random() < 4 * dt) {
      moraHop(p, -uRange(190, 250), uPm(45), now);
      p.squashV += 2;
      return;
    }
  }
}

const CATCHY_FACES = ['laugh', 'love', 'star'];

// A neighbour's laugh, love or stars catches on.
function moraEcho(p, now, dt) {
  if (p.fly || p === moraHeld || moraNapping(p, now) || faceRunning(p, now) || now <= (p.echoCd || 0)) return;
  for (const o of moras) {
    if (o === p || o.fly || moraNapping(o, now) || !CATCHY_FACES.includes(o.faceId) || (o.faceT || 0) - now <= 200) {
      continue;
    }
    if (Math.abs(o.x - p.x) > 130 || Math.abs(o.y - p.y) > 24 || !(Math.random() < 1.6 * dt)) continue;
    p.echoCd = now + 7000;
    moraLookAt(p, o.x, 600, now);
    moraFace(p, o.faceId === 'star' ? 'star' : 'happy', 800, now);
    if (Math.random() < 0.4) popText('♪', p.x, p.y - 60, 0.8);
    return;
  }
}

// It turns to watch a signature act close by.
function moraActAudience(p, now, dt) {
  if (!sigT0 || p.fly || p.stackOn || moraNapping(p, now) || petHome) return;
  if (Math.abs(petY - p.y) > 40 || Math.abs(petX - p.x) > 300 || !(Math.random() < 7 * dt)) return;
  moraLookAt(p, petX, 600, now);
  if (Math.random() < 0.15 && !faceRunning(p, now)) moraFace(p, Math.random() < 0.5 ? 'shock' : 'happy', 800, now);
}

// While the pet performs, an idle neighbour stops to watch; a note when the
// show is over.
function moraShowAudience(p, now) {
  if (!petPerforming()) {
    if (p.watched) {
      p.watched = false;
      if (Math.random() < 0.3) popText('♪', p.x, p.y - 64, 1);
    }
    return;
  }
  if (p.fly || p.carry || petHome || p.tag || p.chatMate || moraNapping(p, now)) return;
  if (Math.abs(petX - p.x) > 430 || Math.abs(petY - p.y) > 40) return;
  moraLookAt(p, petX, 300, now);
  // A stroll stops; a walk up to the pet (a decree gathers them round it) goes on.
  if (p.walkT !== null && !p.propGoal && Math.abs(p.walkT - petX) > 70) p.walkT = null;
  p.nextT = Math.max(p.nextT, now + 800);
  p.watched = true;
}

// A happy or content pet close by is smiled back at.
function moraCopyFace(p, now, dt) {
  if (petHome || p.fly || moraNapping(p, now) || faceRunning(p, now) || now <= (p.copyCd || 0)) return;
  if (Math.abs(petX - p.x) > 300 || Math.abs(petY - p.y) > 40) return;
  const f = faceName(now);
  if ((f !== 'happy' && f !== 'content') || !(Math.random() < 0.7 * dt)) return;
  moraFace(p, f, 1400, now);
  p.copyCd = now + 6000;
  moraLookAt(p, petX, 600, now);
}
