'use strict';
// Companions noticing each other and the pet: greetings, a sympathetic hop
// when the pet springs past, being bumped by the walking pet, follow the
// leader, tag and gossip.

// Other companion q is free for a greeting, a chat or a lead.
const standsFree = (q, now) => q !== moraHeld && !q.fly && !q.stackOn && !q.tag && !q.chatMate && !moraNapping(q, now);

function greet(p, now) {
  const q = moras.find((o) => o !== p && standsFree(o, now) && !o.propGoal && now > (o.socCd || 0) &&
    Math.abs(o.y - p.y) <= 18 && Math.abs(o.x - p.x) >= 10 && Math.abs(o.x - p.x) <= 62);
  if (!q) return;
  const cd = now + uRange(14000, 26000);
  for (const [a, b] of [[p, q], [q, p]]) {
    a.socCd = cd;
    a.walkT = null;
    moraLookAt(a, b.x, 900, now);
    a.squashV += 3;
    moraFace(a, 'happy', 900, now);
  }
  popText(Math.random() < 0.5 ? '♪' : 'HI!', p.x + 12, p.y - 62, 0.9);
  moraDue.push({ at: now + 430, t: '♪', x: q.x - 12, y: q.y - 62, life: 0.9 });
  sfx.pop();
}

// The noticing beats of a standing companion (not in a tag game, not napping).
function moraNotice(p, now, dt) {
  if (now > (p.socCd || 0) && !p.chatMate && p.walkT === null && Math.random() < 0.09 * dt) greet(p, now);
  const dxPet = Math.abs(petX - p.x);
  const dyPet = Math.abs(petY - p.y);
  if (!petHome && flying && petVY < -140 && dyPet <= 18 && dxPet <= 240 && now > (p.sympCd || 0)) {
    p.sympCd = now + 2600;
    moraHop(p, -uRange(130, 190), uPm(30), now);
    if (Math.random() < 0.45) moraFace(p, 'happy', 700, now);
    return;
  }
  if (petStanding() && walkTarget !== null && petSpd > 25 && dyPet <= 16 && dxPet <= 30 && now > (p.bumpCd || 0)) {
    p.bumpCd = now + 8000;
    p.squashV += 4;
    squashV += 2;
    moraHop(p, -140, 90 * sideOf(p.x, petX), now);
    moraFace(p, Math.random() < 0.5 ? 'happy' : 'shock', 800, now);
    hearts.push({ x: p.x, y: p.y - 58, life: 0.9 });
    sfx.pop();
    return;
  }
  if (!p.follow && !p.chatMate && p.walkT === null && moras.length >= 2 &&
    Math.random() < 0.05 * dt * moraPsy(p, 'follow')) {
    const cands = moras.filter((o) => o !== p && !o.fly && !o.stackOn && !o.tag && !o.chatMate && !o.follow &&
      !moraNapping(o, now));
    if (cands.length) {
      const lead = cands[Math.floor(Math.random() * cands.length)];
      p.follow = lead;
      p.followT = now + uRange(4000, 9000);
      moraLookAt(lead, p.x, 700, now);
    }
  }
}

// Sets a chase or flight target, left unset when it is already there.
function walkUnlessThere(p, x) {
  const t = moraClampWalk(p, x);
  if (Math.abs(t - p.x) < MORA_ARRIVE) {
    p.walkT = null;
    p.walkV = 0;
  } else {
    p.walkT = t;
  }
}

// Following: 46 px behind the leader.
function moraFollowStep(p, now) {
  const L = p.follow;
  if (!L) return;
  if (now > (p.followT || 0) || !inMoras(L) || L.fly || L === p || L.stackOn || L.chatMate || L === moraHeld ||
    Math.abs(L.y - p.y) > 40 || moraNapping(L, now)) {
    p.follow = null;
    return;
  }
  if (p.fly || moraNapping(p, now) || p.chatMate) return;
  walkUnlessThere(p, L.x - 46 * (L.lookDir || 1));
}

// Both stop a tag game that ran out with nobody caught: a shared laugh.
function tagTimeout(p, o, now) {
  moraLookAt(p, o.x, 700, now);
  moraLookAt(o, p.x, 700, now);
  moraFace(p, 'laugh', 800, now);
  moraFace(o, 'laugh', 800, now);
  popText('♪', (p.x + o.x) / 2, p.y - 70, 0.9);
  o.tag = null;
}

