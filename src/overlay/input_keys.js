'use strict';
// Keys of the window, and the input surface's context menu and wheel.

// While a name is typed in the ranch every key goes to it; otherwise Escape
// closes everything modal at once.
function onKey(e) {
  if (nameEdit) {
    renameKey(e);
    return;
  }
  if (e.key !== 'Escape') return;
  treatAim = false;
  settingsOpen = false;
  shopMode = false;
  breedMode = false;
  breedSel = [];
  accPick = null;
  infoPick = null;
  closeAlbum();
  closeCard();
  toggleNursery(false);
}

// The right button opens a status card instead of the platform's menu; here
// a companion wins an overlap with the pet.
function onContextMenu(e) {
  e.preventDefault();
  const [mx, my] = canvasPos(e);
  const p = moraAt(mx, my);
  if (p) openCard(p);
  else if (hitTest(mx, my)) openCard('pet');
  else if (cardTarget) closeCard();
}

// The wheel scrolls the settings rows while the pointer is over the panel.
function onWheel(e) {
  if (!settingsOpen) return;
  const [mx, my] = canvasPos(e);
  if (!inSettingsPanel(mx, my)) return;
  e.preventDefault();
  setScroll = clampTo(setScroll + Math.sign(e.deltaY) * 26, 0, setMaxScroll());
}

// The window takes the keyboard only while something here reads keys: a
// name being typed, or something Escape closes (the ranch's breed and shop
// modes while the ranch shows them). Otherwise the user's own window keeps
// it, also after a click on the pet or the menu. Checked with the click
// list; sent on change (and again after a failed send).
let keyboardSent = null;

function keysWanted() {
  return !!(nameEdit || settingsOpen || cardTarget || nurseryOpen || treatAim || infoPick !== null || albumOpen ||
    (ranchOpen && (breedMode || shopMode)));
}

function keyboardTick() {
  const on = keysWanted();
  if (on === keyboardSent) return;
  keyboardSent = on;
  invokeAsync('set_keyboard', { on }).catch(() => {
    if (keyboardSent === on) keyboardSent = null;
  });
}
