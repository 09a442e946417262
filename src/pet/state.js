'use strict';
// The main pet's state: position and motion, holds, acts, treats, the sleep
// clock and the pointer. Only what the page's spine reads is here so far;
// the pet's own files add the rest.

// Position and motion (feet point; x is the body centre).
let petX = window.innerWidth * 0.5;
let petY = window.innerHeight;
let petVX = 0;
let petVY = 0;
let held = false;
let flying = false;
let petHome = false;
let startleFall = false;
let climbing = false;

// Body springs.
let squash = 0;
let squashV = 0;

// Mood and face timers that the spine reads or sets.
let state = 'idle';
let awakeAt = Date.now();
let shockUntil = 0;
let spinT0 = 0;

// Silk line hold.
let webHeld = false;

// Signature act.
let sigT0 = 0;
let sigId = null;
let sigInit = 0;

// Treats: the chomp snack, aiming, the flying and the landed treat.
let snack = null;
let treatAim = false;
let treatFly = null;
let treat = null;

// Pointer, written by the cursor listener. -9999 means no position yet.
let curX = -9999;
let curY = -9999;
let curV = 0;
let curVX = 0;
let lastCurX = -9999;
let lastCurY = -9999;
let lastCurT = 0;
// Page-clock time of the last real pointer movement; before the first one
// it counts as no recent movement.
let lastCurMove = -Infinity;

// Sleep letters and the sleep bubble.
let lastZzz = 0;
let bubble = 0;
let bubblePop = 0;

// The pet's drawn size: start size until size, level and growth are in.
function blobSize() {
  const scale = 1.3;
  return { w: 36 * scale, h: 26 * scale, scale };
}

// Clickable box around the drawn body: 18 px each side, 20 px above and below.
function petRect() {
  const { w, h } = blobSize();
  return [petX - w / 2 - 18, petY - h - 20, w + 36, h + 40];
}

// Placeholder until holds are in: nothing can be held yet.
function cancelPetDrag() {
  return false;
}

// Placeholder until the summon is in.
function recall() {}

// Face timers read by the economy (page clock ms, 0 off).
let starUntil = 0;
let munchUntil = 0;
