'use strict';
// The panels' place in the page: the drawing at the end of each frame (the
// ranch, nursery, status card and the full-window layer shared by the
// bestiary card and the album), each drawn into the world within its frame
// (panel_frames.js).

let infoShown = false;

// A panel opened, closed or moved outside a frame: the window takes the
// mouse over it at once and the next frame comes.
function panelsChanged() {
  sendClickable();
  wakeFrames();
}

// The full-window layer, drawn straight into the world: the dimmed window
// and the card on it, each a layer of its own, so the window dimmed alike
// every frame is not shown again when the card's portrait moves.
function drawInfoLayer(now) {
  infoShown = infoPick !== null || albumOpen;
  if (!infoShown) return;
  const bestiary = infoPick !== null && SPECIES[infoPick];
  recordLayer('info-dim');
  ctx.globalAlpha = 1;
  ctx.fillStyle = bestiary ? INFO_DIM : ALBUM_DIM;
  ctx.fillRect(0, 0, winW, winH);
  recordLayer('info');
  if (bestiary) drawInfo(ctx, winW, winH, now / 1000);
  else if (albumOpen) drawAlbum(ctx);
}

// The panels' drawing, last in the frame. A photo leaves them out.
function drawPanels(now) {
  if (photoHide) return;
  if (ranchOpen) showPanel('ranch', rctx, drawRanch, now);
  if (nurseryOpen) showPanel('nursery', nctx, drawNursery, now);
  if (cardTarget) showPanel('card', kctx, drawCard, now);
  drawInfoLayer(now);
}
