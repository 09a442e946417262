'use strict';
// The platform model: monitor floors (work-area bottoms) and window tops,
// the lookups over them, and re-seating what stands on them when they move.

let monPlats = [{ x: 0, top: 0, y: winH, w: winW, h: winH }];
let runtimePlats = [];
let plats = [{ x: 0, y: winH, w: winW }];

const MONITOR_SCAN_MAX = 64;
// Window tops at or above this line (menu bar, full-height windows) are no platforms.
const WINDOW_TOP_MIN = 60;

function rebuildPlatforms() {
  plats = monPlats.concat(runtimePlats);
}

const isLivePlatform = (p) => !!p && (plats.includes(p) || monPlats.includes(p));
const spanDistance = (v, lo, hi) => (v < lo ? lo - v : v > hi ? v - hi : 0);
const wholeWindowFloor = () => ({ x: 0, top: 0, y: winH, w: winW, h: winH });

// The display nearest to a point (horizontal distance weighs four times).
function monitorPlatformAt(x, y = winH) {
  let best = null;
  let bestScore = Infinity;
  for (const p of monPlats) {
    const score = spanDistance(x, p.x, p.x + p.w) * 4 + spanDistance(y, p.top || 0, p.y);
    if (score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  return best;
}

function usableRectAt(x, y = winH / 2) {
  const p = monitorPlatformAt(x, y) || wholeWindowFloor();
  return { left: p.x, top: p.top || 0, right: p.x + p.w, bottom: p.y };
}

function floorAt(x) {
  const p = monitorPlatformAt(x, winH);
  return p ? p.y : winH;
}

// A panel's top-left kept inside the work area with a 4 px margin.
function clampPanelPoint(x, y, w, h) {
  const safe = usableRectAt(x + w / 2, y + h / 2);
  const maxX = Math.max(safe.left + 4, safe.right - w - 4);
  const maxY = Math.max(safe.top + 4, safe.bottom - h - 4);
  return [Math.round(Math.max(safe.left + 4, Math.min(maxX, x))), Math.round(Math.max(safe.top + 4, Math.min(maxY, y)))];
}

// The top-left of a w x h box moved just inside work area r, `inset` px from
// its edges, when the box would poke out of it; a box already inside keeps
// its place (the left and top edges win in an area too small for it).
function keepBoxInside(r, x, y, w, h, inset = 0) {
  return [clampTo(x, r.left + inset, r.right - inset - w), clampTo(y, r.top + inset, r.bottom - inset - h)];
}

function sanitizeMonitorPlatforms(value) {
  if (!Array.isArray(value)) return null;
  const floors = [];
  const n = Math.min(value.length, MONITOR_SCAN_MAX);
  const fin = (v, max) => typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= max;
  for (let i = 0; i < n; i++) {
    const r = value[i];
    if (!Array.isArray(r) || r.length < 4) continue;
    const [x, y, w, h] = r;
    if (!fin(x, 1e6) || !fin(y, 1e6) || !fin(w, 1e6) || !fin(h, 1e6) || w <= 0 || h <= 0) continue;
    if (!fin(y + h, 2e6)) continue;
    floors.push({ x, top: y, y: y + h, w, h });
  }
  return floors.length ? floors : null;
}

// The highest platform at or below a point; never the topmost window by default.
function platUnder(x, y) {
  let best = null;
  for (const q of plats) {
    if (x > q.x - 20 && x < q.x + q.w + 20 && q.y >= y - 4 && (!best || q.y < best.y)) best = q;
  }
  return best || monitorPlatformAt(x, y) || wholeWindowFloor();
}

// Support for furniture after windows moved: the window top nearest in
// height (within 180 px) above or below, so a piece follows its window.
function anchorSupport(x, y) {
  let best = null;
  for (const q of runtimePlats) {
    if (x < q.x - 20 || x > q.x + q.w + 20) continue;
    if (!best || Math.abs(q.y - y) < Math.abs(best.y - y)) best = q;
  }
  if (best && Math.abs(best.y - y) <= 180) return best;
  return platUnder(x, y) || monitorPlatformAt(x, y);
}

// How far (<= 0) to lift a floor-standing prop so it never spills below the floor.
function propFloorLift(prop, overhang) {
  const floor = prop.plat && monPlats.includes(prop.plat) ? prop.plat.y : floorAt(prop.x);
  return Math.min(0, floor - (prop.y + overhang));
}

const onOldFloor = (old, x, y) => old.some((p) => p.x - 20 <= x && x <= p.x + p.w + 20 && Math.abs(y - p.y) < 20);

// The monitor floors from the start-up answer of get_monitors.
function applyMonitorPlatforms(answer, now = performance.now()) {
  const floors = sanitizeMonitorPlatforms(answer);
  if (!floors) return;
  const old = monPlats;
  monPlats = floors;
  rebuildPlatforms();
  if (!held && !flying && !climbing && onOldFloor(old, petX, petY)) petY = monitorPlatformAt(petX, petY).y;
  for (const p of moras) {
    if (p.fly || p === moraHeld || !onOldFloor(old, p.x, p.y)) continue;
    const floor = monitorPlatformAt(p.x, p.y);
    p.y = floor.y;
    p.plat = floor;
  }
  reconcileAnchoredPlatforms(now);
}

function loadMonitorPlatforms() {
  invokeAsync('get_monitors').then((answer) => applyMonitorPlatforms(answer), () => {});
}

const petInBox = (now) => now < boxHide && !!box;

// An accepted platforms event: new window tops, the pet rides or falls
// (not while an act lifts it off its support: the act lands it).
const holdsPetAt = (p, x, y) => x > p.x - 20 && x < p.x + p.w + 20 && Math.abs(y - p.y) < 14;

// Reports come every 600 ms, so a window that rises steadily (dragged up,
// or moved up 10 px every 300 ms) is 14 px or more above a pet standing on
// it by the next one, and the pet would drop through it. The window the pet
// stood on is found again in the new report by its width: the nearest top
// of the same width up to 300 px higher and 400 px aside carries the pet
// along. A window that went down is landed on by falling.
const RISE_MAX = 300;
function risenSupport(old) {
  let best = null;
  for (const p of runtimePlats) {
    const up = old.y - p.y;
    const aside = Math.abs(p.x - old.x);
    if (Math.abs(p.w - old.w) > 1 || up < 14 || up > RISE_MAX || aside >= 400) continue;
    if (!best || up + aside < best.d) best = { p, d: up + aside };
  }
  return best && best.p;
}

// The same window tops, in the same order.
function samePlatformRows(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    if (a[i].x !== b[i].x || a[i].y !== b[i].y || a[i].w !== b[i].w) return false;
  }
  return true;
}

// Applies a report and answers whether it changed what the page shows: the
// window tops, the pet, or furniture waiting for the first report. The
// scanner sends the same report again and again while no window moves.
function applyWindowPlatforms(rows) {
  const now = performance.now();
  const before = runtimePlats.find((p) => holdsPetAt(p, petX, petY));
  const old = runtimePlats;
  const first = !windowPlatsSeen || pendingProps.length > 0;
  const pet = [petX, petY, flying];
  runtimePlats = rows.filter((r) => r[1] > WINDOW_TOP_MIN).map(([x, y, w]) => ({ x, y, w }));
  rebuildPlatforms();
  placePendingProps();
  if (!petInBox(now) && !held && !flying && !climbing && !sigLifting()) {
    const sup = plats.find((p) => holdsPetAt(p, petX, petY));
    const risen = !sup && before ? risenSupport(before) : null;
    if (sup) {
      petY = sup.y;
    } else if (risen) {
      petX += risen.x - before.x;
      petY = risen.y;
    } else {
      flying = true;
      petVY = 0;
      if (!petHome) {
        startleFall = true;
        shockUntil = now + 1400;
        bangs.push({ x: petX, y: petY - blobSize().h - 14, life: 1, t: '!' });
        sfx.shock();
      }
    }
  }
  reconcileAnchoredPlatforms(now);
  return first || !samePlatformRows(old, runtimePlats) || petX !== pet[0] || petY !== pet[1] || flying !== pet[2];
}

// Re-seats furniture, the pet in the box, the egg and landed food.
function reconcileAnchoredPlatforms(platformNow = performance.now()) {
  // A piece on a window top is re-seated on every report (each report makes
  // new platform objects); only a move is a change to save.
  for (const [kind, prop] of propsInOrder()) {
    if (!prop || kind === propHeld || isPendingProp(prop)) continue;
    if (isLivePlatform(prop.plat) && Math.abs(prop.plat.y - prop.y) < 6) continue;
    const live = anchorSupport(prop.x, prop.y);
    const x = clampPropX(kind, prop.x, live);
    if (x !== prop.x || live.y !== prop.y) markDirty();
    prop.plat = live;
    prop.y = live.y;
    prop.x = x;
  }
  if (petInBox(platformNow)) {
    petX = box.x;
    petY = box.y;
    flying = false;
    petVX = 0;
    petVY = 0;
  }
  if (egg && egg.plat && !isLivePlatform(egg.plat)) {
    const live = anchorSupport(egg.x, egg.y);
    const x = clampPlatformX(egg.x, live, 40);
    if (x !== egg.x || live.y !== egg.y) markDirty();
    egg.plat = live;
    egg.y = live.y;
    egg.x = x;
  }
  for (const food of [snack, treat]) {
    if (!food) continue;
    const standing = plats.some((q) => Math.abs(q.y - food.y) < 8 && food.x > q.x - 8 && food.x < q.x + q.w + 8);
    if (!standing) food.y = platUnder(food.x, food.y).y;
  }
}
