'use strict';
// Drawing of the open album on the full-window layer: the dimmed window, the
// card, the photo shown (or its loading or failed state) and the row of
// paging, folder and delete controls.

const albumPhotoLoaded = (entry) => !!(entry && typeof entry === 'object' && entry.complete && entry.naturalWidth > 0 &&
  entry.naturalHeight > 0);

// What the photo's place shows when no photo is drawn there: its failure,
// or that it is loading.
function drawAlbumPhotoState(c, entry, bx, by, bw, bh) {
  const cx = bx + bw / 2;
  if (entry === 'failed') {
    drawText(c, 'PHOTO LOAD FAILED', cx - textW('PHOTO LOAD FAILED', 1) / 2, by + bh / 2 - 10, 1, '#e05a6e');
    drawText(c, 'CLICK TO RETRY', cx - textW('CLICK TO RETRY', 1) / 2, by + bh / 2 + 8, 1, '#b09a78');
  } else if (!albumPhotoLoaded(entry)) {
    drawText(c, 'LOADING...', cx - 36, by + bh / 2 - 4, 1, '#8a6b4a');
  }
}

// A loaded photo scaled to fit its place, centred. Drawn scaled, it picks its
// pixels by where it lands on the canvas: it is drawn in the world, over the
// album's picture, where nothing else lies.
function drawAlbumPhoto(c, entry, bx, by, bw, bh) {
  if (!albumPhotoLoaded(entry)) return;
  const cx = bx + bw / 2;
  const k = Math.min(bw / entry.naturalWidth, bh / entry.naturalHeight);
  const w = entry.naturalWidth * k;
  const h = entry.naturalHeight * k;
  c.imageSmoothingEnabled = false;
  c.drawImage(entry, Math.round(cx - w / 2), Math.round(by + bh / 2 - h / 2), Math.round(w), Math.round(h));
}

// The window dimmed behind the album.
const ALBUM_DIM = 'rgba(24,18,14,0.6)';

// What the album shows, as plain values (the photo by its name and whether
// it has loaded), for its picture.
function albumModel() {
  const name = albumShownName();
  const entry = name !== null ? albumImgs[name] : undefined;
  const loaded = albumPhotoLoaded(entry);
  return {
    rect: albumRect().join(','), name, photo: entry === 'failed' ? 'failed' : loaded ? 'loaded' : 'loading',
    n: albumList.length, idx: albumIdx, deleting: albumDeleteName !== null, armed: albumArmed(),
  };
}

const albumPicture = picture();

// The album on canvas c (the dimmed window under it is drawn first, by the
// full-window layer), from its picture.
function drawAlbum(c) {
  const [bx, by, bw, bh] = albumRect();
  const m = albumModel();
  drawPicture(c, albumPicture, modelKey(m), [bx - 8, by - 30, bx + bw + 8, by + bh + 46],
    (p) => paintAlbum(p, m.name));
  if (m.name !== null) drawAlbumPhoto(c, albumImgs[m.name], bx, by, bw, bh);
}

function paintAlbum(c, name) {
  const [bx, by, bw, bh] = albumRect();
  const cx = bx + bw / 2;
  c.fillStyle = '#f7ecd7';
  c.fillRect(bx - 8, by - 30, bw + 16, bh + 76);
  c.strokeStyle = '#8a6b4a';
  c.lineWidth = 2;
  c.strokeRect(bx - 7, by - 29, bw + 14, bh + 74);
  drawText(c, 'PHOTO ALBUM', bx + 4, by - 21, 1, '#5c4632', null, true);
  drawText(c, 'X', bx + bw - 8, by - 21, 1, '#e05a6e', null, true);
  c.fillStyle = '#241b2e';
  c.fillRect(bx, by, bw, bh);
  if (name !== null) drawAlbumPhotoState(c, albumImgs[name], bx, by, bw, bh);

  const n = albumList.length;
  const page = (n ? albumIdx + 1 : 0) + '/' + n;
  drawText(c, '<', bx + 4, by + bh + 12, 2, '#5c4632', null, true);
  drawText(c, page, cx - textW(page, 1) / 2, by + bh + 16, 1, '#5c4632', null, true);
  drawText(c, '>', bx + bw - 14, by + bh + 12, 2, '#5c4632', null, true);
  if (name !== null) drawText(c, name.slice(0, 26), bx + 26, by + bh + 16, 1, '#b09a78');
  drawText(c, 'OPEN FOLDER', cx - textW('OPEN FOLDER', 1) / 2, by + bh + 30, 1, '#4a90c4');
  const right = bx + bw - 14;
  if (albumDeleteName !== null) {
    drawText(c, 'DELETING', right - textW('DELETING', 1), by + bh + 30, 1, '#b09a78');
  } else if (albumArmed()) {
    drawText(c, 'SURE?', right - textW('SURE?', 1), by + bh + 30, 1, '#e05a6e', null, true);
  } else {
    drawText(c, 'DELETE', right - textW('DELETE', 1), by + bh + 30, 1, '#b09a78');
  }
}
