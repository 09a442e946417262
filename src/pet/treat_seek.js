'use strict';
// Treat seeking: an idle standing pet walks to a landed treat on its own
// deck, or off the end of its deck toward one below or on a deck that meets
// its own, and eats it with the treat kind's effects.

// How far past a deck's end the pet aims when it means to leave the deck: a
// walk stops within 8 px of its target and the support still holds the pet
// up to 20 px past the end, so the aim lies well beyond both.
const DECK_LEAVE = 40;
const TREAT_BELOW_REACH = 600;

// The treat lies on platform q.
const treatOn = (q, tr) => Math.abs(q.y - tr.y) < 8 && tr.x > q.x - 8 && tr.x < q.x + q.w + 8;

// Whether the treat lies on a platform whose span, widened by the support
// overhang, overlaps the support's widened span: the pet can walk across
// onto it. (Asked only for a treat that is not on the support itself.)
function treatOnMeetingDeck(tr) {
  const a = sup.x - SUP_OVERHANG;
  const b = sup.x + sup.w + SUP_OVERHANG;
  for (const q of plats) {
    if (treatOn(q, tr) && q.x - SUP_OVERHANG < b && q.x + q.w + SUP_OVERHANG > a) return true;
  }
  return false;
}

// The walk target past the deck's end on one side, kept inside the window.
const pastDeckEnd = (side) => clampTo(side < 0 ? sup.x - DECK_LEAVE : sup.x + sup.w + DECK_LEAVE, 40, winW - 40);

const canSeek = (now) =>
  !held && !climbing && !flying && !webbing && !petHome && state === 'idle' && !petBusy(now);

function treatSeek(now, dt) {
  const tr = treat;
  if (!tr || !canSeek(now)) return;
  const dx = tr.x - petX;
  const level = Math.abs(tr.y - sup.y) < 20;
  const below = tr.y > sup.y + 20 && Math.abs(dx) <= TREAT_BELOW_REACH;
  const onSupport = level && tr.x > sup.x - 8 && tr.x < sup.x + sup.w + 8;
  // A treat at this height on a deck that does not meet this one cannot be
  // reached by walking; one on a meeting deck is reached like one below,
  // by walking off this deck's end on its side.
  const across = level && !onSupport && treatOnMeetingDeck(tr);
  if (!onSupport && !below && !across) return;
  const target = clampTo(tr.x, lo, hi);
  const reachedEdge = onSupport && Math.abs(petX - target) < 8 && Math.abs(tr.x - target) <= petEdge + 8;
  if (below || across || (Math.abs(dx) > 16 && !reachedEdge)) {
    const side = across ? (tr.x < sup.x + sup.w / 2 ? -1 : 1) : (dx < 0 ? -1 : 1);
    walkTarget = below || across ? pastDeckEnd(side) : target;
    const lunge = !!petLeg().lunge;
    const spd = psychOf(activeSpecies()).spd;
    walkSpd = (lunge ? 300 : 170) * (Number.isFinite(spd) ? spd : 1);
    if (lunge && Math.random() < dt * 10) {
      const s = Math.sign(dx);
      fx.push({ x: petX - s * 20, y: petY - 14, vx: -s * 30, vy: -8, life: 0.35, c: '#e05a6e' });
    }
    munchUntil = now + 90;
    return;
  }
  eatTreat(now, tr);
}

// The meal: experience, bond and a counter, the kind's effect, and every
// companion standing close by shares the joy.
function eatTreat(now, tr) {
  const k = Number.isInteger(tr.kind) && tr.kind >= 0 && tr.kind < TREATS.length ? TREATS[tr.kind] : TREATS[0];
  treat = null;
  stats.treats = addSavedInt(stats.treats, 1);
  gainXp(k.xp, petX + 20, petY - 96);
  munchUntil = now + 500;
  if (crumbs.length < 12 && Math.random() < 0.6) {
    crumbs.push({ x: petX + 60 * Math.random() - 30, y: petY - 80, vy: 0, life: 1, floor: petY });
  }
  contentUntil = now + 2500;
  bondGain(activeSpecies().id, 3);
  if (k.id === 'chili') {
    hyperUntil = now + 60000;
    popText('HOT!', petX + 34, petY - 96, 1.6);
  } else if (k.id === 'coffee') {
    noSleepUntil = Date.now() + 300000;
    popText('WIRED', petX + 34, petY - 96, 1.6);
  } else if (k.id === 'cake') {
    squashV += 8;
  }
  markDirty();
  sfx.munch();
  for (const p of moras) {
    if (p === moraHeld || p.fly || Math.abs(p.y - petY) > 24 || Math.abs(p.x - petX) > 110) continue;
    p.faceId = Math.random() < 0.3 ? 'love' : 'happy';
    p.faceT = now + 1200;
    p.squashV += 4;
    if (Math.random() < 0.5) hearts.push({ x: p.x + 8, y: p.y - 58, life: 0.9 });
  }
  popText('YUM', petX, petY - 84, 1.4);
  for (let i = 0; i < 6; i++) {
    fx.push({ x: petX + 20 * Math.random() - 10, y: petY - 20, vx: 80 * Math.random() - 40, vy: -80 * Math.random(),
      life: 0.6, c: '#c4905a' });
  }
}
