'use strict';
// The frame loop: the frame wrapper with its error trap, the deep-idle
// throttle, the time step and pass order, the 20 s heartbeat with its
// repairs, and the watchdog that drives frames when animation frames stop.

let prev = performance.now();
let crashSeen = Object.create(null);
let lastBeat = 0;
let idleSkip = 0;
// Id of the pending animation-frame request (0: none). Only one may be
// pending, so frames run by the watchdog never leave extra requests behind.
let frameReq = 0;
// Id of the pending deep-idle timer (0: none). In deep idle no animation
// frame is asked for: this timer runs the frame that stands for the next
// four display frames, whose body the throttle would run.
let idleTimer = 0;
// Key of the quiet picture the canvas was last drawn with (null: the last
// frame drew something else, or nothing is known about it).
let quietDrawn = null;
// Whether a frame was asked for by requestFrame since a body last drew.
let drawAsked = false;
// Whether the pending deep-idle timer runs a wake's frame.
let idleWake = false;
// Page clock of the last frame body that ran.
let lastBodyAt = -Infinity;
// The display's frame interval, ms: the shortest of the last gaps between
// animation frames that followed each other (a late frame only makes a gap
// longer).
let frameMs = 1000 / 60;
let lastFrameStamp = -Infinity;
const frameGaps = [];

const BEAT_MS = 20000;
const DT_MAX = 0.05;
const WATCHDOG_MS = 250;
const WATCHDOG_LATE_MS = 400;
const DEEP_IDLE_EVERY = 4;
// A pointer this close to a rectangle the window takes clicks in may change
// what the HUD shows; farther off, deep idle reads it at its own pace.
const CURSOR_WAKE_PX = 32;

// Asks for the next animation frame; the next body that runs draws, quiet
// picture or not (the islands ask for frames to be drawn).
function requestFrame() {
  drawAsked = true;
  askFrame();
}

// The loop's own request for the next animation frame. With islands on the
// window's own view shows nothing and the presenter puts each frame's
// pixels itself, so the display's refresh paces nothing: the next frame
// comes from a timer one display frame after the last, which spares the
// engine's display refresh and its messages every frame. A hidden page (the
// window unmapped while no compositing manager runs) asks the display, which
// holds its frames back, and the watchdog's slow frames carry on.
function askFrame() {
  if (frameReq) return;
  if (islandsOn && !document.hidden) {
    const wait = Math.max(0, lastFrameStamp + frameMs - performance.now());
    frameReq = setTimeout(onTimerFrame, wait);
    return;
  }
  frameReq = requestAnimationFrame(onAnimationFrame);
}

// A frame from the timer: the display's interval stays what animation
// frames measured (a timer's gaps only ever come out longer).
function onTimerFrame() {
  frameReq = 0;
  const now = performance.now();
  lastFrameStamp = now;
  frame(now);
}

function onAnimationFrame(now) {
  frameReq = 0;
  const gap = now - lastFrameStamp;
  lastFrameStamp = now;
  if (gap >= 4 && gap <= 50) {
    frameGaps.push(gap);
    if (frameGaps.length > 8) frameGaps.shift();
    frameMs = Math.min(...frameGaps);
  }
  frame(now);
}

// The next deep-idle frame comes four display frames from now.
function armIdleTimer() {
  clearTimeout(idleTimer);
  idleWake = false;
  idleTimer = setTimeout(idleFrame, DEEP_IDLE_EVERY * frameMs);
}

function idleFrame() {
  idleTimer = 0;
  idleWake = false;
  // This frame stands for four display frames: the throttle runs its body.
  idleSkip = DEEP_IDLE_EVERY - 1;
  frame(performance.now());
}

// Whether deep idle holds; a test that fails counts as no.
function idleNow() {
  try {
    return deepIdle();
  } catch (_) {
    return false;
  }
}

// How the next frame comes: 'idle' in deep idle (the idle timer, one body
// per four display frames); 'timer' while the pet is parked with only the
// daily egg out (a body every display frame, from a timer: animation frames
// would keep the display refresh and the host's IPC running between the
// few frames that draw); 'raf' otherwise (animation frames).
function pacing() {
  if (idleNow()) return 'idle';
  try {
    return egg && quietScene(performance.now()) ? 'timer' : 'raf';
  } catch (_) {
    return 'raf';
  }
}

