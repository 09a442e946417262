'use strict';
// The photo album: its state, opening it on the saved photos, the window of
// three decoded photos around the one shown (one load_photo at a time), and
// its rectangle on the menu circle's display. Presses are in album_press.js,
// the drawing in album_draw.js.

let albumOpen = false;
// An open was asked for and not cancelled since; a late list reply is
// dropped when this is false.
let albumOpenWanted = false;
// Photo file names in plain text order, and the index of the one shown.
let albumList = [];
let albumIdx = 0;
// File name -> decoded image, 'loading' or 'failed'; only the window's names.
let albumImgs = Object.create(null);
let albumLoadQueue = [];
// The one name whose load_photo is in flight.
let albumLoadName = null;
// Page-clock end of an armed DELETE, and the photo it was armed on.
let albumDelArm = 0;
let albumDelName = null;
// The name whose delete_photo is in flight.
let albumDeleteName = null;
// The list_photos and open_photos requests in flight, shared by repeated presses.
let albumListRequest = null;
let albumFolderRequest = null;

const PHOTO_NAME_RE = /^[A-Za-z0-9_-]{1,80}\.png$/;
const ALBUM_MAX_NAMES = 4096;
const BASE64_RE = /^[A-Za-z0-9+/]+={0,2}$/;

// The photo names of a list_photos reply, sorted; anything else is left out.
function sanitizePhotoNames(value) {
  if (!Array.isArray(value)) return [];
  const out = [];
  for (const v of value.slice(0, ALBUM_MAX_NAMES)) {
    if (typeof v === 'string' && PHOTO_NAME_RE.test(v) && !out.includes(v)) out.push(v);
  }
  return out.sort();
}

// The photo area [bx, by, bw, bh], in the middle of the menu circle's display.
function albumRect() {
  const a = fabArea();
  const bw = Math.min(a.w * 0.62, 660);
  const bh = Math.min(a.h * 0.6, 400);
  return [a.cx - bw / 2, a.top + a.h / 2 - bh / 2 - 12, bw, bh];
}

// Closing lets go of the decoded photos, each as large as the display's
// pixels: their sources are dropped at once, so the engine can free them
// without waiting for a collection of the elements, and the next open loads
// its window again.
function closeAlbum() {
  albumOpenWanted = false;
  albumOpen = false;
  for (const k of Object.keys(albumImgs)) {
    const img = albumImgs[k];
    if (typeof img !== 'object' || img === null) continue;
    img.onload = null;
    img.onerror = null;
    img.src = '';
  }
  albumImgs = Object.create(null);
  albumLoadQueue = [];
  panelsChanged();
}

function albumShownName() {
  return albumList.length ? albumList[albumIdx] : null;
}

// The names of the shown, previous and next photo (wrapping, no repeats).
function albumWindowNames() {
  const n = albumList.length;
  if (!n) return [];
  albumIdx = clampTo(Math.floor(albumIdx) || 0, 0, n - 1);
  const out = [];
  for (const i of [albumIdx, (albumIdx + n - 1) % n, (albumIdx + 1) % n]) {
    if (!out.includes(albumList[i])) out.push(albumList[i]);
  }
  return out;
}

// The cache follows the window: what left it is dropped, what entered it is
// queued. A DELETE armed on a photo no longer shown is disarmed.
function loadAlbumWindow() {
  const names = albumWindowNames();
  if (albumDelName !== albumShownName()) {
    albumDelArm = 0;
    albumDelName = null;
  }
  for (const k of Object.keys(albumImgs)) if (!names.includes(k)) delete albumImgs[k];
  albumLoadQueue = names.filter((k) => !(k in albumImgs) && k !== albumLoadName);
  pumpAlbumLoads();
}

// Starts the next load when none is in flight.
function pumpAlbumLoads() {
  if (albumLoadName !== null) return;
  while (albumLoadQueue.length) {
    const name = albumLoadQueue.shift();
    if (!albumWindowNames().includes(name) || name in albumImgs) continue;
    albumImgs[name] = 'loading';
    albumLoadName = name;
    invokeAsync('load_photo', { name }).then((b64) => albumLoaded(name, b64), () => albumLoadFailed(name));
    return;
  }
}

function albumLoadEnded(name) {
  if (albumLoadName === name) albumLoadName = null;
  pumpAlbumLoads();
  wakeFrames();
}

function albumLoaded(name, b64) {
  if (!albumOpen || !albumWindowNames().includes(name)) {
    delete albumImgs[name];
  } else if (typeof b64 !== 'string' || !BASE64_RE.test(b64)) {
    albumImgs[name] = 'failed';
  } else {
    const img = document.createElement('img');
    img.onload = () => wakeFrames();
    img.onerror = () => {
      if (albumImgs[name] !== img) return;
      if (albumWindowNames().includes(name)) albumImgs[name] = 'failed';
      else delete albumImgs[name];
      wakeFrames();
    };
    img.src = PNG_PREFIX + b64;
    albumImgs[name] = img;
  }
  albumLoadEnded(name);
}

function albumLoadFailed(name) {
  if (albumOpen && albumWindowNames().includes(name)) albumImgs[name] = 'failed';
  else delete albumImgs[name];
  albumLoadEnded(name);
}

// The ALBUM row: lists the photos and opens on the last one. Repeated
// presses share one list request.
function openAlbum() {
  albumOpenWanted = true;
  if (albumListRequest) return albumListRequest;
  const request = invokeAsync('list_photos').then((names) => {
    if (!albumOpenWanted) return false;
    albumList = sanitizePhotoNames(names);
    if (!albumList.length) {
      albumOpenWanted = false;
      popText('NO PHOTOS YET - USE PHOTO MODE', petX, petY - 100, 2);
      return false;
    }
    albumIdx = albumList.length - 1;
    albumOpen = true;
    loadAlbumWindow();
    sfx.reveal();
    panelsChanged();
    return true;
  }, () => {
    if (albumOpenWanted) {
      albumOpenWanted = false;
      popText('ALBUM FAILED', petX, petY - 100, 2);
    }
    return false;
  }).finally(() => {
    if (albumListRequest === request) albumListRequest = null;
  });
  albumListRequest = request;
  return request;
}

// A photo saved while the album is open joins it and is shown.
function albumAddName(name) {
  if (!albumList.includes(name)) albumList = albumList.concat(name).sort();
  albumIdx = albumList.indexOf(name);
  loadAlbumWindow();
}
