'use strict';
// Presses, right-clicks, the wheel and the pointer's shape over the panels.
// The panels are drawn into the world, so the window's input surface takes
// every pointer event and the panel under the pointer (the topmost of the
// full-window layer, the card, the nursery and the ranch) gets it first, in
// its canvas's own pixels (the panel's space). The open settings lie over
// every panel: what is over them is theirs, and they are modal, so every
// press goes to them.

// Panel keys, topmost first, with their press, right-click and
// pointer-shape handlers (their canvases are panel_place.js's PANEL_CVS).
const PANEL_ROUTES = [
  { key: 'card', open: () => !!cardTarget, press: (x, y, e) => cardPress(x, y, e), context: null, cursor: (x, y) => cardCursor(x, y) },
  { key: 'nursery', open: () => nurseryOpen, press: (x, y, e) => nurseryPress(x, y, e), context: (x, y) => nurseryContext(x, y), cursor: (x, y) => nurseryCursor(x, y) },
  { key: 'ranch', open: () => ranchOpen, press: (x, y, e) => ranchPress(x, y, e), context: (x, y) => ranchContext(x, y), cursor: (x, y) => ranchCursor(x, y) },
];

// Whether the full-window layer (the bestiary card, the album) takes the pointer.
const infoTakes = () => infoPick !== null || albumOpen;

// The panel whose frame holds window point (mx, my), as { route, x, y } with
// the point in its canvas's pixels (outside the canvas on its border), or
// null (also where the open settings cover it).
function panelAt(mx, my) {
  if (settingsOpen && inSettingsPanel(mx, my)) return null;
  for (const route of PANEL_ROUTES) {
    if (!route.open()) continue;
    const cvs = PANEL_CVS[route.key]();
    const [x, y] = panelSpot[route.key];
    const [w, h] = framed(cvs.width, cvs.height);
    if (mx >= x && mx < x + w && my >= y && my < y + h) return { route, x: mx - x - PANEL_FRAME, y: my - y - PANEL_FRAME, cvs };
  }
  return null;
}

const onPanelCanvas = (hit) => hit.x >= 0 && hit.y >= 0 && hit.x < hit.cvs.width && hit.y < hit.cvs.height;

// A press on a panel (or the full-window layer): handled here, true. A
// press on a panel's border does nothing. While the
// settings are open no press is a panel's: a press outside them closes them
// (settingsClick).
function routePanelPress(mx, my, e) {
  if (settingsOpen) return false;
  if (infoTakes()) {
    infoPress(mx, my, e);
    return true;
  }
  const hit = panelAt(mx, my);
  if (!hit) return false;
  if (onPanelCanvas(hit)) hit.route.press(hit.x, hit.y, e);
  return true;
}

function routePanelContext(mx, my) {
  if (infoTakes()) return true;
  const hit = panelAt(mx, my);
  if (!hit) return false;
  if (hit.route.context && onPanelCanvas(hit)) hit.route.context(hit.x, hit.y);
  return true;
}

// The wheel over the ranch turns its pages; over another panel it does nothing.
function routePanelWheel(mx, my, e) {
  if (infoTakes()) return true;
  const hit = panelAt(mx, my);
  if (!hit) return false;
  if (hit.route.key === 'ranch') ranchWheel(e.deltaY);
  return true;
}

// The pointer's shape over a panel, or null when no panel is under it.
function panelCursor(mx, my) {
  if (infoTakes()) return 'default';
  const hit = panelAt(mx, my);
  if (!hit) return null;
  return onPanelCanvas(hit) && hit.route.cursor ? hit.route.cursor(hit.x, hit.y) : 'default';
}
