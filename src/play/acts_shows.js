'use strict';
// Signature acts that are light shows around a standing pet: sparks, pulls,
// veils, bubbles, beeps, fades, circling stars and rings, each ending on its
// own clock.

// bolt: crackling sparks over the head, then a startled "!".
function actZap(now, dt, e) {
  if (e < 700) {
    if (perSec(40, dt)) fxPush(petX + uPm(8), petY - bh - 6, uPm(15), -50, 0.25, '#8fd4f0');
    return false;
  }
  popText('!', petX, overHead(18), 0.8);
  squashV += 5;
  sfx.shock();
  return true;
}

// void: motes drawn in from an oval around the body.
function actVoidpull(now, dt, e) {
  if (e < 900) {
    for (let i = 0; i < 2; i++) {
      const a = Math.random() * Math.PI * 2;
      const c = Math.cos(a);
      const s = Math.sin(a);
      fxPush(petX + 52 * c, petY - 22 + 30 * s, -65 * c, -45 * s, 0.7, '#6b5a9e');
    }
    return false;
  }
  popText('✦', petX, overHead(12), 1);
  sfx.reveal();
  return true;
}

const VEIL_COLOURS = ['#5ad4c4', '#b88ad4', '#7a9fe8'];

// aurora: a rising, swaying curtain of coloured light.
function actVeil(now, dt, e, t) {
  if (e >= 1500) return true;
  fxPush(petX - 44 + Math.random() * 88, petY - 8 - Math.random() * 34, 18 * Math.sin(3 * t), -13, 0.9, uPick(VEIL_COLOURS));
  return false;
}

// toxic: a stream of green bubbles, then a pop.
function actBubbleup(now, dt, e) {
  if (e < 1200) {
    if (perSec(14, dt)) fxPush(petX + uPm(10), petY - 12, uPm(5), -55, 1.1, '#8ee03f');
    return false;
  }
  sfx.pop();
  return true;
}

// mecha: a beep with a bounce on its first frame, then at most one every
// 200 ms (sigInit holds the time the next one may come) until 1000 ms.
function actBeep(now, dt, e) {
  if (e >= 1000) return true;
  if (sigInit === 0 || now > sigInit) {
    sigInit = now + 200;
    squashV += 4;
    sfx.pop();
  }
  return false;
}

// ghost: fades to 0.35 at the middle of the act and back.
function actPhase(now, dt, e) {
  if (e >= 1400) return true;
  petAlpha = 0.35 + 0.65 * Math.abs(Math.cos((e / 1400) * Math.PI));
  return false;
}

// astro: three stars circling the body.
function actOrbit(now, dt, e, t) {
  if (e >= 1800) return true;
  for (let i = 0; i < 3; i++) {
    const a = 4 * t + 2.09 * i;
    fxPush(petX + 36 * Math.cos(a), petY - 22 + 12 * Math.sin(a), 0, 0, 0.09, '#ffd75e');
  }
  return false;
}

// stella: one full turn inside a widening, turning ring of eight stars.
function actStarburst(now, dt, e) {
  if (e >= 900) return true;
  angle = (e / 900) * 6.28;
  const r = (e / 900) * 62;
  for (let i = 0; i < 8; i++) {
    const a = (i / 8) * 6.28 + e / 300;
    fxPush(petX + r * Math.cos(a), petY - 24 + 0.5 * r * Math.sin(a), 0, 0, 0.09, '#9aadff');
  }
  return false;
}

// lant: a widening ring of light while the body flickers.
function actFlare(now, dt, e) {
  if (e < 1100) {
    const r = (e / 1100) * 78;
    fxRing(10, 0.1, '#ffe9a8', (a) => [petX + r * Math.cos(a), petY - 22 + 0.6 * r * Math.sin(a),
      20 * Math.cos(a), 14 * Math.sin(a)]);
    petAlpha = 0.7 + 0.3 * Math.abs(Math.cos(e / 140));
    return false;
  }
  sfx.reveal();
  return true;
}

const SPECTRUM_COLOURS = ['#ff5a6e', '#ff8a2a', '#ffd75e', '#5ad46e', '#5aa8f0', '#b88ad4'];

// prism: a fountain of rainbow sparks and glints, then "SHINE".
function actSpectrum(now, dt, e) {
  if (e < 1400) {
    for (let i = 0; i < 2; i++) {
      const a = Math.random() * Math.PI * 2;
      fxPush(petX, petY - 20, uRange(90, 150) * Math.cos(a), 60 * Math.sin(a) - 30, 0.6, uPick(SPECTRUM_COLOURS));
    }
    if (perSec(8, dt)) popText('✦', petX + uPm(30), petY - uRange(20, 80), 0.7);
    if (perSec(3, dt)) squashV += 1.2;
    return false;
  }
  popText('SHINE', petX, overHead(16), 1.2);
  sfx.reveal();
  return true;
}

Object.assign(SIG_SCRIPTS, {
  zap: actZap, voidpull: actVoidpull, veil: actVeil, bubbleup: actBubbleup, beep: actBeep, phase: actPhase,
  orbit: actOrbit, starburst: actStarburst, flare: actFlare, spectrum: actSpectrum,
});
