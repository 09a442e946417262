'use strict';
// Legendary quirks: the ambient quirks of each frame (legTick), the wing and
// leg drawings, the collapsing rings of the gravity quirk (advanced and
// drawn with the effect layers) and the main pet's ambient trait particles.
// The quirk flags themselves are LEG (quirks_data.js); the idle flourish is
// legFlair (quirks_flair.js).
//
// Companions call legTick(sp, x, y, dt, moving, airborne, kick, self) for
// themselves, with `self` their own record (so the siren's song never
// steers the singer) and kick adding to their squash velocity; they draw
// drawWings(c, t, sx, sy, flap, colour) behind their body for a species whose
// LEG entry has `wings`.

// Collapsing rings {x, y, r, life}: the pulsar's flourish and pulse, and the
// singularity act.
const gravRings = [];

// Page-clock time of the main pet's next trait particle.
let nextTraitFx = 0;

// When a ticking quirk may fire, by (moving, airborne).
const ALWAYS = () => true;
const AIRBORNE = (moving, air) => air;
const MOVING = (moving) => moving;
const STANDING_STILL = (moving, air) => !moving && !air;
const GROUNDED = (moving, air) => !air;
const WALKING = (moving, air) => moving && !air;

// A companion within reach of the siren's notes may be charmed: it looks at
// the singer, and may show a heart and a loving face.
function captivate(x, y, self, now) {
  for (const p of moras) {
    if (p === self || p.fly || p === moraHeld || Math.abs(p.y - y) > 24 || Math.abs(p.x - x) > 190) continue;
    if (Math.random() >= 0.4) continue;
    p.lookDir = x < p.x ? -1 : 1;
    p.lookUntil = now + 1400;
    if (Math.random() < 0.25) hearts.push({ x: p.x, y: p.y - 58, life: 0.9 });
    if (Math.random() < 0.2 && !(now < (p.faceT || 0))) {
      p.faceId = 'love';
      p.faceT = now + 1200;
    }
  }
}

// The ticking quirks in the order they are checked: [flag, when, rate per
// second, effect(value of the flag, x, y, kick, self, now, all flags)].
const QUIRK_TICKS = [
  ['trail', AIRBORNE, 30, (col, x, y) => fxPush(x, y - 8, uPm(10), 40, 0.45, col)],
  ['glow', ALWAYS, 3, (col, x, y) => fxPush(x + uPm(10), y - 4, uPm(4), -34, 0.9, col)],
  ['notes', ALWAYS, 0.55, (on, x, y, kick, self, now, q) => {
    popText('♪', x + uPm(20), y - 49.6, 1.1);
    if (q.captivate) captivate(x, y, self, now);
  }],
  ['chips', MOVING, 6, (on, x, y) => fxPush(x + uPm(10), y - 4, uPm(20), -20, 0.5, '#a89880')],
  ['tremor', MOVING, 1.2, (on, x, y, kick) => {
    kick(3);
    fxPush(x + uPm(15), y - 3, uPm(25), -30, 0.5, '#8a7a66');
  }],
  ['summit', STANDING_STILL, 0.8, (on, x, y) => fxPush(x + uPm(5), y - 40, uPm(4), -26, 0.9, '#c9b89a')],
  ['snap', MOVING, 1.8, (on, x, y, kick) => {
    kick(2.5);
    fxPush(x, y - 18, 0, -20, 0.4, '#e05a6e');
  }],
  ['drool', GROUNDED, 1.1, (on, x, y) => fxPush(x + 10, y - 14, 0, 40, 0.7, '#9fd8f0')],
  ['halo', ALWAYS, 2.2, (col, x, y) => fxPush(x + uPm(15), y - uRange(6, 46), 0, -20, 0.8, col)],
  ['orbit', ALWAYS, 8, (on, x, y) => {
    const a = Math.random() * Math.PI * 2;
    const c = Math.cos(a);
    const s = Math.sin(a);
    fxPush(x + 42 * c, y - 22 + 25.2 * s, -46 * c - 26 * s, -30 * s, 0.7, '#8ad4f0');
  }],
  ['heart', GROUNDED, 1.6, (on, x, y, kick) => {
    kick(2.6);
    fxPush(x + uPm(7), y - 30, 0, -26, 0.5, '#ff8a3f');
  }],
  ['goldtrail', WALKING, 22, (on, x, y) => fxPush(x + uPm(15), y - uRange(10, 32), uPm(5), -8, 0.65, '#ffe98f')],
  ['embers', GROUNDED, 2.4, (on, x, y) => fxPush(x + uPm(6), y - 34, uPm(6), -38, 0.7, '#e05a3a', 'ember')],
  ['starburst', ALWAYS, 3.5, (on, x, y) => fxPush(x + uPm(17), y - uRange(8, 48), 0, -14, 0.8, '#e8f0ff', 'mote')],
  ['pulse', GROUNDED, 0.9, (on, x, y, kick) => {
    gravRings.push({ x, y: y - 22, r: 46, life: 1 });
    kick(1.4);
  }],
  ['strut', WALKING, 1.6, (on, x, y, kick) => {
    kick(2.2);
    fxPush(x + uPm(12), y - 44, 0, -16, 0.6, '#ffd75e');
  }],
];

