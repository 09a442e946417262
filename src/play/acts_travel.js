'use strict';
// Signature acts that move the pet along its platform: a vanishing jump, a
// roll, a snapping dash and a gliding shadow. Travel stays within the pet's
// walking bounds (lo..hi) unless said otherwise.

// Smoke about the body while it fades out or back in.
function smokePuff(dt) {
  if (perSec(30, dt)) fxPush(petX + uPm(15), petY - 16, uPm(10), -16, 0.6, '#4a545e');
}

// ninja: fades into smoke, reappears 80 to 160 px to one side (kept 40 px
// inside the platform's ends; on a platform narrower than 80 px at its left
// end + 40), and fades back in.
function actSmokebomb(now, dt, e) {
  if (e < 250) {
    petAlpha = 1 - e / 250;
    smokePuff(dt);
    return false;
  }
  if (e < 700) {
    if (!sigInit) {
      sigInit = 1;
      const left = sup.x + 40;
      const right = sup.x + sup.w - 40;
      petX = Math.max(left, Math.min(right, petX + uSide() * uRange(80, 160)));
    }
    petAlpha = 0;
    return false;
  }
  petAlpha = Math.min(1, (e - 700) / 200);
  smokePuff(dt);
  return petAlpha >= 1;
}

// dice: rolls 130 to 240 px to one side in a full turn, then shows a pip count.
function actRollout(now, dt, e) {
  if (!sigInit) {
    sigInit = 1;
    sigTx = uSide() * uRange(130, 240);
    walkTarget = hopTarget = null;
    sfx.boing();
  }
  if (e < 900) {
    petX = clampTo(petX + (sigTx / 0.9) * dt, lo, hi);
    angle = Math.sign(sigTx) * (e / 900) * 6.28;
    if (perSec(14, dt)) fxPush(petX, petY - 4, -0.3 * sigTx, -30, 0.4, '#e8e2d4');
    return false;
  }
  popText(String(1 + Math.min(5, Math.floor(Math.random() * 6))), petX, overHead(16), 1.3);
  squashV += 5;
  sfx.pop();
  return true;
}

const FRENZY_CRUMBS = ['#e8d8bc', '#f5e6c8', '#ffb0a0'];

// bites: a snapping dash that reverses every 300 ms and turns around at once
// at a platform end, then a burp.
function actFrenzy(now, dt, e) {
  if (!sigInit) {
    sigInit = 1;
    sigTx = uSide();
    sfx.pop();
  }
  if (e >= 1200) {
    popText('BURP', petX, overHead(16), 1.3);
    blepUntil = now + 1400;
    hearts.push({ x: petX + 14, y: petY - 62, life: 1 });
    squashV += 5;
    sfx.pop();
    return true;
  }
  const d = Math.floor(e / 300) % 2 === 0 ? sigTx : -sigTx;
  const next = petX + 210 * d * dt;
  const clamped = clampTo(next, lo, hi);
  if (clamped !== next) {
    sigTx = -sigTx;
    petX = clamped - 3 * d;
    squashV += 4;
    popText('!', petX, overHead(12), 0.5);
    fxPush(clamped + 8 * d, petY - 10, -70 * d, -50, 0.4, '#d8c8ae');
    sfx.pop();
  } else {
    petX = next;
  }
  munchUntil = now + 90;
  angle = 0.12 * d;
  if (perSec(26, dt)) fxPush(petX + 18 * d, petY - 16, 90 * d, -uRange(30, 80), 0.45, uPick(FRENZY_CRUMBS));
  return false;
}

// shade: thins into a half-seen shadow that glides to one side, then pops back.
function actUmbral(now, dt, e) {
  if (e < 350) {
    stretch = (-0.5 * e) / 350;
    petAlpha = 1 - (0.5 * e) / 350;
    return false;
  }
  if (e < 1400) {
    if (!sigInit) {
      sigInit = 1;
      sigTx = uSide();
      sfx.pop();
    }
    stretch = -0.5;
    petAlpha = 0.5;
    petX = clampTo(petX + 130 * sigTx * dt, lo, hi);
    if (perSec(18, dt)) fxPush(petX + uPm(15), petY - 4, 0, -14, 0.5, '#43346b');
    return false;
  }
  squashV += 7;
  sfx.pop();
  return true;
}

Object.assign(SIG_SCRIPTS, { smokebomb: actSmokebomb, rollout: actRollout, frenzy: actFrenzy, umbral: actUmbral });
