'use strict';
// The main canvas, fitted to the window and the display's pixel ratio.

const cv = document.getElementById('c');
const ctx = cv.getContext('2d');
let winW = window.innerWidth;
let winH = window.innerHeight;
let dpr = window.devicePixelRatio || 1;

function fit() {
  winW = window.innerWidth;
  winH = window.innerHeight;
  dpr = window.devicePixelRatio || 1;
  cv.width = Math.round(winW * dpr);
  cv.height = Math.round(winH * dpr);
  cv.style.width = winW + 'px';
  cv.style.height = winH + 'px';
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.imageSmoothingEnabled = false;
}

// Pointer capture is an optimisation: a refusal must not break the press.
function capturePointer(el, pointerId) {
  try {
    el.setPointerCapture(pointerId);
  } catch (_) {
    // The release and watchdog paths still end the hold.
  }
}
