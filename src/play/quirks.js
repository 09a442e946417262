'use strict';
// Legendary quirks: the collapsing rings of the gravity quirk (advanced and
// drawn with the effect layers).

const gravRings = [];
