'use strict';
// The ball and the daily egg (records, or null when absent) and the ball's
// hold flag.

let ball = null;
let ballHeld = false;
let egg = null;

// Selected treat (index into TREATS) and the local day of the last daily egg.
let treatKind = 0;
let lastEgg = '';

// Placeholder until the daily egg is in: spawn and hatch on time.
function eggStep(now, dt) {}

// Placeholder until the ball and thrown treats are in: the treat's flight,
// the ball, a stale treat and the gravity tug.
function toyStep(now, dt) {}
