'use strict';
// The ball and the daily egg (records, or null when absent) and the ball's
// hold flag.

let ball = null;
let ballHeld = false;
let egg = null;

// Selected treat (index into TREATS) and the local day of the last daily egg.
let treatKind = 0;
let lastEgg = '';
