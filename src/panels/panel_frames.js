'use strict';
// A panel shown in the world: its shadow and its 3-px border with rounded
// corners, drawn once per size into a picture of their own, then the
// panel's own drawing inside the border, its corners rounded off. Each
// panel is a layer of the frame's recording of its own (draw_record.js),
// so one that did not change is not shown again when another did.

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

// Panel `key` at its spot, onto the world: its frame, then `draw(now)`
// drawing with `view` (the panel's context, panelView) inside the border.
// The panel's size is its canvas's, which the drawing may set first.
function showPanel(key, view, draw, now) {
  const [x, y] = panelSpot[key];
  const pad = PANEL_SHADOW_PAD;
  recordLayer('panel-' + key);
  ctx.save();
  const cvs = view.canvas;
  let [w, h] = framed(cvs.width, cvs.height);
  // The canvas's size is the drawing's to set (the card and nursery fit
  // theirs to what they hold): the inner box is clipped to it as it is now.
  roundedBox(ctx, x + PANEL_FRAME, y + PANEL_FRAME, w - 2 * PANEL_FRAME, h - 2 * PANEL_FRAME, PANEL_RADIUS - PANEL_FRAME);
  ctx.clip();
  view.ox = x + PANEL_FRAME;
  view.oy = y + PANEL_FRAME;
  draw(now);
  ctx.restore();
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.globalAlpha = 1;
  [w, h] = framed(cvs.width, cvs.height);
  ctx.drawImage(panelFramePicture(w, h), x - pad, y - pad, w + 2 * pad, h + 2 * pad);
}
