'use strict';
// The world canvas, fitted to the window and the display's pixel ratio.

// cv is the world canvas: the picture of the frame shown (in the document
// without islands, else shown through them). The page draws with ctx
// (draw_record.js), which records; only the frame's repaint draws on cv.
const cv = document.getElementById('c');
const cvCtx = cv.getContext('2d');
// The context state that decides what a drawing call puts on the canvas.
const CTX_STATE = ['globalAlpha', 'globalCompositeOperation', 'filter', 'imageSmoothingEnabled',
  'imageSmoothingQuality', 'strokeStyle', 'fillStyle', 'shadowOffsetX', 'shadowOffsetY', 'shadowBlur', 'shadowColor',
  'lineWidth', 'lineCap', 'lineJoin', 'miterLimit', 'lineDashOffset', 'font', 'textAlign', 'textBaseline', 'direction',
  'letterSpacing', 'wordSpacing', 'fontKerning', 'fontStretch', 'fontVariantCaps', 'textRendering'].filter((n) => n in cvCtx);
let winW = window.innerWidth;
let winH = window.innerHeight;
let dpr = window.devicePixelRatio || 1;

// What keeps state of the canvases' pixels registers to be reset when they
// are sized anew.
const canvasFitHooks = [];
const onCanvasFit = (hook) => canvasFitHooks.push(hook);

function fit() {
  winW = window.innerWidth;
  winH = window.innerHeight;
  dpr = window.devicePixelRatio || 1;
  cv.width = Math.round(winW * dpr);
  cv.height = Math.round(winH * dpr);
  cv.style.width = winW + 'px';
  cv.style.height = winH + 'px';
  // The canvas is blank and its state is reset: so is what was known of it
  // (the recorder starts drawing at the pixel ratio, smoothing off).
  for (const hook of canvasFitHooks) hook();
}

// Pointer capture is an optimisation: a refusal must not break the press.
function capturePointer(el, pointerId) {
  try {
    el.setPointerCapture(pointerId);
  } catch (_) {
    // The release and watchdog paths still end the hold.
  }
}
