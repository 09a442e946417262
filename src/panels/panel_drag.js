'use strict';
// Dragging a panel by its title strip: the press captures the pointer, each
// move sets the panel's corner (a ranch drag carries an open nursery along),
// and the release stores the spots.

// {key, pointerId, ox, oy: pointer minus the corner at the press}, or null.
let panelDrag = null;

function startPanelDrag(key, e) {
  endPanelDrag();
  const [x, y] = panelSpot[key];
  panelDrag = { key, pointerId: e.pointerId, ox: e.clientX - x, oy: e.clientY - y };
  capturePointer(inputEl, e.pointerId);
  window.addEventListener('pointermove', panelDragMove);
  window.addEventListener('pointerup', panelDragEnd);
  window.addEventListener('pointercancel', panelDragEnd);
}

function panelDragMove(e) {
  const d = panelDrag;
  if (!d || e.pointerId !== d.pointerId) return;
  const [x0, y0] = panelSpot[d.key];
  const [x, y] = clampPanelPoint(e.clientX - d.ox, e.clientY - d.oy, ...panelSize(d.key));
  setPanelSpot(d.key, x, y);
  if (d.key === 'ranch' && nurseryOpen) {
    const [nx, ny] = panelSpot.nursery;
    setPanelSpot('nursery', ...clampPanelPoint(nx + x - x0, ny + y - y0, ...panelSize('nursery')));
  }
}

function panelDragEnd(e) {
  const d = panelDrag;
  if (!d || (e && e.pointerId !== d.pointerId)) return;
  endPanelDrag();
  savePanelSpots(d.key === 'ranch' && nurseryOpen ? ['ranch', 'nursery'] : [d.key]);
  panelsChanged();
}

// Ends a drag (only one of panel key when given) without storing it.
function endPanelDrag(key) {
  if (!panelDrag || (key && panelDrag.key !== key)) return;
  panelDrag = null;
  window.removeEventListener('pointermove', panelDragMove);
  window.removeEventListener('pointerup', panelDragEnd);
  window.removeEventListener('pointercancel', panelDragEnd);
}
