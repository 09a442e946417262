'use strict';
// Legendary quirks: the quirk flags of each legendary, the wing and leg
// drawings, and the collapsing rings of the gravity quirk (advanced and
// drawn with the effect layers).

const gravRings = [];

// Species id to its quirk flags ({wings: colour, legs: true, floaty: true,
// ...}). Placeholder until the legendary quirks are in: no species has any.
let LEG = {};

// Both wings in the body's local space (feet centre at the origin), drawn
// before the body so it covers their roots. Placeholder until the legendary
// quirks are in: draws nothing.
function drawWings(c, t, sx, sy, flap, color) {}

// Four spider legs in the body's local space. Placeholder until the
// legendary quirks are in: draws nothing.
function drawLegs(c, t, sx, sy) {}
