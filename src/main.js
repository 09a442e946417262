'use strict';
// Start-up: fit the main canvas to the window and keep it fitted.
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

fit();
window.addEventListener('resize', fit);