// The next frame of the 'timer' pacing comes one display frame from now.
function armFrameTimer() {
  clearTimeout(idleTimer);
  idleWake = false;
  idleTimer = setTimeout(timerFrame, frameMs);
}

function timerFrame() {
  idleTimer = 0;
  frame(performance.now());
}

// Something changed outside a frame (an event, a timer, a reply, a panel
// opening): the next frame comes at once and runs the body, in deep idle
// too. In deep idle that frame is run by a timer rather than asked of the
// display: an animation frame keeps the engine's display refresh running
// for a while after it, which costs more than the frame itself. A frame
// whose body ends deep idle asks for animation frames from then on. Wakes
// that come faster than the display's frames share one frame.
function wakeFrames() {
  idleSkip = DEEP_IDLE_EVERY - 1;
  const mode = pacing();
  if (mode === 'raf') {
    askFrame();
    return;
  }
  // Frames come every display frame already.
  if (mode === 'timer') {
    if (!idleTimer) armFrameTimer();
    return;
  }
  if (idleWake) return;
  clearTimeout(idleTimer);
  idleWake = true;
  idleTimer = setTimeout(idleFrame, Math.max(0, lastBodyAt + frameMs - performance.now()));
}

// Whether a pointer report needs a frame: near where the window takes
// clicks, the HUD answers the pointer.
const cursorWakes = () => nearClickable(curX, curY, CURSOR_WAKE_PX);

// What can end deep idle from outside a frame wakes the loop without each
// caller remembering to: a push into an effect list or the companions,
// input on the page and a resize (which blanks the canvas); a panel shown,
// hidden or moved wakes it itself (panelsChanged). Host events wake it
// through their listeners (listenQuiet).
function installFrameWakes() {
  for (const list of [crumbs, zzzs, bangs, hearts, fx, ripples, gravRings, moras]) {
    Object.defineProperty(list, 'push', {
      configurable: true, writable: true,
      value(...items) {
        wakeFrames();
        return Array.prototype.push.apply(this, items);
      },
    });
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'wheel', 'keydown', 'keyup', 'resize']) {
    window.addEventListener(type, wakeFrames, { capture: true, passive: true });
  }
  // A resize blanks the canvas: the next frame draws.
  window.addEventListener('resize', () => { quietDrawn = null; }, { capture: true, passive: true });
}

function frame(now) {
  // Asked for first, so an error can never stop the loop: the next animation
  // frame, or the timer that stands for it.
  const mode = pacing();
  if (mode === 'raf') askFrame();
  else if (idleTimer) {
    // already on its way
  } else if (mode === 'idle') armIdleTimer();
  else armFrameTimer();
  try {
    frameBody(now);
  } catch (e) {
    const key = String((e && e.message) || e).slice(0, 100);
    if (!crashSeen[key]) {
      crashSeen[key] = 1;
      logCrash('FRAME ' + String((e && e.stack) || e).slice(0, 2400));
    }
  }
  // What the body drew reaches the window (also what an interrupted body drew).
  presentFrame();
  if (now - lastBeat > BEAT_MS) {
    lastBeat = now;
    logCrash('tick');
    heartbeatRepairs(now);
  }
  // Deep idle ended in this frame (a push, the pet coming out): the next
  // animation frame comes at once. A body run in deep idle: the next one
  // comes four display frames later; parked with the egg out, one display
  // frame later.
  const next = pacing();
  if (next === 'raf') {
    clearTimeout(idleTimer);
    idleTimer = 0;
    idleWake = false;
    askFrame();
  } else if (next === 'timer') {
    armFrameTimer();
  } else if (idleSkip === 0) {
    armIdleTimer();
  }
}

// Nothing out, moving or open: the body then runs one frame in four.
function deepIdle() {
  return petHome && moras.length === 0 && !ball && !snack && !treat && !treatFly &&
    hearts.length === 0 && fx.length === 0 && bangs.length === 0 && zzzs.length === 0 &&
    crumbs.length === 0 && ripples.length === 0 && gravRings.length === 0 && !egg && sigT0 === 0 &&
    !settingsOpen && !ranchOpen && !albumOpen && !cardTarget && !nurseryOpen && !awayReport && !treatAim;
}

