'use strict';
// Where the panels sit: each panel's top-left in window pixels (the outer
// corner of its frame), placement on opening from the saved spot or a
// default near the pet, always kept on the screen frame and all.

// Dragged panel positions, kept only for the window size they were made at.
let panelPos = {};
// The panels' current top-left corners.
const panelSpot = { ranch: [0, 0], nursery: [0, 0], card: [0, 0] };

const PANEL_CVS = { ranch: () => rc, nursery: () => nc, card: () => kc };

// The 3-px frame around each panel's canvas.
const PANEL_FRAME = 3;

// A panel's size on the screen: its canvas of w x h in its frame.
const framed = (w, h) => [w + 2 * PANEL_FRAME, h + 2 * PANEL_FRAME];

function panelSize(key) {
  const cvs = PANEL_CVS[key]();
  return framed(cvs.width, cvs.height);
}

function setPanelSpot(key, x, y) {
  panelSpot[key] = [x, y];
}

// The saved spot of key clamped for size w x h, else the default spot
// clamped; returns the spot set.
function placePanel(key, dx, dy, w, h) {
  const saved = hasOwn(panelPos, key) ? panelPos[key] : null;
  const [x, y] = saved ? clampPanelPoint(saved.x, saved.y, ...panelSize(key)) : clampPanelPoint(dx, dy, ...framed(w, h));
  setPanelSpot(key, x, y);
  return [x, y];
}

function placeRanch() {
  placePanel('ranch', petX - RW / 2, petY - rc.height - 40, RW, rc.height);
}

function placeNursery() {
  const y = ranchOpen ? panelSpot.ranch[1] + panelSize('ranch')[1] + 12 : petY - nc.height - 40;
  placePanel('nursery', petX - NW / 2, y, NW, nc.height);
}

// The card's preferred spot is up and to the right of its subject; it is
// kept on the screen with its real height (the pet's card is the taller).
function placeCard() {
  const p = cardTarget === 'pet' ? { x: petX, y: petY } : cardTarget;
  placePanel('card', p.x + 64, p.y - 248, KW, cardKH());
}

// Stores the current spots of the given panels with the window size.
function savePanelSpots(keys) {
  const next = { ...panelPos };
  for (const key of keys) next[key] = { x: panelSpot[key][0], y: panelSpot[key][1] };
  next._res = winW + 'x' + winH;
  panelPos = next;
  markDirty();
}
