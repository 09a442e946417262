'use strict';
// The main canvas, fitted to the window and the display's pixel ratio.

// cv is the world canvas: the picture of the frame shown (in the document
// without islands, else shown through them); frameCv, of the same size,
// takes frames that may equal the one cv holds (present.js). The page draws
// with ctx, which hands every call and state change to the context of the
// canvas the frame is drawn on (drawCtx); draw_record.js records them.
const cv = document.getElementById('c');
const cvCtx = cv.getContext('2d');
const frameCv = document.createElement('canvas');
const frameCtx = frameCv.getContext('2d');
let drawCtx = cvCtx;
// The context state that decides what a drawing call puts on the canvas.
const CTX_STATE = ['globalAlpha', 'globalCompositeOperation', 'filter', 'imageSmoothingEnabled',
  'imageSmoothingQuality', 'strokeStyle', 'fillStyle', 'shadowOffsetX', 'shadowOffsetY', 'shadowBlur', 'shadowColor',
  'lineWidth', 'lineCap', 'lineJoin', 'miterLimit', 'lineDashOffset', 'font', 'textAlign', 'textBaseline', 'direction',
  'letterSpacing', 'wordSpacing', 'fontKerning', 'fontStretch', 'fontVariantCaps', 'textRendering'].filter((n) => n in cvCtx);
const CTX_METHODS = ['save', 'restore', 'reset', 'isContextLost', 'scale', 'rotate', 'translate', 'transform',
  'setTransform', 'getTransform', 'resetTransform', 'createLinearGradient', 'createRadialGradient',
  'createConicGradient', 'createPattern', 'clearRect', 'fillRect', 'strokeRect', 'beginPath', 'fill', 'stroke', 'clip',
  'isPointInPath', 'isPointInStroke', 'drawFocusIfNeeded', 'fillText', 'strokeText', 'measureText', 'drawImage',
  'createImageData', 'getImageData', 'putImageData', 'setLineDash', 'getLineDash', 'closePath', 'moveTo', 'lineTo',
  'quadraticCurveTo', 'bezierCurveTo', 'arcTo', 'rect', 'roundRect', 'arc', 'ellipse', 'getContextAttributes']
  .filter((n) => typeof cvCtx[n] === 'function');
const ctx = {};
for (const name of CTX_METHODS) ctx[name] = (...args) => drawCtx[name](...args);
for (const name of CTX_STATE) {
  Object.defineProperty(ctx, name, {
    configurable: true, enumerable: true,
    get: () => drawCtx[name],
    set: (v) => { drawCtx[name] = v; },
  });
}
Object.defineProperty(ctx, 'canvas', { enumerable: true, get: () => drawCtx.canvas });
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
  cv.width = frameCv.width = Math.round(winW * dpr);
  cv.height = frameCv.height = Math.round(winH * dpr);
  cv.style.width = winW + 'px';
  cv.style.height = winH + 'px';
  // Both canvases are blank and their state is reset: so is what was known
  // of them.
  for (const hook of canvasFitHooks) hook();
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
