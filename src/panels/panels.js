'use strict';
// The panels' place in the page: the drawing at the end of each frame (the
// ranch, nursery, status card and the full-window layer shared by the
// bestiary card and the album) and their own pointer handlers.

let infoShown = false;

// A panel opened, closed or moved outside a frame: the window takes the
// mouse over it at once and the next frame comes.
function panelsChanged() {
  sendClickable();
  wakeFrames();
}

function drawInfoLayer(now) {
  const on = infoPick !== null || albumOpen;
  if (on !== infoShown) {
    infoShown = on;
    infoEl.classList.toggle('open', on);
    // Hidden, the layer keeps no pixels (a whole window's worth); it is
    // sized again when it opens.
    if (!on) ic.width = ic.height = 0;
  }
  if (!on) return;
  if (ic.width !== winW || ic.height !== winH) {
    ic.width = winW;
    ic.height = winH;
    ictx.imageSmoothingEnabled = false;
  }
  ictx.setTransform(1, 0, 0, 1, 0, 0);
  ictx.globalAlpha = 1;
  ictx.clearRect(0, 0, winW, winH);
  if (infoPick !== null && SPECIES[infoPick]) drawInfo(ictx, winW, winH, now / 1000);
  else if (albumOpen) drawAlbum(ictx, winW, winH);
}

// The panels' drawing, last in the frame, photo or not.
function drawPanels(now) {
  if (ranchOpen) drawRanch(now);
  if (nurseryOpen) drawNursery(now);
  if (cardTarget) drawCard(now);
  drawInfoLayer(now);
}

// A pointer point in the canvas's own pixels.
function canvasPoint(cvs, e) {
  const r = cvs.getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

// Press, right-click and pointer shape of one panel canvas.
function wirePanel(cvs, press, context, cursor) {
  cvs.addEventListener('pointerdown', (e) => {
    const [mx, my] = canvasPoint(cvs, e);
    press(mx, my, e);
    wakeFrames();
  });
  cvs.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    if (!context) return;
    const [mx, my] = canvasPoint(cvs, e);
    context(mx, my);
    wakeFrames();
  });
  if (cursor) {
    cvs.addEventListener('pointermove', (e) => {
      if (panelDrag) return;
      const [mx, my] = canvasPoint(cvs, e);
      cvs.style.cursor = cursor(mx, my);
    });
  }
}

function installPanelInput() {
  wirePanel(rc, ranchPress, ranchContext, ranchCursor);
  wirePanel(nc, nurseryPress, nurseryContext, nurseryCursor);
  wirePanel(kc, cardPress, null, cardCursor);
  wirePanel(ic, (mx, my, e) => infoPress(e.clientX, e.clientY, e), null, null);
  rc.addEventListener('wheel', (e) => {
    e.preventDefault();
    ranchWheel(e.deltaY);
    wakeFrames();
  }, { passive: false });
}
