'use strict';
// Legendary quirks: the quirk flags by species id, the wing and leg
// drawings, the ambient quirks and trait particles, and the collapsing rings
// of the gravity quirk (advanced and drawn with the effect layers).

const gravRings = [];

// Species id to its quirk flags ({wings: colour, legs: true, floaty: true,
// heavy, lunge, ...}). Placeholder until the legendary quirks are in: no
// species has any.
let LEG = {};

// Both wings in the body's local space (feet centre at the origin), drawn
// before the body so it covers their roots. Placeholder until the legendary
// quirks are in: draws nothing.
function drawWings(c, t, sx, sy, flap, color) {}

// Four spider legs in the body's local space. Placeholder until the
// legendary quirks are in: draws nothing.
function drawLegs(c, t, sx, sy) {}

// Placeholder until the legendary quirks are in: one frame of ambient
// quirks for a body with feet at (x, y); kick(n) adds to its squash velocity.
function legTick(sp, x, y, dt, moving, airborne, kick) {}

// Placeholder until the trait particles are in: the main pet's ambient
// trait particles.
function petTraitFx(now, dt) {}

// Placeholder until the legendary quirks are in: the main pet's idle
// flourish for species record sp.
function legFlair(sp, now) {}
