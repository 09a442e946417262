'use strict';
// A panel shown in the world: the panel's own drawing inside the border,
// its corners rounded off (its backdrop from a cached picture, what moves
// over it), then its shadow and its 3-px border with rounded corners, drawn
// once per size into a picture of their own. Each panel is a layer of the
// frame's recording of its own (draw_record.js), so one that did not change
// is not shown again when another did.

const PANEL_RADIUS = 10;
const PANEL_BORDER_COLOUR = '#5c4632';
// The shadow: 8 px down, blurred over 24 px, black at 0.4; how far it can
// reach past the panel.
const PANEL_SHADOW_DY = 8;
const PANEL_SHADOW_BLUR = 24;
const PANEL_SHADOW_PAD = 40;

// Frame pictures by "w x h @ dpr"; a panel of a new size makes a new one.
const panelFramePictures = new Map();

function roundedBox(c, x, y, w, h, r) {
  c.beginPath();
  c.roundRect(x, y, w, h, r);
}

// The shadow and border of a panel of w x h (border included), with
// PANEL_SHADOW_PAD around it; transparent inside the border.
function panelFramePicture(w, h) {
  const key = `${w}x${h}@${dpr}`;
  if (panelFramePictures.has(key)) return panelFramePictures.get(key);
  if (panelFramePictures.size > 8) panelFramePictures.clear();
  const pad = PANEL_SHADOW_PAD;
  const pic = document.createElement('canvas');
  pic.width = Math.round((w + 2 * pad) * dpr);
  pic.height = Math.round((h + 2 * pad) * dpr);
  const c = pic.getContext('2d');
  c.setTransform(dpr, 0, 0, dpr, 0, 0);
  // The shadow falls only outside the panel, as under an opaque box.
  c.save();
  c.shadowColor = 'rgba(0, 0, 0, 0.4)';
  c.shadowBlur = PANEL_SHADOW_BLUR * dpr;
  c.shadowOffsetY = PANEL_SHADOW_DY * dpr;
  c.fillStyle = '#000';
  roundedBox(c, pad, pad, w, h, PANEL_RADIUS);
  c.fill();
  c.restore();
  c.globalCompositeOperation = 'destination-out';
  roundedBox(c, pad, pad, w, h, PANEL_RADIUS);
  c.fill();
  c.globalCompositeOperation = 'source-over';
  c.fillStyle = PANEL_BORDER_COLOUR;
  c.beginPath();
  c.roundRect(pad, pad, w, h, PANEL_RADIUS);
  c.roundRect(pad + PANEL_FRAME, pad + PANEL_FRAME, w - 2 * PANEL_FRAME, h - 2 * PANEL_FRAME, PANEL_RADIUS - PANEL_FRAME);
  c.fill('evenodd');
  panelFramePictures.set(key, pic);
  return pic;
}

// Makes the frame picture of a panel of w x h ahead of its first showing;
// answers whether it had to be made.
function warmPanelFrame(w, h) {
  if (panelFramePictures.has(`${w}x${h}@${dpr}`)) return false;
  panelFramePicture(w, h);
  return true;
}

// Panel `key` at its spot, onto the world: `draw(now)` drawing with `view`
// (the panel's context, panelView, origin at its inner corner), which
// begins with its backdrop (panelBackdrop), then its frame over it. The
// panel's size is its canvas's, which the drawing may set first.
function showPanel(key, view, draw, now) {
  const [x, y] = panelSpot[key];
  const pad = PANEL_SHADOW_PAD;
  recordLayer('panel-' + key);
  ctx.save();
  view.ox = x + PANEL_FRAME;
  view.oy = y + PANEL_FRAME;
  draw(now);
  ctx.restore();
  recordLayer('panel-' + key + '-frame');
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.globalAlpha = 1;
  const [w, h] = framed(view.canvas.width, view.canvas.height);
  ctx.drawImage(panelFramePicture(w, h), x - pad, y - pad, w + 2 * pad, h + 2 * pad);
}

// The panel's inner box with its corners rounded off, as the clip of
// context c drawing in the panel's space.
function clipPanel(c, w, h) {
  roundedBox(c, 0, 0, w, h, PANEL_RADIUS - PANEL_FRAME);
  c.clip();
}

// A panel's backdrop, first of its drawing: what lies under the panel
// inside its rounded corners cleared, then what stays still of it from
// picture `pic` (made by `paint` when `key` changed), then the clip of all
// that is drawn over it. The picture is made with the corners rounded off
// and drawn unclipped, so its edges are smoothed as drawing each of its
// parts in turn under the clip smooths them.
function panelBackdrop(view, pic, key, paint) {
  const { width: w, height: h } = view.canvas;
  view.setTransform(1, 0, 0, 1, 0, 0);
  view.globalAlpha = 1;
  view.imageSmoothingEnabled = false;
  view.save();
  clipPanel(view, w, h);
  view.clearRect(0, 0, w, h);
  view.restore();
  drawPicture(view, pic, key, [0, 0, w, h], (c) => {
    c.save();
    clipPanel(c, w, h);
    paint(c);
    c.restore();
  });
  clipPanel(view, w, h);
}
