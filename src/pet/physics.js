'use strict';
// The pet's body update of each frame: springs, support and pacing bounds,
// window surf, the motion modes and treat seeking.

// Frame values, found by the body update and read by the behaviour, life
// layer and drawing passes of the same frame.
let sup = { x: 0, y: winH, w: winW };
let petEdge = 0;
let lo = 0;
let hi = 0;
let onGround = true;
let bw = SW * 1.3;
let bh = SH * 1.3;
let stretch = 0;
let angle = 0;
