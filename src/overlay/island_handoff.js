'use strict';
// Handing a new plan to the island slots. Each planned rectangle keeps the
// slot whose rectangle overlaps it most; a slot whose rectangle changes is
// marked to be put whole at its new place, and a slot left without one is
// hidden by the next put (presenter.js). The presenter carries a frame's
// moves out at once while the X server is held, shown islands before
// hidden ones, so nothing the screen shows goes before what takes its place
// is there (make before break), and no window is seen at a new place with
// its old picture, or empty; pixels alone are put as they come.

// Slot records: { rect (CSS px [x0, y0, x1, y1]) or null, shown (the
// device-px place the presenter has for it, [x, y, w, h], or null), whole
// (its next put is the whole island) }.
function islandSlot() {
  return { rect: null, shown: null, whole: false };
}

function handOffIslands(slots, plan) {
  const next = assignIslands(plan, slots.map((s) => s.rect));
  slots.forEach((s, k) => {
    const r = next[k];
    if (r && s.rect && r.every((v, i) => v === s.rect[i])) return;
    s.rect = r ? r.slice() : null;
    s.whole = !!r;
  });
}
