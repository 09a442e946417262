'use strict';
// Photo mode and album state that the spine reads.

let albumOpen = false;
let albumOpenWanted = false;
let photoHide = false;

// Local day key of the last saved daily selfie.
let lastSelfie = '';

// Placeholder until the daily selfie is in: nothing is taken.
function dailySelfie() {
  return Promise.resolve(false);
}

// Placeholder until the album is in: a press while the album is open.
function albumClick(mx, my) {}

// Placeholder until photo mode is in: the PHOTO row closes the panel and
// nothing is taken.
function photoMode() {
  settingsOpen = false;
}

// Placeholder until the album is in: nothing opens.
function openAlbum() {
  return Promise.resolve(false);
}

// Placeholder until the share card is in: nothing is saved.
function shareCard() {
  return Promise.resolve(false);
}

// Placeholder until the album is in: the album's drawing on the full-window
// layer's canvas c of W x H.
function drawAlbum(c, W, H) {}