// The picture while the pet is parked and nothing but the menu circle with
// its badge (and the daily egg) is on the desktop: its key, or null when
// something else may be drawn. Drawing on a canvas, even one that shows
// the same picture again, has the engine schedule a rendering update, and
// those keep its display refresh and the host's IPC busy: a body whose
// quiet picture is the one already drawn draws nothing.
function quietPictureKey(now) {
  if (!quietScene(now)) return null;
  const hud = fabBadgeKey(now);
  return egg ? hud + '|' + eggPictureKey(now) : hud;
}

// Whether only the menu circle with its badge, and the egg, may be drawn.
function quietScene(now) {
  if (!petHome || moras.length || ball || snack || treat || treatFly || sigT0 !== 0 || photoHide) return false;
  if (hearts.length || fx.length || bangs.length || zzzs.length || crumbs.length || ripples.length ||
    gravRings.length) return false;
  if (settingsOpen || ranchOpen || albumOpen || cardTarget || nurseryOpen || awayReport || treatAim ||
    infoPick !== null) return false;
  if (fabOpen || fabDrag || now < blanketUntil || (hintText && now < hintUntil)) return false;
  if (!seen && Date.now() - bootT < FIRST_RUN_MS) return false;
  for (const [, prop] of propsInOrder()) if (prop) return false;
  return true;
}

function frameBody(now) {
  if (deepIdle()) {
    idleSkip = (idleSkip + 1) % 4;
    if (idleSkip !== 0) {
      prev = now;
      return;
    }
  } else {
    idleSkip = 0;
  }
  // A watchdog frame can run ahead of the next animation-frame time stamp;
  // time never runs backwards.
  const dt = Math.max(0, Math.min(DT_MAX, (now - prev) / 1000));
  prev = now;
  lastBodyAt = now;
  // Update passes: the pet (springs, support, window riding, life layer,
  // behaviour), the daily egg, hints, accessory routines, bowl steam, trait
  // particles and quirks, idle fidgets, pomodoro, the pet's motion, thrown
  // treats and the ball, treat seeking, signature acts.
  petUpdate(now, dt);
  eggStep(now, dt);
  hintStep(now, dt);
  accActStep(now, dt);
  bowlSteam(now, dt);
  petTraitFx(now, dt);
  petQuirkStep(now, dt);
  fidgetStep(now, dt);
  pomoStep(now, dt);
  petMotion(now, dt);
  toyStep(now, dt);
  treatSeek(now, dt);
  sigStep(now, dt);
  petTransform(now, dt, stretch);

  let quiet = null;
  try {
    quiet = quietPictureKey(now);
  } catch (_) {
    // unknown: the frame draws
  }
  if (!drawAsked && quiet !== null && quiet === quietDrawn) return;
  drawAsked = false;
  quietDrawn = null;

  // Drawing, back to front. Reset the transform first, so a stray
  // translation never accumulates, and clear what the last frame drew (the
  // rest of the canvas is transparent already), so the picture is the one a
  // full clear would give; the frame reaches the window only if it changed.
  // Each layer is a chunk of its own (present.js): one that draws as it did
  // is not shown again when another changes.
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.globalAlpha = 1;
  clearDrawn();
  // The pet's shadow, halo and snack are drawn before the crumbs; the shadow
  // stays on the support while the pet flies or hangs.
  drawPetShadow(now, sup.y);
  drawSnack(now);
  drawCrumbs(dt);
  // Furniture and egg, then each companion updated and drawn, behind the pet.
  presentChunk('props');
  drawProps(now, dt);
  drawEgg(now);
  presentChunk('moras');
  moraPass(now, dt);
  presentChunk('pet');
  drawSilkLine(now);
  drawPet(now, angle);
  presentChunk('effects');
  drawCardMarker(now);
  drawPomoRing(now);
  drawEffects(now, dt);
  drawBlanket(now);
  // Treats and the ball, under the buff icons.
  drawToys(now);
  drawBuffIcons(now);
  // The HUD (unless a photo is being taken), then the panels, then the
  // settings, a modal over every panel.
  presentChunk('hud');
  if (!photoHide) drawHud(now);
  else notePhotoFrame();
  drawPanels(now);
  presentChunk('settings');
  if (settingsOpen && !photoHide) drawSettings();
  quietDrawn = quiet;
}

