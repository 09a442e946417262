'use strict';
// Furniture from the save: each piece goes back onto the platform nearest
// its saved spot. Window tops are only known once the first platforms report
// has come, so a piece saved anywhere but on a monitor floor keeps its saved
// spot (and is saved there) until that report, which then seats it.

// [kind, record, stand-in platform] of the pieces waiting for that report.
let pendingProps = [];
// An accepted platforms report has come since the page started.
let windowPlatsSeen = false;

// The platform nearest a saved spot: the horizontal distance to its span (0
// inside) plus four times the height difference; the earliest on a tie.
function savedPropPlatform(x, y) {
  let best = null;
  let bestScore = Infinity;
  for (const q of plats) {
    const score = spanDistance(x, q.x, q.x + q.w) + 4 * Math.abs(y - q.y);
    if (score < bestScore) {
      best = q;
      bestScore = score;
    }
  }
  return best;
}

const onMonitorFloor = (x, y) => monPlats.some((f) => x >= f.x && x <= f.x + f.w && Math.abs(f.y - y) <= 6);

// Restores the `props` key of a save. A piece that is not an object with
// numeric x and y stays absent; bowl and jar stock pass their sanitizer.
function restoreProps(saved) {
  pendingProps = [];
  if (!isPlainObject(saved)) return;
  for (const kind of PROP_KINDS) {
    const p = saved[kind];
    if (!isPlainObject(p) || !isFiniteNumber(p.x) || !isFiniteNumber(p.y)) continue;
    const rec = { x: p.x, y: p.y, plat: null };
    if (kind === 'bowl' || kind === 'jar') rec.fill = sanitizePropFill(p.fill);
    if (windowPlatsSeen || onMonitorFloor(p.x, p.y)) {
      const q = savedPropPlatform(p.x, p.y);
      if (!q) continue;
      rec.plat = q;
      rec.y = q.y;
      rec.x = clampPropX(kind, p.x, q);
    } else {
      // Stands where it was saved on a platform of its own width until the
      // window tops are known.
      const hw = propHW(kind);
      rec.plat = { x: p.x - hw, y: p.y, w: 2 * hw };
      pendingProps.push([kind, rec, rec.plat]);
    }
    setProp(kind, rec);
  }
}

// A piece still standing on its stand-in from the save.
const isPendingProp = (prop) => pendingProps.some((e) => e[1] === prop && prop.plat === e[2]);

// The first accepted platforms report: the waiting pieces are seated by the
// save's rule (one being dragged is left to its drop).
function placePendingProps() {
  windowPlatsSeen = true;
  const waiting = pendingProps;
  pendingProps = [];
  for (const [kind, rec, standIn] of waiting) {
    if (propOf(kind) !== rec || rec.plat !== standIn || kind === propHeld) continue;
    const q = savedPropPlatform(rec.x, rec.y);
    if (!q) {
      setProp(kind, null);
      markDirty();
      continue;
    }
    const x = clampPropX(kind, rec.x, q);
    if (x !== rec.x || q.y !== rec.y) markDirty();
    rec.plat = q;
    rec.y = q.y;
    rec.x = x;
  }
}
