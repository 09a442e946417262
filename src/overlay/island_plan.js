'use strict';
// Planning the islands: which rectangles of the window (CSS px) the island
// windows take, from the boxes the world canvas holds drawing in: padded,
// merged when close, at most as many as there are slots, with slack around
// them so a walking pet stays inside its island for many frames; and which
// slot takes which rectangle, so a new plan moves as few windows as it can.
// Pure functions of their arguments.

const ISLAND_PAD = 6;           // CSS px kept around every drawn box
const ISLAND_GAP = 48;          // boxes closer than this share an island

// CSS-px boxes an island must show: the device-px drawn boxes, padded,
// in whole CSS px, clipped to the w x h window, merged when close.
function islandNeeds(deviceBoxes, scale, w, h) {
  const out = [];
  for (const b of deviceBoxes) {
    const x0 = Math.max(0, Math.floor(b[0] / scale) - ISLAND_PAD);
    const y0 = Math.max(0, Math.floor(b[1] / scale) - ISLAND_PAD);
    const x1 = Math.min(w, Math.ceil(b[2] / scale) + ISLAND_PAD);
    const y1 = Math.min(h, Math.ceil(b[3] / scale) + ISLAND_PAD);
    if (x1 > x0 && y1 > y0) out.push([x0, y0, x1, y1]);
  }
  return mergeNear(out, ISLAND_GAP);
}

// Island rectangles for `needs`: each grown by `slack` (clipped to the
// window), merged where they overlap, then the pair that wastes least
// merged until at most `cap` are left.
function islandPlan(needs, slack, cap, w, h) {
  let plan = needs.map((b) => [Math.max(0, b[0] - slack), Math.max(0, b[1] - slack), Math.min(w, b[2] + slack),
    Math.min(h, b[3] + slack)]);
  plan = mergeNear(plan, 0);
  while (plan.length > cap) {
    let best = null;
    for (let i = 0; i < plan.length; i++) {
      for (let j = i + 1; j < plan.length; j++) {
        const cost = boxArea(boxUnion(plan[i], plan[j])) - boxArea(plan[i]) - boxArea(plan[j]);
        if (!best || cost < best.cost) best = { i, j, cost };
      }
    }
    plan[best.i] = boxUnion(plan[best.i], plan[best.j]);
    plan.splice(best.j, 1);
    plan = mergeNear(plan, 0);
  }
  return plan;
}

// Which slot shows which planned rectangle: each rectangle keeps the slot
// whose current one overlaps it most, so a plan moves as few windows as it
// can. `current[k]` is slot k's rectangle or null; the answer has a
// rectangle or null for every slot.
function assignIslands(plan, current) {
  const out = current.map(() => null);
  const order = plan.map((b, i) => ({ b, i })).sort((p, q) => boxArea(q.b) - boxArea(p.b));
  const left = [];
  for (const { b } of order) {
    let best = -1;
    let bestArea = 0;
    for (let k = 0; k < current.length; k++) {
      const c = current[k];
      if (out[k] || !c) continue;
      const o = [Math.max(b[0], c[0]), Math.max(b[1], c[1]), Math.min(b[2], c[2]), Math.min(b[3], c[3])];
      const a = o[2] > o[0] && o[3] > o[1] ? boxArea(o) : 0;
      if (a > bestArea) {
        best = k;
        bestArea = a;
      }
    }
    if (best >= 0) out[best] = b;
    else left.push(b);
  }
  for (const b of left) {
    const k = out.findIndex((r, i) => !r && !current[i]);
    const k2 = k >= 0 ? k : out.findIndex((r) => !r);
    if (k2 >= 0) out[k2] = b;
  }
  return out;
}
