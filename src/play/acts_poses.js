'use strict';
// Signature acts where the standing body itself performs: it rocks, pulses,
// sings, shoots silk, breathes fire, rises on gravity, bursts or croaks.

// gold: rocks with a starry face under a fountain of gold drops (the end may
// pay a lucky glim).
function actShower(now, dt, e) {
  if (e >= 1200) return true;
  angle = 0.12 * Math.sin(e / 190);
  starUntil = now + 90;
  if (perSec(30, dt)) fxPush(petX + uPm(5), petY - bh, uPm(70), -uRange(140, 220), 0.9, '#ffd75e');
  return false;
}

// molten: a throbbing body spitting lava blobs.
function actEruption(now, dt, e) {
  if (e >= 1000) return true;
  stretch = 0.12 * Math.sin(e / 85);
  if (perSec(12, dt)) {
    fxPush(petX + uPm(8), petY - 20, uPm(60), -uRange(180, 300), 1.2, Math.random() < 0.5 ? '#e85a2a' : '#ff8a2a');
  }
  return false;
}

// siren: sways and sings notes and hearts.
function actSong(now, dt, e, t) {
  angle = 0.1 * Math.sin(5 * t);
  stretch = 0.08 * Math.sin(e / 210);
  munchUntil = now + 90;
  if (perSec(5, dt)) popText(Math.random() < 0.3 ? '♥' : '♪', petX + uPm(15), overHead(10), 1.2);
  if (e > 1600) {
    stretch = 0;
    return true;
  }
  return false;
}

// spidr: a tall aim while the silk shoots toward the pointer, then it hangs
// on the line; with no pointer position known it only aims.
function actWebshot(now, dt, e) {
  const pointer = curX > -9000;
  if (e < 420) {
    stretch = -0.15;
    if (pointer && perSec(34, dt)) {
      const f = Math.random();
      const x0 = petX;
      const y0 = petY - bh;
      fxPush(x0 + (curX - x0) * f, y0 + (curY - y0) * f, 0, 0, 0.16, '#eef2f6');
    }
    return false;
  }
  if (pointer) {
    webbing = true;
    webUntil = now + uRange(4500, 8000);
    webAng = petX >= curX ? 0.4 : -0.4;
    webAngV = 0;
    webT0 = now;
    webFromX = petX;
    webFromY = petY;
    webLen = 92;
    webIdleT = 0;
    sfx.pop();
  }
  return true;
}

const FLAME_COLOURS = ['#ff8a2a', '#e85a2a', '#ffd75e', '#ff5a3a'];

// drago: rears back, then breathes a cone of flame the way it looks.
function actFirebreath(now, dt, e) {
  const d = lookSide();
  if (e < 320) {
    stretchUntil = now + 100;
    stretch = -0.1;
    angle = -0.08 * d;
    return false;
  }
  if (e < 1250) {
    munchUntil = now + 90;
    angle = 0.06 * d;
    for (let i = 0; i < 3; i++) {
      fxPush(petX + 16 * d, petY - 30 + uPm(5), d * uRange(160, 340), uRange(-30, 20), uRange(0.5, 0.85),
        uPick(FLAME_COLOURS));
    }
    if (perSec(7, dt)) squashV += 1;
    return false;
  }
  sfx.drop();
  return true;
}

// pulsar: rises slowly in a swirl of infalling motes, then a ring, a
// collapsing gravity ring, and it drops back.
function actSingularity(now, dt, e) {
  if (e < 1300) {
    petY -= 14 * dt;
    angle = 0.07 * Math.sin(e / 70);
    for (let i = 0; i < 3; i++) {
      const a = Math.random() * Math.PI * 2;
      const c = Math.cos(a);
      const s = Math.sin(a);
      fxPush(petX + 70 * c, petY - 24 + 38.5 * s, -95 * c - 40 * s, -60 * s, 0.65, Math.random() < 0.5 ? '#8ad4f0' : '#b88ad4');
    }
    if (perSec(2, dt)) squashV += 0.8;
    return false;
  }
  fxRing(10, 0.5, '#dfe6ee', (a) => [petX, petY - 24, 190 * Math.cos(a), 120 * Math.sin(a)]);
  gravRings.push({ x: petX, y: petY - 22, r: 60, life: 1.2 });
  flying = true;
  petVY = 30;
  sfx.shock();
  return true;
}

const CONFETTI = ['#ff5a6e', '#ffd75e', '#5ad4c4', '#b88ad4', '#ff8a2a'];

// pinata: swells tall, then bursts into confetti with a "POP!".
function actBurst(now, dt, e) {
  if (e < 200) {
    stretch = -0.22;
    return false;
  }
  if (!sigInit) {
    sigInit = 1;
    squashV += 8;
    sfx.pop();
    for (let i = 0; i < 26; i++) {
      const a = Math.random() * Math.PI * 2;
      const s = uRange(60, 230);
      fxPush(petX, petY - 22, s * Math.cos(a), s * Math.sin(a) - 90, uRange(0.8, 1.3), CONFETTI[i % 5]);
    }
    popText('POP!', petX, overHead(16), 1.2);
  }
  return e > 700;
}

// frog: puffs up with an open mouth, then a croak and a green ring; the
// next frame ends it.
function actRibbit(now, dt, e) {
  if (e < 550) {
    stretch = -0.16 - 0.14 * Math.sin((e / 550) * Math.PI);
    munchUntil = now + 90;
    return false;
  }
  if (sigInit) return true;
  sigInit = 1;
  sfx.pop();
  squashV += 7;
  popText('RIBBIT', petX, overHead(18), 1.4);
  fxRing(12, 0.55, '#7ec860', (a) => [petX + 14 * Math.cos(a), petY - 24 + 8 * Math.sin(a),
    150 * Math.cos(a), 70 * Math.sin(a)]);
  return false;
}

Object.assign(SIG_SCRIPTS, {
  shower: actShower, eruption: actEruption, song: actSong, webshot: actWebshot, firebreath: actFirebreath,
  singularity: actSingularity, burst: actBurst, ribbit: actRibbit,
});
