'use strict';
// A press on the window's input surface, given to the first thing that takes it: the
// sound and the treat kind (right button), the bestiary card, the album, the
// away report, the settings panel, the menu circle and the open menu, an
// aimed treat, then a grab of furniture, the ball, a companion or the pet.
// Furniture takes a press only where no creature is; the ball comes before
// the creatures, the pet before a companion.

// Lift of each piece's grab point above its base, px; the grab radius is the
// piece's half-width.
const PROP_GRAB_LIFT = { bowl: 13, cushion: 14, box: 14, plant: 17, music: 12, mirror: 18, mat: 14, jar: 15 };

// Whether the pet was asleep when the press that holds it began (the press
// itself wakes it; a tap of that press then wakes it with a start).
let pressSlept = false;

// Clicks are counted here, since pointerdown's own count differs between
// engines (WebKitGTK counts, Chromium gives 0): a press within the desktop's
// double-click time and distance of the last one continues its series.
const MULTI_CLICK_MS = 400;
const MULTI_CLICK_PX = 5;
let clickT = -Infinity;
let clickX = 0;
let clickY = 0;
let clickN = 0;

function clickCount(mx, my, t) {
  const near = Math.abs(mx - clickX) <= MULTI_CLICK_PX && Math.abs(my - clickY) <= MULTI_CLICK_PX;
  clickN = near && t - clickT <= MULTI_CLICK_MS ? clickN + 1 : 1;
  clickT = t;
  clickX = mx;
  clickY = my;
  return clickN;
}

// Whether a point is on the ball: closer than its radius plus 12 px to its
// middle.
function onBall(mx, my) {
  return !!ball && Math.hypot(mx - ball.x, my - (ball.y - ball.r)) < ball.r + 12;
}

function onPress(e) {
  ac();
  lastUiTap = Date.now();
  const [mx, my] = canvasPos(e);
  const t = eventTime(e);
  if (e.button === 2) {
    rightPress(mx, my);
    return;
  }
  if (e.button !== 0) return;
  const clicks = clickCount(mx, my, t);
  if (infoPick !== null) {
    infoPick = null;
    return;
  }
  if (albumOpen) {
    albumClick(mx, my);
    return;
  }
  // The report sits on the menu circle's display; its own test is the box as drawn.
  if (awayReportPress(mx, my)) return;
  if (settingsOpen) {
    // The volume slider takes the pointer itself; its release is below.
    settingsClick(mx, my, e);
    return;
  }
  const [fx, fy] = fabPos();
  if (Math.hypot(mx - fx, my - fy) < 28) {
    // The circle's hold takes the pointer and lets it go itself.
    fabHoldStart(mx, my, e);
    return;
  }
  if (fabOpen && fabMenuPress(mx, my)) return;
  if (treatAim) {
    throwTreat(mx, my);
    return;
  }
  if (grabProp(mx, my, e) || grabBall(mx, my, t, e)) return;
  const p = moraAt(mx, my);
  const onPet = hitTest(mx, my);
  if (p && !onPet) {
    grabMora(p, mx, my, t, e);
    return;
  }
  if (onPet) grabPet(mx, my, t, e, clicks);
}

// Right button: on the menu's snack item it picks the next treat kind;
// anywhere else it stops aiming.
function rightPress(mx, my) {
  const [x, y, w, h] = fabItemRect(1);
  if (fabOpen && mx >= x && mx <= x + w && my >= y && my <= y + h) {
    treatKind = (treatKind + 1) % TREATS.length;
    markDirty();
    sfx.pop();
    return;
  }
  treatAim = false;
}

// The aimed treat flies from above the pet to the pressed point, which it
// passes after T s under 1400 px/s^2. A point above the launch is reached
// only after the arc's top (T past sqrt(h / 700), with a margin), so the
// treat is falling there and can land on a ledge at that point.
function throwTreat(mx, my) {
  treatAim = false;
  touch();
  const launchY = petY - 40;
  const dx = mx - petX;
  const h = launchY - my;
  const T = Math.max(0.25, Math.abs(dx) / 480, h > 0 ? 1.3 * Math.sqrt(h / 700) : 0);
  treatFly = { x: petX, y: launchY, vx: dx / T, vy: (my - launchY) / T - 700 * T, kind: treatKind };
  sfx.boing();
}

// Furniture is grabbed only where no creature is.
function grabProp(mx, my, e) {
  if (propHeld !== null || moraAt(mx, my) || hitTest(mx, my)) return false;
  for (const [kind, q] of propsInOrder()) {
    if (!q || Math.hypot(mx - q.x, my - (q.y - PROP_GRAB_LIFT[kind])) >= PROP_HW[kind]) continue;
    propHeld = kind;
    propGrabX = mx;
    propGrabY = my;
    propOriginX = q.x;
    propOriginY = q.y;
    touch();
    holdStart(e);
    return true;
  }
  return false;
}

function grabBall(mx, my, t, e) {
  if (!onBall(mx, my)) return false;
  ballHeld = true;
  touch();
  ballDX = mx - ball.x;
  ballDY = my - ball.y;
  ballLX = mx;
  ballLY = my;
  ballLT = t;
  ballVX = ballVY = 0;
  ball.vx = ball.vy = 0;
  holdStart(e);
  return true;
}

// A grabbed companion drops everything it was doing, and every companion
// riding, following or tagging it lets go.
function grabMora(p, mx, my, t, e) {
  const now = performance.now();
  moraHeld = p;
  touch();
  p.walkT = null;
  p.fly = false;
  p.vx = p.vy = 0;
  p.stackOn = null;
  p.tag = null;
  p.accAct = null;
  p.restUntil = 0;
  p.hideUntil = 0;
  if (p.chatMate) {
    p.chatMate.chatMate = null;
    p.chatMate.chatUntil = 0;
  }
  p.chatMate = null;
  p.chatUntil = 0;
  p.follow = null;
  p.propGoal = null;
  p.settleUntil = 0;
  p.sitMate = null;
  // A companion stacked on it drops: its mount is lifted away from under it.
  cutMoraTies(p, false, now);
  moraDX = mx - p.x;
  moraDY = my - p.y;
  moraDownX = moraLX = mx;
  moraDownY = moraLY = my;
  moraDownT = moraLT = t;
  moraVX = moraVY = 0;
  moraRevX = mx;
  holdStart(e);
}

// A grabbed pet stops whatever it was doing and wakes; the second press of
// a multi-click spins it or bounces it.
function grabPet(mx, my, t, e, clicks) {
  const now = performance.now();
  held = true;
  touch();
  flying = false;
  if (webbing) webHeld = true;
  climbing = false;
  climbPhase = 0;
  snack = null;
  sigT0 = 0;
  sigId = null;
  danceT0 = 0;
  cushionNap = cushionNapW = 0;
  boxHide = 0;
  pressSlept = state === 'sleeping';
  awakeAt = Date.now();
  state = 'idle';
  huntT0 = 0;
  huntPounce = false;
  walkTarget = null;
  petVX = petVY = 0;
  grabDX = mx - petX;
  grabDY = my - petY;
  downX = lastMX = mx;
  downY = lastMY = my;
  downT = lastMT = t;
  heldSince = t;
  lastRevX = mx;
  dragVX = dragVY = 0;
  holdStart(e);
  if (clicks >= 2) {
    if (activeSpecies().r >= 2 && !reduceMotion) spinT0 = now;
    else squashV += 6;
    contentUntil = now + 1400;
    popText('♪', petX, petY - blobSize().h - 14, 0.9);
    sfx.boing();
    ignoreT = 0;
  }
}