const isOffscreen = (x, y) => x < -140 || x > winW + 140 || y < -300 || y > winH + 240;

// Turns states that would freeze or hide a creature into ordinary ones,
// each reported with its tag.
function heartbeatRepairs(now) {
  if (![petX, petY, squash, squashV].every(Number.isFinite)) {
    logCrash('NAN-GUARD petX=' + petX + ' petY=' + petY + ' sq=' + squash + ' sqV=' + squashV);
    petX = winW / 2;
    petY = floorAt(petX);
    petVX = petVY = 0;
    squash = squashV = 0;
  }
  if (!petHome && Number.isFinite(petX) && isOffscreen(petX, petY)) {
    logCrash('OFFSCREEN petX=' + petX + ' petY=' + petY);
    petX = clampTo(petX, 80, winW - 80);
    petY = Math.min(Math.max(petY, 120), floorAt(petX));
    petVX = petVY = 0;
    flying = true;
    accAct = null;
    propSpin = 0;
  }
  if (accAct && now - accAct.t0 > 12000) {
    logCrash('ACT-WEDGED id=' + accAct.id);
    accAct = null;
    propSpin = 0;
  }
  if (!accAct && propSpin !== 0) propSpin = 0;
  if (sigT0 && now - sigT0 > 20000) {
    sigT0 = 0;
    sigInit = 0;
    logCrash('SIG-WEDGED id=' + sigId);
  }
  const holding = held || webHeld || moraHeld || ballHeld || propHeld || fabDrag || volDrag;
  if (holding && grabT0 && now - grabT0 > 20000) {
    logCrash('GRAB-STUCK held=' + held + ' mora=' + !!moraHeld + ' ball=' + ballHeld + ' prop=' + propHeld +
      ' fab=' + !!fabDrag + ' vol=' + !!volDrag);
    if (fabDrag && fabDrag.moved) {
      fabX = fabDrag.startX;
      fabY = fabDrag.startY;
    }
    restoreHeldPropOrigin();
    cancelPetDrag();
    cancelMoraDrag();
    ballHeld = false;
    propHeld = null;
    fabDrag = null;
    volDrag = null;
    inputEl.style.cursor = 'default';
    sendClickable();
    invokeQuiet('set_dragging', { on: false });
  }
  if (spinT0 && now - spinT0 > 4000) spinT0 = 0;
  for (const p of moras) {
    if (![p.x, p.y, p.squash].every(Number.isFinite)) {
      logCrash('NAN-MORA sp=' + p.sp + ' x=' + p.x + ' y=' + p.y + ' sq=' + p.squash);
      p.x = winW / 2;
      p.y = floorAt(p.x);
      p.vx = p.vy = 0;
      p.squash = p.squashV = 0;
    } else if (isOffscreen(p.x, p.y)) {
      logCrash('MORA-OFFSCREEN sp=' + p.sp + ' x=' + p.x + ' y=' + p.y);
      p.x = clampTo(p.x, 80, winW - 80);
      p.y = floorAt(p.x);
      p.vx = p.vy = 0;
      p.fly = true;
      p.accAct = null;
    }
    if (p.accAct && now - p.accAct.t0 > 8000) p.accAct = null;
  }
  reconcileAnchoredPlatforms(now);
  if (ball && !(Number.isFinite(ball.x) && Number.isFinite(ball.y))) {
    logCrash('NAN-BALL x=' + ball.x + ' y=' + ball.y);
    ball.x = winW / 2;
    ball.y = 60;
    ball.vx = ball.vy = 0;
  }
  dropOldest(fx, 420);
  dropOldest(bangs, 90);
  dropOldest(hearts, 50);
  dropOldest(ripples, 70);
}

// Runs a frame when animation frames have stopped arriving (a transparent
// always-on-top window can be treated as hidden).
function frameWatchdog() {
  const now = performance.now();
  if (now - prev > WATCHDOG_LATE_MS) frame(now);
}
