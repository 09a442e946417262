'use strict';
// Where the panels sit: each panel's top-left in window pixels (its canvas's
// corner; the frame lies just outside it), placement on opening from the
// saved spot or a default near the pet, always kept on the screen.

// Dragged panel positions, kept only for the window size they were made at.
let panelPos = {};
// The panels' current top-left corners.
const panelSpot = { ranch: [0, 0], nursery: [0, 0], card: [0, 0] };

const PANEL_ELS = { ranch: () => ranch, nursery: () => nursery, card: () => cardEl };
const PANEL_CVS = { ranch: () => rc, nursery: () => nc, card: () => kc };

function panelSize(key) {
  const cvs = PANEL_CVS[key]();
  return [cvs.width, cvs.height];
}

function setPanelSpot(key, x, y) {
  panelSpot[key] = [x, y];
  const el = PANEL_ELS[key]();
  el.style.left = x + 'px';
  el.style.top = y + 'px';
}

// The saved spot of key clamped for size w x h, else the default spot
// clamped; returns the spot set.
function placePanel(key, dx, dy, w, h) {
  const saved = hasOwn(panelPos, key) ? panelPos[key] : null;
  const [x, y] = saved ? clampPanelPoint(saved.x, saved.y, ...panelSize(key)) : clampPanelPoint(dx, dy, w, h);
  setPanelSpot(key, x, y);
  return [x, y];
}

function placeRanch() {
  placePanel('ranch', petX - RW / 2, petY - rc.height - 40, RW, rc.height);
}

function placeNursery() {
  const y = ranchOpen ? panelSpot.ranch[1] + rc.height + 12 : petY - nc.height - 40;
  placePanel('nursery', petX - NW / 2, y, NW, nc.height);
}

// The card's preferred spot is up and to the right of its subject.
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
  dirty = true;
}
