'use strict';
// Legendary quirks: the quirk flags by species id, the ambient quirks and
// trait particles, and the collapsing rings of the gravity quirk (advanced
// and drawn with the effect layers).

const gravRings = [];

// Placeholder until the legendary quirks are in: species id to quirk flags
// (floaty, heavy, lunge, wings, ...); no species has any yet.
const LEG = {};

// Placeholder until the legendary quirks are in: one frame of ambient
// quirks for a body with feet at (x, y); kick(n) adds to its squash velocity.
function legTick(sp, x, y, dt, moving, airborne, kick) {}

// Placeholder until the trait particles are in: the main pet's ambient
// trait particles.
function petTraitFx(now, dt) {}
