'use strict';
// The release and the cancel of a hold on the window's input surface. The first hold
// that is set decides: the volume slider, the menu circle, furniture (a
// tap, the HOME slot or settling on a platform), the ball, a companion (the
// HOME slot, a poke, a throw or a drop) and the pet (input_pet_release.js).
// Every ending sends set_dragging off.

function onRelease(e) {
  const [mx, my] = canvasPos(e);
  const t = eventTime(e);
  if (volDrag) {
    volDrag = null;
    markDirty();
    holdEnd();
    return;
  }
  if (fabDrag) {
    // The menu hold reports its new click regions before the window stops
    // taking the mouse, so a quick second click does not fall through.
    fabHoldRelease();
    return;
  }
  if (propHeld !== null) {
    releaseProp(mx, my);
    return;
  }
  if (ballHeld) {
    releaseBall(mx, my, t);
    return;
  }
  if (moraHeld) {
    releaseMora(mx, my, t);
    return;
  }
  if (held) releasePet(mx, my, t);
}

function releaseProp(mx, my) {
  const kind = propHeld;
  const tap = Math.hypot(mx - propGrabX, my - propGrabY) <= 10;
  if (tap) restoreHeldPropOrigin();
  propHeld = null;
  holdEnd();
  if (inHomeSlot(mx, my)) {
    putAway(kind, mx, my);
    return;
  }
  const q = propOf(kind);
  if (!q) return;
  if (tap) propTap(kind, q);
  else settleProp(kind, q, mx, my);
}

// Where a dropped piece goes: the nearest platform at most 40 px above the
// pointer whose span (10 px wider) holds it, else the one nearest by height
// plus the distance outside its span.
function dropPlatform(mx, my) {
  let best = null;
  let bestD = Infinity;
  for (const q of plats) {
    const dy = q.y - my;
    if (mx < q.x - 10 || mx > q.x + q.w + 10 || !(dy > -40)) continue;
    if (Math.abs(dy) < bestD) {
      best = q;
      bestD = Math.abs(dy);
    }
  }
  if (best) return best;
  for (const q of plats) {
    const d = Math.abs(q.y - my) + spanDistance(mx, q.x, q.x + q.w);
    if (d < bestD) {
      best = q;
      bestD = d;
    }
  }
  return best || monitorPlatformAt(mx, my);
}

function settleProp(kind, q, mx, my) {
  const plat = dropPlatform(mx, my);
  q.plat = plat;
  q.y = plat.y;
  q.x = clampPropX(kind, mx, plat);
  for (let i = 0; i < 5; i++) {
    fx.push({ x: q.x + Math.random() * 20 - 10, y: q.y - Math.random() * 8, vx: Math.random() * 50 - 25,
      vy: -Math.random() * 40, life: 0.4, c: '#c8b8a0' });
  }
  sfx.pop();
  markDirty();
}

function releaseBall(mx, my, t) {
  ballHeld = false;
  holdEnd();
  // A drag held still sends no moves: its last velocity is stale by now.
  const vx = freshV(ballVX, ballLT, t);
  const vy = freshV(ballVY, ballLT, t);
  const speed = Math.hypot(vx, vy);
  if (inHomeSlot(mx, my) && speed < 250) {
    putAway('ball', mx, my);
    return;
  }
  if (!ball) return;
  if (speed > 350) {
    ball.vx = 0.75 * vx;
    ball.vy = Math.min(0.75 * vy, 0) - 80;
  } else {
    ball.vx = 0.4 * vx;
    ball.vy = 0.4 * vy;
  }
  sfx.boing();
}

function releaseMora(mx, my, t) {
  const p = moraHeld;
  const now = performance.now();
  moraHeld = null;
  holdEnd();
  const vx = freshV(moraVX, moraLT, t);
  const vy = freshV(moraVY, moraLT, t);
  const speed = Math.hypot(vx, vy);
  if (inHomeSlot(mx, my) && speed < 250) {
    sendMoraHome(p);
    return;
  }
  if (Math.hypot(mx - moraDownX, my - moraDownY) < 6 && t - moraDownT < 300) {
    p.squashV = (p.squashV || 0) + 7;
    const u = Math.random();
    p.faceId = u < 0.3 ? 'love' : u < 0.5 ? 'wink' : 'happy';
    p.faceT = now + 1000;
    hearts.push({ x: p.x + (Math.random() * 30 - 15), y: p.y - 60, life: 1 });
    sfx.heart();
    return;
  }
  p.fly = true;
  if (speed > 400) {
    p.vx = 0.6 * vx;
    p.vy = Math.min(0.6 * vy, 0) - 120;
  } else {
    p.vx = p.vy = 0;
    p.squashV = (p.squashV || 0) + 4;
  }
}

// The platform took the pointer away: every hold ends where it is (furniture
// goes back to where its drag began, creatures fall from rest).
function onCancel() {
  if (fabDrag) {
    fabHoldCancel();
  }
  if (volDrag) {
    volDrag = null;
    invokeQuiet('set_dragging', { on: false });
  }
  if (propHeld !== null) {
    restoreHeldPropOrigin();
    propHeld = null;
    invokeQuiet('set_dragging', { on: false });
  }
  if (ballHeld) {
    ballHeld = false;
    invokeQuiet('set_dragging', { on: false });
  }
  if (cancelMoraDrag()) invokeQuiet('set_dragging', { on: false });
  if (cancelPetDrag()) invokeQuiet('set_dragging', { on: false });
  inputEl.style.cursor = 'default';
}
