'use strict';
// The 20 s heartbeat: a "tick" line in the crash log, so the log shows the
// page alive, and the repairs of states that would freeze or hide a
// creature, each reported with its tag.

let lastBeat = 0;
const BEAT_MS = 20000;

// Runs on every frame, skipped deep-idle frames too.
function heartbeat(now) {
  if (now - lastBeat <= BEAT_MS) return;
  lastBeat = now;
  logCrash('tick');
  heartbeatRepairs(now);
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
  if (anyHold() && grabT0 && now - grabT0 > 20000) {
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