function tagCaught(p, o, now) {
  hearts.push({ x: (p.x + o.x) / 2, y: p.y - 64, life: 1 });
  popText('TAG!', p.x, p.y - 78, 0.9);
  moraFace(p, 'wink', 900, now);
  moraFace(o, 'laugh', 900, now);
  moraHop(o, -190 * moraHopF(o), uPm(60), now);
  p.tag = null;
  o.tag = null;
  p.nextT = now + 3000;
  sfx.pop();
}

function moraTagStep(p, now, dt) {
  const g = p.tag;
  if (!g) return;
  const o = g.on;
  const out = inMoras(o);
  if (now > g.until || !out || o === moraHeld || moraOnLine(o, now) || moraNapping(o, now) ||
    Math.abs(o.y - p.y) > 30 || (g.it && o.fly)) {
    if (now > g.until && out && o.tag && o.tag.on === p && !o.fly && o !== moraHeld && !moraOnLine(o, now) &&
      Math.abs(o.y - p.y) <= 30) tagTimeout(p, o, now);
    p.tag = null;
    return;
  }
  if (g.it) {
    p.walkT = moraClampWalk(p, o.x);
    const gap = Math.abs(o.x - p.x);
    if (gap > 70 && Math.random() < 0.45 * dt) {
      moraHop(p, -170 * moraHopF(p), uRange(140, 200) * sideOf(o.x, p.x), now);
    } else if (gap <= 28 && Math.abs(o.y - p.y) <= 20) {
      tagCaught(p, o, now);
    }
    return;
  }
  const away = p.x > o.x ? 1 : p.x < o.x ? -1 : moraSide();
  if (p.walkT === null || Math.abs(p.walkT - p.x) <= 10) walkUnlessThere(p, p.x + 100 * away);
  if (Math.random() < 0.55 * dt) {
    p.walkT = null;
    p.squashV += 2;
  }
}

function endChat(p, now) {
  p.chatMate = null;
  p.chatUntil = 0;
  p.chatCd = now + uRange(16000, 28000);
}

const CHAT_POPS = ['♪', '♥', '...', '!', 'HEH'];

// A running chat: it ends when either leaves, drifts apart or is taken up
// by something else; else little pop-ups go back and forth.
function moraChatStep(p, now) {
  const m = p.chatMate;
  if (!m) return;
  const named = inMoras(m) && m.chatMate === p;
  if (!named || now > p.chatUntil || m.fly || m === moraHeld || moraNapping(m, now) || p.fly || p === moraHeld ||
    moraNapping(p, now) || p.tag || p.stackOn || Math.abs(m.y - p.y) > 24 || Math.abs(m.x - p.x) > 130) {
    if (named && now > p.chatUntil) moraFace(p, 'happy', 800, now);
    endChat(p, now);
    return;
  }
  p.walkT = null;
  p.propGoal = null;
  p.follow = null;
  if (now >= (p.lookUntil || 0)) moraLookAt(p, m.x, 320, now);
  if (now > (p.chatNext || 0)) {
    p.chatNext = now + uRange(430, 750);
    p.squashV += 1.4;
    popText(CHAT_POPS[Math.floor(Math.random() * CHAT_POPS.length)], p.x, p.y - 62, 0.9);
  }
}

// Two idle neighbours start to chat.
function moraChatStart(p, now, dt) {
  if (p.chatMate || p.fly || p.stackOn || p === moraHeld || moraNapping(p, now) || p.tag || p.walkT !== null ||
    p.propGoal || now <= (p.chatCd || 0) || !(Math.random() < 0.4 * dt)) return;
  const q = moras.find((o) => o !== p && standsFree(o, now) && o.walkT === null && !o.propGoal &&
    now > (o.chatCd || 0) && Math.abs(o.y - p.y) <= 20 && Math.abs(o.x - p.x) >= 30 && Math.abs(o.x - p.x) <= 96);
  if (!q) return;
  const until = now + uRange(1900, 3200);
  p.chatMate = q;
  q.chatMate = p;
  p.chatUntil = q.chatUntil = until;
  p.chatNext = now + 260;
  q.chatNext = now + 700;
  moraLookAt(p, q.x, 500, now);
  moraLookAt(q, p.x, 500, now);
  if (Math.random() < 0.4) moraFace(p, 'happy', 700, now);
}
