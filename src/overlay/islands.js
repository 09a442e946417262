'use strict';
// Islands. Under a compositing manager every frame the window presents is
// composited whole, however little of it changed, so the world canvas (cv)
// leaves the document and is shown through a few small windows instead: each
// island is a view of the page's own island document, placed by the host over
// a part of the display and filled from cv. The window keeps the input (an
// empty surface where cv was, with the same listeners) and the DOM panels,
// which the host keeps above the islands; islands take no input.
//
// Islands are planned from the boxes cv holds drawing in: padded, merged
// when close, at most ISLAND_SLOTS, with slack around them so a walking pet
// stays inside its island for many frames. A plan is made again only when
// something drawn leaves every island, or when the islands have grown far
// larger than what they hold; an island whose picture changed is repainted
// whole (views keep several buffers, and one repainted in part shows stale
// boxes of an older frame).

const ISLAND_SLOTS = 6;
const ISLAND_PAD = 6;           // CSS px kept around every drawn box
const ISLAND_GAP = 48;          // boxes closer than this share an island
const ISLAND_SLACK = 40;        // room around a new plan's boxes, CSS px
const ISLAND_SLACK_MAX = 320;   // a plan made again and again (a throw) grows up to this
const ISLAND_REPLAN_FAST_MS = 400;
const ISLAND_SHRINK_MS = 1500;  // islands far larger than needed shrink after this long
const ISLAND_WASTE = 3;         // "far larger": this many times the area a fresh plan needs
const ISLAND_LOAD_MS = 8000;

