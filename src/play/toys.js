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

// Hold state of the ball, written by the input handlers: grab offset, last
// pointer point and time, smoothed drag velocity.
let ballDX = 0;
let ballDY = 0;
let ballLX = 0;
let ballLY = 0;
let ballLT = 0;
let ballVX = 0;
let ballVY = 0;

// Placeholder until the ball and thrown treats are in: drawing of treats and
// the ball (after the effect layers).
function drawToys(now) {}

// Placeholder until the daily egg is in: drawing of the egg (with the
// furniture, before the companions).
function drawEgg(now) {}

// Placeholder until the ball is in: a new ball from the toy box, 70 px from
// the pet toward the middle of the window, at rest high up so it falls onto
// whatever lies below.
function newBall() {
  const x = clampTo(petX < winW / 2 ? petX + 70 : petX - 70, 30, winW - 30);
  return { x, y: 60, vx: 0, vy: 0, r: 9, rot: 0 };
}