// One frame of ambient quirks of species record sp for a body with its feet
// at (x, y): each ticking flag whose condition holds fires with its own
// per-frame chance. kick(n) adds n to that body's squash velocity; self is
// the companion record ticking (undefined for the main pet). Nothing for a
// species without quirk flags.
function legTick(sp, x, y, dt, moving, airborne, kick, self) {
  const id = sp && sp.id;
  if (typeof id !== 'string' || !hasOwn(LEG, id)) return;
  const q = LEG[id];
  const now = performance.now();
  for (const [flag, when, rate, fire] of QUIRK_TICKS) {
    if (!q[flag] || !when(moving, airborne) || !perSec(rate, dt)) continue;
    fire(q[flag], x, y, kick, self, now, q);
  }
}

// Both wings in the body's local space (feet centre at the origin), drawn
// before the body so it covers their roots: one of three wing frames by the
// flap phase, a bob, and each wing mirrored to its side and rocked.
function drawWings(c, t, sx, sy, flap, color) {
  const ph = t * (flap ? 14 : 5);
  const f = Math.min(2, Math.floor(((Math.sin(ph) + 1) / 2) * 3));
  const img = wingImg(f, color || '#f2f6ff');
  if (!img) return;
  const w = img.width * sx;
  const h = img.height * sx;
  const bob = Math.sin(ph - 0.6) * (flap ? 1.6 : 0.8);
  const rock = -0.12 + Math.sin(ph - 0.9) * (flap ? 0.16 : 0.07);
  c.imageSmoothingEnabled = false;
  for (const m of [-1, 1]) {
    c.save();
    c.translate(m * 36 * sx * 0.3, -26 * sy * 0.56 + bob);
    c.scale(m, 1);
    c.rotate(rock);
    c.drawImage(img, 0, -h, w, h);
    c.restore();
  }
}

// Four spider legs in the body's local space, two a side, kicking on their
// own phases.
function drawLegs(c, t, sx, sy) {
  const img = sprImg('leg');
  if (!img) return;
  c.imageSmoothingEnabled = false;
  for (const m of [-1, 1]) {
    for (let l = 0; l < 2; l++) {
      const k = Math.sin(9 * t + 2.1 * l + (m < 0 ? 1.4 : 0));
      c.save();
      c.translate(m * (36 * sx * 0.3 + 4 * l), -26 * sy * (0.32 - 0.14 * l));
      c.scale(m, 1);
      c.rotate(0.5 + 0.45 * k);
      c.drawImage(img, 0, 0, img.width * 1.6, img.height * 1.6);
      c.restore();
    }
  }
}

// The particle each elemental trait sheds; the other traits shed nothing.
const TRAIT_FX = {
  spark: () => fxPush(petX + uPm(12), petY - 8, 0, -32, 1, '#f0a05c'),
  drip: () => fxPush(petX + uPm(10), petY - 4, 0, 55, 0.6, '#69b7ec'),
  wisp: () => fxPush(petX + uPm(20), petY - uRange(30, 46), uPm(5), -12, 1.5, '#c4b2f0'),
  glint: () => popText('✦', petX + uPm(20), petY - uRange(10, 60), 0.8),
  bubble: () => fxPush(petX + uPm(12), petY - 20, uPm(4), -35, 1.2, '#b8e8f5'),
};

// The main pet's ambient trait particle, every 1.4 to 3 s while it is out on
// the desktop and not held.
function petTraitFx(now, dt) {
  const trait = activeSpecies().trait;
  if (!trait || held || petHome || now < boxHide || !(now > nextTraitFx)) return;
  nextTraitFx = now + uRange(1400, 3000);
  if (hasOwn(TRAIT_FX, trait)) TRAIT_FX[trait]();
}