// Boxes are [x0, y0, x1, y1].
const boxArea = (b) => Math.max(0, b[2] - b[0]) * Math.max(0, b[3] - b[1]);
const boxUnion = (a, b) => [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
const boxInside = (b, o) => b[0] >= o[0] && b[1] >= o[1] && b[2] <= o[2] && b[3] <= o[3];
const boxesMeet = (a, b, gap) => a[0] - gap < b[2] && b[0] - gap < a[2] && a[1] - gap < b[3] && b[1] - gap < a[3];

// Merges boxes that lie within `gap` of each other until none do.
function mergeNear(list, gap) {
  const out = list.map((b) => b.slice());
  for (let i = 0; i < out.length; i++) {
    for (let j = i + 1; j < out.length; j++) {
      if (!boxesMeet(out[i], out[j], gap)) continue;
      out[i] = boxUnion(out[i], out[j]);
      out.splice(j, 1);
      j = i;
    }
  }
  return out;
}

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

let islandsOn = false;
// Slot records: { win, canvas, ctx, rect (CSS px or null), sent (the last
// place asked for, as text), dirty (to be painted whatever it holds),
// picture (what cv held in the region the last shown frame changed, or
// null), pictureKey (where that region was), and while a slot hands its
// rectangle on: retiring, retireReady (its successors have drawn) and
// retireToken (which hand-off that was) }.
let islandSlots = [];
let islandSlack = ISLAND_SLACK;
let islandPlannedAt = -Infinity;

// Slot k's island document once it has loaded, or null.
function islandCanvas(win) {
  try {
    if (!win || win.closed || win.document.readyState !== 'complete') return null;
    return win.document.getElementById('c');
  } catch (_) {
    return null;
  }
}

// An island with nothing to show is parked: 1 x 1 px at the window's top
// left, transparent, but still mapped. A view whose window was unmapped
// shows black where it has not drawn yet, and draws again only a while
// after it is mapped again; a parked one is placed and drawing at once.
const ISLAND_PARKED = [0, 0, 1, 1];

function placeIsland(k, rect) {
  const s = islandSlots[k];
  const r = rect || ISLAND_PARKED;
  const args = { slot: k, x: r[0], y: r[1], w: r[2] - r[0], h: r[3] - r[1] };
  const key = `${args.x},${args.y},${args.w},${args.h}`;
  if (s.sent === key) return;
  s.sent = key;
  invokeQuiet('place_island', args);
}

// Sets slot k to show `rect` (CSS px) from now on, or nothing.
function setIsland(k, rect) {
  const s = islandSlots[k];
  const same = rect && s.rect && rect.every((v, i) => v === s.rect[i]);
  if (same) return;
  s.rect = rect ? rect.slice() : null;
  s.dirty = true;
  s.retiring = false;
  s.retireToken = 0;
  // Sizing a canvas clears it: a parked one is left blank.
  const r = rect || ISLAND_PARKED;
  const w = Math.round((r[2] - r[0]) * dpr);
  const h = Math.round((r[3] - r[1]) * dpr);
  if (s.canvas.width !== w) s.canvas.width = w;
  if (s.canvas.height !== h) s.canvas.height = h;
  if (!rect) s.ctx.clearRect(0, 0, w, h);
  s.canvas.style.width = (r[2] - r[0]) + 'px';
  s.canvas.style.height = (r[3] - r[1]) + 'px';
}

// Slot s's part of cv as device px [x, y, w, h].
function islandSource(s) {
  const x = Math.round(s.rect[0] * dpr);
  const y = Math.round(s.rect[1] * dpr);
  return [x, y, Math.min(s.canvas.width, cv.width - x), Math.min(s.canvas.height, cv.height - y)];
}

// What cv holds in `region` ([x, y, w, h] device px, inside slot s's part),
// to tell whether it changed: most frames redraw the menu circle's island
// exactly as it was, and an island left alone is not presented again. Past
// ISLAND_COMPARE_MAX pixels the read costs more than it saves, and the
// island is taken as changed.
const ISLAND_COMPARE_MAX = 250000;
function islandPicture(s, region) {
  const [x, y, w, h] = region;
  if (!(w > 0 && h > 0) || w * h > ISLAND_COMPARE_MAX) return null;
  return new Uint32Array(cvCtx.getImageData(x, y, w, h).data.buffer);
}

// Where this frame may have changed slot s's part of cv: the box around the
// changed boxes (device px) clipped to it, as [x, y, w, h].
function changedRegion(s, changed) {
  const [sx, sy, sw, sh] = islandSource(s);
  let r = null;
  for (const b of changed) {
    const c = [Math.max(sx, Math.floor(b[0])), Math.max(sy, Math.floor(b[1])), Math.min(sx + sw, Math.ceil(b[2])),
      Math.min(sy + sh, Math.ceil(b[3]))];
    if (c[2] > c[0] && c[3] > c[1]) r = r ? boxUnion(r, c) : c;
  }
  return r ? [r[0], r[1], r[2] - r[0], r[3] - r[1]] : [sx, sy, 0, 0];
}

function samePicture(a, b) {
  if (a === null || b === null || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// The whole of slot s's rectangle, copied from cv.
function paintIsland(s) {
  const c = s.ctx;
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.clearRect(0, 0, s.canvas.width, s.canvas.height);
  const [x, y, w, h] = islandSource(s);
  if (w > 0 && h > 0) c.drawImage(cv, x, y, w, h, 0, 0, w, h);
}

// Half rate. While everything on screen moves slowly (no more than
// SLOW_MOTION_PX per display frame) the islands take every second changed
// frame; anything faster (a throw, a fall, a carried pet), a drawing that
// left its island, or a frame that follows a pause is shown at once. A
// frame left out is shown by the next frame, changed or not.
const SLOW_MOTION_PX = 2;
let motionLast = [];
let islandsHeld = null;   // { drawn, changed } of a frame left out, or null
let islandsShownAt = -Infinity;

// Where the things that move by themselves are: the pet, each companion, the ball.
function moverPoints() {
  const pts = [petX, petY];
  for (const m of moras) pts.push(m.x, m.y);
  if (ball) pts.push(ball.x, ball.y);
  return pts;
}

function motionIsSlow(pts) {
  const last = motionLast;
  motionLast = pts;
  if (anyHold() || last.length !== pts.length) return false;
  for (let i = 0; i < pts.length; i++) if (!(Math.abs(pts[i] - last[i]) <= SLOW_MOTION_PX)) return false;
  return true;
}

// After every frame: `drawn` holds the device-px boxes where cv now holds
// drawing, `changed` those where its pixels may differ from before (null:
// the frame changed nothing).
function islandsAfterFrame(drawn, changed, now) {
  if (!islandsOn) return;
  // Slots handed on are parked once their successors have drawn, whether
  // or not this frame changed anything.
  if (islandSlots.some((s) => s.retiring && s.retireReady)) {
    retireIslands();
    islandSlots.forEach((s, k) => { if (!s.rect) placeIsland(k, null); });
  }
  const slow = motionIsSlow(moverPoints());
  if (changed === null) {
    if (!islandsHeld) return;
    ({ drawn, changed } = islandsHeld);
  } else if (islandsHeld) {
    changed = islandsHeld.changed.concat(changed);
  } else if (slow && now - islandsShownAt < 1.5 * frameMs && islandsCover(islandNeeds(drawn, dpr, winW, winH))) {
    islandsHeld = { drawn: drawn.map((b) => b.slice()), changed: changed.map((b) => b.slice()) };
    requestFrame();
    return;
  }
  islandsHeld = null;
  islandsShownAt = now;
  showIslands(drawn, changed, now);
}

// A slot's rectangle, or null for one parked or on its way out.
const liveRect = (s) => (s.retiring ? null : s.rect);

// Whether every box in `needs` lies inside a shown island.
const islandsCover = (needs) => needs.every((b) => islandSlots.some((s) => liveRect(s) && boxInside(b, s.rect)));

// Make before break. A window moved or resized shows what its view drew
// for the old place (or nothing, after a resize) until the view draws
// again, a frame or more later: the pet would jump aside for a frame, or
// blink out. So a rectangle that changes goes to a parked slot, and the
// old slot keeps showing its part of cv until the new ones have drawn (two
// of their own animation frames), then is parked. With no parked slot left
// the slot is changed in place.
let islandToken = 0;
function whenIslandDrawn(s, done) {
  let fired = false;
  const once = () => {
    if (fired) return;
    fired = true;
    done();
  };
  const w = s.win;
  if (!w || typeof w.requestAnimationFrame !== 'function') {
    once();
    return;
  }
  try {
    w.requestAnimationFrame(() => w.requestAnimationFrame(once));
  } catch (_) {
    once();
    return;
  }
  setTimeout(once, 250);
}

// Slot rectangles for a new plan. A rectangle that changes goes to a parked
// slot where there is one; the slots that lose theirs (changed or no longer
// planned) are listed in `retire` and keep them, and the slots that get one
// from parked are listed in `fresh`.
function planSlots(plan, retire, fresh) {
  const ks = islandSlots.map((s, k) => k).filter((k) => !islandSlots[k].retiring);
  const live = islandSlots.map(liveRect);
  const got = assignIslands(plan, ks.map((k) => live[k]));
  const next = islandSlots.map((s) => s.rect);
  ks.forEach((k, i) => { next[k] = got[i]; });
  const free = ks.filter((k) => !live[k] && !next[k]);
  for (const k of ks) {
    const was = live[k];
    const r = next[k];
    if (!was || (r && r.every((v, i) => v === was[i]))) continue;
    if (r) {
      if (free.length === 0) continue;
      next[free.shift()] = r;
    }
    next[k] = was;
    retire.push(k);
  }
  for (const k of ks) if (!live[k] && next[k]) fresh.push(k);
  // Nothing new to wait for: what went away goes at once.
  if (fresh.length === 0) for (const k of retire.splice(0)) next[k] = null;
  return next;
}

function retireIslands() {
  islandSlots.forEach((s, k) => {
    if (s.retiring && s.retireReady) setIsland(k, null);
  });
}

function showIslands(drawn, changed, now) {
  const retire = [];
  const fresh = [];
  const needs = islandNeeds(drawn, dpr, winW, winH);
  const rects = islandSlots.map(liveRect);
  const covered = islandsCover(needs);
  let replan = !covered;
  if (covered && now - islandPlannedAt > ISLAND_SHRINK_MS) {
    const held = rects.reduce((a, r) => a + (r ? boxArea(r) : 0), 0);
    const fresh = islandPlan(needs, ISLAND_SLACK, ISLAND_SLOTS, winW, winH).reduce((a, r) => a + boxArea(r), 0);
    if (held > ISLAND_WASTE * fresh + 1) {
      replan = true;
      islandSlack = ISLAND_SLACK;
    }
  }
  if (replan) {
    // Plans made in quick succession (something thrown or falling) leave
    // ever more room, so the island stops chasing it frame by frame.
    if (!covered) {
      islandSlack = now - islandPlannedAt < ISLAND_REPLAN_FAST_MS ? Math.min(ISLAND_SLACK_MAX, islandSlack * 2) : ISLAND_SLACK;
    }
    islandPlannedAt = now;
    const next = planSlots(islandPlan(needs, islandSlack, ISLAND_SLOTS, winW, winH), retire, fresh);
    next.forEach((r, k) => { if (!islandSlots[k].retiring) setIsland(k, r); });
    for (const k of retire) {
      const old = islandSlots[k];
      old.retiring = true;
      old.retireReady = false;
      old.retireToken = ++islandToken;
    }
  }
  const changedCss = changed.map((b) => [b[0] / dpr, b[1] / dpr, b[2] / dpr, b[3] / dpr]);
  islandSlots.forEach((s, k) => {
    if (s.rect && (s.dirty || changedCss.some((b) => boxesMeet(b, s.rect, 0)))) {
      // Only where the frame may have changed it is read, and only when
      // that is where the last frame changed it too: that is what the menu
      // circle or a pet standing still redraws alike, while a moving pet's
      // island is painted without a read (each read is garbage the size of
      // the region, and a moving pet's would never match).
      const region = changedRegion(s, changed);
      const key = region.join();
      if (s.dirty || key === s.pictureKey) {
        const picture = islandPicture(s, region);
        if (s.dirty || !samePicture(picture, s.picture)) paintIsland(s);
        s.picture = picture;
      } else {
        paintIsland(s);
        s.picture = null;
      }
      s.pictureKey = key;
    }
    s.dirty = false;
    placeIsland(k, s.rect);
  });
  // The fresh slots are placed and painted now: the retiring ones wait for
  // them to draw.
  for (const k of retire) {
    const old = islandSlots[k];
    const token = old.retireToken;
    let left = fresh.length;
    for (const f of fresh) {
      whenIslandDrawn(islandSlots[f], () => {
        if (--left > 0 || old.retireToken !== token) return;
        old.retireReady = true;
        requestFrame();
      });
    }
  }
}

// After the canvases were sized: every island is planned and painted anew.
function islandsReset() {
  islandSlots.forEach((_, k) => setIsland(k, null));
  islandPlannedAt = -Infinity;
  islandSlack = ISLAND_SLACK;
}

// Takes cv out of the document and puts the input surface in its place,
// with the same listeners: a transparent canvas the size of cv.
let surfaceCtx = null;
function moveInputOffCanvas() {
  const surface = document.createElement('canvas');
  surface.id = 'input-surface';
  surface.width = cv.width;
  surface.height = cv.height;
  cv.parentNode.insertBefore(surface, cv);
  bindPointerInput(surface);
  surfaceCtx = surface.getContext('2d');
  cv.remove();
}

// The window's view redraws the DOM panels only where it is told its
// picture changed, and a change inside a panel (its canvas) leaves the
// panel's border and shadow out: a panel opened, moved or closed would
// show without them, or leave them behind. Every changed frame clears, on
// the transparent input surface under the panels, the boxes the panels
// cover now and covered at the last such frame, so the view redraws them
// whole (cv did this while it was in the document).
let panelsDamaged = [];
function damagePanels(boxes) {
  if (!surfaceCtx) return;
  const all = panelsDamaged.concat(boxes);
  panelsDamaged = boxes.map((b) => b.slice());
  if (all.length === 0) return;
  const c = surfaceCtx;
  if (c.canvas.width !== cv.width || c.canvas.height !== cv.height) {
    c.canvas.width = cv.width;
    c.canvas.height = cv.height;
  }
  c.setTransform(1, 0, 0, 1, 0, 0);
  for (const b of all) c.clearRect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
}

const islandWait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the islands when the host places them; until every one has loaded
// (and for good when the host has none) cv stays in the document.
async function startIslands() {
  // A host that places islands answers "no such island" for one not
  // opened yet; any other answer means it has none.
  try {
    await invokeAsync('place_island', { slot: 0, x: 0, y: 0, w: 0, h: 0 });
    return;
  } catch (e) {
    if (!/no such island/.test(String((e && e.message) || e))) return;
  }
  if (typeof window.open !== 'function') return;
  const wins = [];
  for (let k = 0; k < ISLAND_SLOTS; k++) {
    let win = null;
    try {
      win = window.open('/island.html?n=' + k, 'island' + k);
    } catch (_) {
      win = null;
    }
    if (!win) {
      for (const w of wins) w.close();
      return;
    }
    wins.push(win);
  }
  const until = performance.now() + ISLAND_LOAD_MS;
  while (!wins.every(islandCanvas)) {
    if (performance.now() > until) {
      logCrash('ISLANDS did not load');
      for (const w of wins) w.close();
      return;
    }
    await islandWait(50);
  }
  islandSlots = wins.map((win) => {
    const canvas = islandCanvas(win);
    return { win, canvas, ctx: canvas.getContext('2d'), rect: null, sent: null, dirty: false, picture: null, pictureKey: '' };
  });
  islandSlots.forEach((s, k) => {
    setIsland(k, null);
    placeIsland(k, null);
  });
  moveInputOffCanvas();
  islandsOn = true;
  window.addEventListener('pagehide', () => { for (const s of islandSlots) s.win.close(); });
  // The next frame is presented whole, so every island is painted.
  shownSig = null;
  wakeFrames();
}
