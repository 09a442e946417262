'use strict';
// The pet asking for and giving care: begging for attention after a long
// while ignored, tucking a long-still pointer in with a blanket, the
// legendary's idle flourish, and the cuddle of a pet held still.

const noWalk = () => walkTarget === null && hopTarget === null;

// Ignored for 75 s, a pet that does not flee walks to the pointer and begs.
function begStartStep(now, dt) {
  if (sigT0 || state !== 'idle' || petBusy(now) || ignoreT <= 75 || !(cdist > 60 && cdist < 700)) return;
  if (!noWalk() || psFlee || Math.random() >= dt * 0.5 * psFollow) return;
  walkTarget = clampTo(curX, lo, hi);
  walkSpd = baseSpd;
  begUntil = now + 4000;
  ignoreT = 0;
}

// A pointer left still for 5 minutes, inside the window's sides: the pet
// walks over to tuck it in.
function tuckStartStep(now, dt) {
  if (sigT0 || blanketT0 || state !== 'idle' || petBusy(now) || now - lastCurMove <= 300000) return;
  if (now <= blanketCd || !(curX > 40 && curX < winW - 40) || !(cdist > 80 && cdist < 900) || !noWalk()) return;
  if (Math.random() >= dt * 0.8) return;
  walkTarget = clampTo(curX, lo, hi);
  walkSpd = 50 * psSpd * (isBaby(activeSpecies()) ? 0.8 : 1);
  blanketT0 = now;
}

// Under the pointer the blanket goes on; a pointer that moves calls it off.
function tuckArriveStep(now) {
  if (!blanketT0) return;
  if (now - lastCurMove < 3000) {
    blanketT0 = 0;
    return;
  }
  if (Math.abs(curX - petX) >= 46) return;
  blanketT0 = 0;
  blanketX = curX;
  blanketY = curY + 20;
  blanketUntil = now + 9000;
  blanketCd = now + 600000;
  sitUntil = now + 1400;
  hearts.push({ x: curX + 8, y: curY - 18, life: 1.4 });
  popText('TUCKED IN', curX, curY - 46, 1.6);
  sfx.heart();
}

// Within 90 px of the pointer a begging pet sits, looks up and wiggles.
function begUnderStep(now, dt) {
  if (sigT0 || state !== 'idle' || !(now < begUntil) || cdist >= 90) return;
  walkTarget = null;
  sitUntil = now + 400;
  lookAtPointer(now, 300);
  if (Math.random() < dt * 2.4) squashV += 1.6;
  if (Math.random() < dt * 0.7) {
    popText(Math.random() < 0.5 ? '♥' : '!', petX + 30 * Math.random() - 15, petY - bh - 8, 0.8);
  }
}

// A legendary with nothing else to do shows off now and then.
function flairStep(now) {
  if (petR < 3 || sigT0 || !noWalk() || huntT0 || huntPounce || blanketT0 || now <= legFlairT) return;
  legFlairT = now + (5200 + 4200 * Math.random()) * psPace;
  legFlair(activeSpecies(), now);
}

// Held still for 1.2 s, the pet cuddles in. A drag held still sends no
// moves, so the drag speed counts only while its last sample is fresh.
function cuddleStep(now, dt) {
  const still = held && !webHeld &&
    Math.hypot(freshV(dragVX, lastMT, now), freshV(dragVY, lastMT, now)) < 80;
  if (!still) {
    cuddleT = 0;
    return;
  }
  cuddleT += dt;
  if (cuddleT <= 1.2 || now <= cuddleUntil) return;
  cuddleT = 0;
  cuddleUntil = now + 2200;
  contentUntil = now + 2000;
  hearts.push({ x: petX + 10, y: petY - 60, life: 1.1 });
  squashV += 3;
  if (Math.random() < 0.5) sfx.heart();
}
