'use strict';
// Photo mode: the world canvas saved as a PNG photo with every piece of
// interface hidden, and the one PNG writer the photo features share.

// While set, the frame draws no HUD and no panel.
let photoHide = false;
// Whether a frame body was drawn with photoHide set since the last press.
let photoFrameDrawn = false;
// The pending snapshot timer of photo mode (0: none).
let photoTimer = 0;

const PHOTO_DELAY_MS = 160;
const PNG_PREFIX = 'data:image/png;base64,';

// Encodes canvas as PNG and writes it as photo `name`. Every failure,
// thrown or refused, becomes a rejection.
function saveCanvasPng(canvas, name) {
  try {
    const url = canvas.toDataURL('image/png');
    if (typeof url !== 'string' || !url.startsWith(PNG_PREFIX) || url.length === PNG_PREFIX.length) {
      return Promise.reject(new Error('canvas did not produce PNG data'));
    }
    return invokeAsync('save_png', { data: url.slice(PNG_PREFIX.length), name });
  } catch (e) {
    return Promise.reject(e);
  }
}

// Marks that the frame just drawn left the HUD out.
function notePhotoFrame() {
  if (photoHide) photoFrameDrawn = true;
}

// The PHOTO row: the pet poses, the interface hides, and 160 ms later the
// canvas is saved.
function photoMode() {
  settingsOpen = false;
  const now = performance.now();
  contentUntil = now + 2500;
  winkUntil = now + 1100;
  hearts.push({ x: petX + 20, y: petY - 80, life: 1 });
  photoHide = true;
  photoFrameDrawn = false;
  wakeFrames();
  clearTimeout(photoTimer);
  photoTimer = setTimeout(takePhoto, PHOTO_DELAY_MS);
}

// Saves what cv shows. When no frame was drawn with the HUD hidden since the
// press (frames come only from the watchdog, or none came), one is drawn
// first, so the picture never holds the menu or a panel.
function takePhoto() {
  photoTimer = 0;
  if (!photoFrameDrawn) runFrameNow();
  const name = 'glimmora_' + Date.now();
  const saving = saveCanvasPng(cv, name);
  photoHide = false;
  photoFrameDrawn = false;
  wakeFrames();
  return saving.then(() => {
    popText('SAVED', winW / 2, 100, 2);
    sfx.reveal();
    if (albumOpen) albumAddName(name + '.png');
  }, () => {
    popText('PHOTO FAILED', winW / 2, 100, 2);
  });
}
