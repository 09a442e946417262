'use strict';
// Body shapes of the slime sprite. Placeholder until sprite synthesis is in:
// only the shape names, which the save's hybrid check needs.

const SHAPES = { round: null, tall: null, flat: null, square: null, puddle: null };
