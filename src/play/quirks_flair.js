'use strict';
// The main pet's idle flourish, one per legendary species: a small show of
// its quirks every few seconds while it stands idle (the life layer decides
// when). Squash means an impulse added to the pet's squash velocity.

// Particles alternating between two colours, the first colour first.
const alternate = (i, a, b) => (i % 2 === 0 ? a : b);

const LEG_FLAIRS = {
  drago(now) {
    const look = lookSide();
    stretchUntil = now + 700;
    squashV += 3;
    for (let i = 0; i < 4; i++) {
      fxPush(petX + 18 * look, petY - 30, look * uRange(60, 120), -uRange(30, 60), 0.5, alternate(i, '#ff8a2a', '#e85a2a'));
    }
    sfx.pop();
  },
  stella(now) {
    spinT0 = now;
    for (let i = 0; i < 6; i++) {
      const a = (i / 6) * 6.28;
      fxPush(petX + 26 * Math.cos(a), petY - 20 + 14 * Math.sin(a), 0, -14, 0.7, '#e8f0ff');
    }
    sfx.boing();
  },
  pulsar() {
    gravRings.push({ x: petX, y: petY - 22, r: 48, life: 1 });
    squashV += 3;
    sfx.pop();
  },
  gold(now) {
    starUntil = now + 800;
    for (let i = 0; i < 7; i++) fxPush(petX + uPm(10), petY - 40 - 6 * i, uPm(15), -50 - 12 * i, 0.6, '#ffd75e');
    sfx.heart();
  },
  rex(now) {
    stretchUntil = now + 600;
    squashV += 4;
    fxPush(petX, petY - 54, 0, -14, 0.9, '#ffd75e', 'star5');
    sfx.pop();
  },
  siren() {
    for (let i = 0; i < 3; i++) popText('♪', petX - 16 + 16 * i, petY - 62 - 10 * i, 1.2 + 0.15 * i);
    hearts.push({ x: petX + 14, y: petY - 60, life: 1 });
    sfx.heart();
  },
  molten() {
    squashV += 4;
    for (let i = 0; i < 5; i++) {
      fxPush(petX + uPm(12), petY - 6, uPm(10), -uRange(40, 70), 0.7, alternate(i, '#ff8a2a', '#e85a2a'));
    }
    sfx.pop();
  },
  cliff() {
    squashV += 8;
    ripples.push({ x: petX, y: petY + 2, r: 9, life: 1.1 });
    for (let i = 0; i < 7; i++) fxPush(petX + uPm(25), petY - 4, uPm(40), -uRange(0, 60), 0.5, '#c8b8a0');
    sfx.drop();
  },
  bites(now) {
    spinT0 = now;
    munchUntil = now + 550;
    blepUntil = now + 900;
    sfx.boing();
  },
  spidr() {
    flying = true;
    petVY = -180;
    petVX = 0;
    for (let i = 0; i < 3; i++) fxPush(petX, petY - 40 - 8 * i, 0, 10, 0.4, '#eef2f6');
    sfx.pop();
  },
  comet(now) {
    flying = true;
    petVY = -260;
    petVX = 140 * uSide();
    spinT0 = now;
    sfx.boing();
  },
};

// The main pet's idle flourish for species record sp; nothing for a species
// without one (hybrids of legendaries included).
function legFlair(sp, now) {
  const id = sp && sp.id;
  if (typeof id === 'string' && hasOwn(LEG_FLAIRS, id)) LEG_FLAIRS[id](now);
}
