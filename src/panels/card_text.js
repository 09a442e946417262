'use strict';
// The status card's mood and status texts for the pet or a companion.

// Mood of the pet at page time now, the first that holds.
function petMood(now) {
  if (now < annoyedUntil) return 'ANNOYED';
  if (now < dizzyUntil) return 'DIZZY';
  if (state === 'sleeping') return 'SLEEPY';
  if (now < munchUntil) return 'EATING';
  if (now < shockUntil) return 'STARTLED';
  if (now < petUntil) return 'PAMPERED';
  if (now < contentUntil) return 'HAPPY';
  if (now < begUntil) return 'NEEDY';
  if (energy > 0.72) return 'PLAYFUL';
  if (energy < 0.3) return 'LAZY';
  return 'CONTENT';
}

const MORA_MOODS = { love: 'IN LOVE', laugh: 'LAUGHING', happy: 'HAPPY', shock: 'STARTLED', grumpy: 'GRUMPY', dizzy: 'DIZZY' };

function cardMood(target, now) {
  if (target === 'pet') return petMood(now);
  if (!target || !(now < (target.faceT || 0))) return 'CONTENT';
  return hasOwn(MORA_MOODS, target.faceId) ? MORA_MOODS[target.faceId] : 'HAPPY';
}

// Status of the pet at page time now, the first that holds.
function petStatus(now) {
  if (held) return 'BEING HELD';
  if (now < boxHide) return 'HIDING';
  if (webbing) return 'SWINGING';
  if (climbing) return 'CLIMBING';
  if (state === 'sleeping' || now < cushionNap) return 'NAPPING';
  if (flying) return 'AIRBORNE';
  if (danceT0 && now - danceT0 < 1700) return 'DANCING';
  if (sigT0 || spinT0) return 'SHOWING OFF';
  if (huntPounce) return 'POUNCING!';
  if (huntT0) return 'STALKING';
  if (now < begUntil) return 'BEGGING';
  if (treatAim && curX > -9000) return 'EYEBALLING';
  if (walkTarget !== null || hopTarget !== null) return 'WANDERING';
  return 'IDLE';
}

function moraStatus(p, now) {
  if (moraHeld === p) return 'BEING HELD';
  if (now < (p.hideUntil || 0)) return 'HIDING';
  if (now < (p.restUntil || 0)) return 'NAPPING';
  if (now < (p.web || 0)) return 'SWINGING';
  if (p.stackOn) return 'RIDING ' + spName(SPECIES[p.stackOn.sp]).toUpperCase();
  if (p.tag) return p.tag.it ? 'PLAYING TAG' : 'FLEEING!';
  if (now < (p.sigT || 0)) return 'SHOWING OFF';
  const errand = p.propGoal ? p.propGoal.kind : null;
  if (errand === 'find') return 'FORAGING';
  if (errand === 'deliver') return 'DELIVERING';
  if (now < (p.settleUntil || 0)) return p.sitMate ? 'MORA TIME' : 'CHILLING';
  if (p.fly) return 'AIRBORNE';
  if (p.walkT !== null && p.walkT !== undefined) return 'WANDERING';
  return 'IDLE';
}

function cardStatus(target, now) {
  if (target === 'pet') return petStatus(now);
  return target ? moraStatus(target, now) : 'IDLE';
}
