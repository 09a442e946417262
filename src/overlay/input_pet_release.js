'use strict';
// The release of the held pet: the HOME slot, a twirl or a tear on its silk
// line, a tap (double tap, a start from sleep, boop, head tap, belly poke)
// or the end of a drag (a throw or a gentle drop).

// A tap moves less than 6 px and lasts less than 300 ms.
const TAP_PX = 6;
const TAP_MS = 300;
const DOUBLE_TAP_MS = 350;
const POKE_STREAK_MS = 1400;

function releasePet(mx, my, t) {
  const now = performance.now();
  held = false;
  const stretchAtRelease = heldStretch;
  heldStretch = 0;
  if (now < petUntil) contentUntil = now + 2000;
  holdEnd();
  // A drag held still sends no moves: its last velocity is stale by now.
  const vx = freshV(dragVX, lastMT, t);
  const vy = freshV(dragVY, lastMT, t);
  if (inHomeSlot(mx, my) && Math.hypot(vx, vy) < 250) {
    webHeld = false;
    sendPetHome();
    return;
  }
  const tap = Math.hypot(mx - downX, my - downY) < TAP_PX && t - downT < TAP_MS;
  if (webHeld) {
    webHeld = false;
    if (tap) {
      twirlOnLine(now);
      return;
    }
    webbing = false;
  }
  if (tap) {
    petTap(mx, my, now);
    return;
  }
  flying = true;
  if (Math.hypot(vx, vy) > 400) {
    // A throw never points downward.
    petVX = 0.6 * vx;
    petVY = Math.min(0.6 * vy, 0) - 120;
  } else {
    petVX = petVY = 0;
    if (stretchAtRelease > 0.26) {
      squashV += 18 * stretchAtRelease;
      sfx.boing();
    } else {
      squashV += 4;
    }
  }
}

// A poke of the pet on its line spins it round on the thread.
function twirlOnLine(now) {
  webTwirl = now + 750;
  webAng = 0.3 * (Math.sign(petX - curX) || 1);
  webAngV = 0.05;
  webUntil = now + 3200;
  webT0 = now;
  webFromX = petX;
  webFromY = petY;
  squashV += 4;
  sfx.pop();
}

function petTap(mx, my, now) {
  const wall = Date.now();
  const h = blobSize().h;
  if (wall - lastClickT < DOUBLE_TAP_MS) {
    lastClickT = 0;
    flying = true;
    petVY = -280;
    petVX = Math.random() < 0.5 ? -40 : 40;
    contentUntil = now + 1500;
    if (activeSpecies().r >= 2) spinT0 = now;
    hearts.push({ x: petX, y: petY - h - 10, life: 1 });
    sfx.heart();
    return;
  }
  lastClickT = wall;
  if (pressSlept) {
    wokenWithStart(now);
  } else if (Math.abs(mx - petX) < 15 && my > petY - 0.82 * h && my < petY - 0.48 * h) {
    boop(now, h);
  } else if (my < petY - 0.55 * h) {
    headTap(now, h);
  } else {
    bellyPoke(now);
  }
  standOrFall();
}

// The press woke a sleeper; its tap makes that a start.
function wokenWithStart(now) {
  state = 'idle';
  shockUntil = now + 600;
  squashV += 8;
  popText('!', petX + 26, petY - 90, 1);
  sfx.shock();
}

function boop(now, h) {
  contentUntil = now + 1400;
  squashV += 4;
  hearts.push({ x: petX + 8, y: petY - h - 6, life: 1 });
  popText('BOOP', petX - 20, petY - h - 18, 1.1);
  if (Math.random() < 0.5) winkUntil = now + 900;
  sfx.heart();
}

function headTap(now, h) {
  contentUntil = now + 1600;
  squashV += 5;
  hearts.push({ x: petX + (Math.random() * 30 - 15), y: petY - h - 8, life: 1 });
  if (activeSpecies().r === 3) {
    for (let i = 0; i < 6; i++) {
      fx.push({ x: petX + Math.random() * 44 - 22, y: petY - h - Math.random() * 20, vx: Math.random() * 60 - 30,
        vy: -Math.random() * 60, life: 0.9, c: '#ffd75e' });
    }
  }
  sfx.heart();
}

// Pokes in quick succession annoy it: the third within 1.4 s of the one
// before gets a "HEY!".
function bellyPoke(now) {
  squashV += 7;
  pokeStreak = pokeLast > 0 && now - pokeLast < POKE_STREAK_MS ? pokeStreak + 1 : 1;
  pokeLast = now;
  if (pokeStreak >= 3) {
    pokeStreak = 0;
    annoyedUntil = now + 3400;
    squashV += 9;
    popText('HEY!', petX + 22, petY - 96, 1.4);
  } else {
    poutUntil = now + 1300;
    popText('!', petX + 26, petY - 90, 1);
  }
  sfx.angry();
}

// A pet caught in the air (hopping, falling, climbing) stands wherever the
// press held it: after a tap its feet go onto the platform they are on (as
// a platform report does), and with none under them it falls from rest.
function standOrFall() {
  const q = plats.find((p) => petX > p.x - SUP_OVERHANG && petX < p.x + p.w + SUP_OVERHANG &&
    Math.abs(petY - p.y) < SUP_HEIGHT);
  if (q) {
    petY = q.y;
    return;
  }
  flying = true;
  petVX = petVY = 0;
}
