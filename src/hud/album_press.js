'use strict';
// Presses on the open album (window coordinates): the close box, DELETE with
// its two taps, OPEN FOLDER, retry of a photo that failed, and paging.

const ALBUM_ARM_MS = 3000;

// Whether DELETE is armed for the photo shown.
function albumArmed() {
  const name = albumShownName();
  return name !== null && albumDeleteName === null && albumDelName === name && performance.now() < albumDelArm;
}

function albumStep(by) {
  const n = albumList.length;
  if (!n) return;
  albumIdx = (albumIdx + by + n) % n;
  loadAlbumWindow();
  sfx.pop();
}

// DELETE: the first tap arms it on the photo shown, a second within 3 s on
// the same photo deletes that photo.
function albumDeletePress() {
  const name = albumShownName();
  if (name === null || albumDeleteName !== null) return;
  if (!albumArmed()) {
    albumDelArm = performance.now() + ALBUM_ARM_MS;
    albumDelName = name;
    sfx.pop();
    return;
  }
  albumDelArm = 0;
  albumDelName = null;
  albumDeleteName = name;
  invokeAsync('delete_photo', { name }).then(() => albumDeleted(name), () => {
    popText('DELETE FAILED', winW / 2, 100, 1.8);
  }).finally(() => {
    if (albumDeleteName === name) albumDeleteName = null;
    wakeFrames();
  });
}

// A delete that succeeded removes its name, wherever the album has moved.
function albumDeleted(name) {
  const at = albumList.indexOf(name);
  if (at >= 0) {
    albumList = albumList.filter((k) => k !== name);
    if (at < albumIdx) albumIdx--;
  }
  delete albumImgs[name];
  if (!albumList.length) {
    closeAlbum();
  } else {
    albumIdx = clampTo(albumIdx, 0, albumList.length - 1);
    loadAlbumWindow();
  }
  sfx.pop();
}

function albumFolderPress() {
  if (albumFolderRequest) return;
  const request = invokeAsync('open_photos').then(undefined, () => {
    popText('OPEN FOLDER FAILED', winW / 2, 100, 1.8);
  }).finally(() => {
    if (albumFolderRequest === request) albumFolderRequest = null;
  });
  albumFolderRequest = request;
}

// A primary press while the album is open.
function albumClick(mx, my) {
  const [bx, by, bw, bh] = albumRect();
  const cx = bx + bw / 2;
  if (mx >= bx + bw - 20 && mx <= bx + bw + 4 && my >= by - 30 && my <= by - 6) {
    closeAlbum();
    sfx.pop();
    return;
  }
  if (mx < bx - 8 || mx > bx + bw + 8 || my < by - 30 || my > by + bh + 46) {
    closeAlbum();
    return;
  }
  const bottomRow = my >= by + bh + 24 && my <= by + bh + 44;
  if (bottomRow && mx >= bx + bw - 76) {
    albumDeletePress();
  } else if (bottomRow && Math.abs(mx - cx) < 60) {
    albumFolderPress();
  } else if (my >= by && my <= by + bh && albumImgs[albumShownName()] === 'failed') {
    delete albumImgs[albumShownName()];
    loadAlbumWindow();
    sfx.pop();
  } else if (my >= by + bh + 4 && mx <= bx + 30) {
    albumStep(-1);
  } else if (my >= by + bh + 4 && mx >= bx + bw - 30) {
    albumStep(1);
  } else if (my <= by + bh) {
    albumStep(mx < cx ? -1 : 1);
  }
}
