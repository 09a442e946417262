'use strict';
// A pointer move on the window's input surface: the pointer style, the held thing
// following the pointer with a smoothed velocity, tickles of a creature the
// pointer wiggles over, and head pats, pats and ruffles of a held one.

// Smoothing of a drag velocity: 30 % of each new sample.
const smoothV = (v, d, dtMs) => 0.7 * v + 0.3 * (d / dtMs * 1000);

// Direction changes in the wiggle samples, counting only steps of more than
// 2 px.
function wiggleReversals(buf) {
  let n = 0;
  let dir = 0;
  for (let i = 1; i < buf.length; i++) {
    const d = buf[i] - buf[i - 1];
    if (Math.abs(d) <= 2) continue;
    if (dir !== 0 && Math.sign(d) !== dir) n++;
    dir = Math.sign(d);
  }
  return n;
}

// Adds x to the wiggle samples; true when they now hold a tickle (3
// reversals), counted only on a sample that moved more than 2 px.
function wiggled(mx) {
  const prevX = wiggleBuf.length ? wiggleBuf[wiggleBuf.length - 1] : null;
  wiggleBuf.push(mx);
  if (wiggleBuf.length > 20) wiggleBuf.splice(0, wiggleBuf.length - 20);
  return prevX !== null && Math.abs(mx - prevX) > 2 && wiggleReversals(wiggleBuf) >= 3;
}

function onMove(e) {
  const [mx, my] = canvasPos(e);
  const t = eventTime(e);
  const now = performance.now();
  inputEl.style.cursor = anyHold() ? 'grabbing' : hitTest(mx, my) || moraAt(mx, my) || onBall(mx, my) ? 'grab' : 'default';
  if (volDrag) {
    volDragMove(mx);
    return;
  }
  if (fabDrag) {
    fabHoldMove(mx, my);
    return;
  }
  if (ballHeld) {
    const d = Math.max(1, t - ballLT);
    ballVX = smoothV(ballVX, mx - ballLX, d);
    ballVY = smoothV(ballVY, my - ballLY, d);
    ballLX = mx;
    ballLY = my;
    ballLT = t;
    if (ball) {
      ball.x = mx - ballDX;
      ball.y = my - ballDY;
    }
    return;
  }
  if (propHeld !== null) {
    const q = propOf(propHeld);
    if (q) {
      q.x = mx;
      q.y = my + 10;
    }
    return;
  }
  const onPet = hitTest(mx, my);
  if (!held && onPet && now > tickleCd && wiggled(mx)) tickle(now);
  if (!held && !moraHeld && !onPet) {
    const p = moraAt(mx, my);
    if (p && now > (p.tickleCd || 0) && wiggled(mx)) tickleMora(p, now);
  }
  if (moraHeld) {
    moraDragMove(moraHeld, mx, my, t, now);
    return;
  }
  if (held) petDragMove(mx, my, t, now);
}

function tickle(now) {
  touch();
  tickleUntil = now + 1100;
  contentUntil = now + 2400;
  bondGain(activeSpecies().id, 2);
  tickleCd = now + 1600;
  wiggleBuf = [];
  squashV += 3;
  sfx.giggle();
  hearts.push({ x: petX + (Math.random() < 0.5 ? -30 : 30), y: petY - 70, life: 1 });
}

function tickleMora(p, now) {
  p.faceId = 'laugh';
  p.faceT = now + 1100;
  p.tickleCd = now + 1600;
  wiggleBuf = [];
  p.squashV = (p.squashV || 0) + 3;
  sfx.giggle();
  hearts.push({ x: p.x + (Math.random() < 0.5 ? -26 : 26), y: p.y - 60, life: 1 });
}

// A held companion follows the pointer; slow strokes after the first 700 ms
// are head pats, which make the others jealous.
function moraDragMove(p, mx, my, t, now) {
  const d = Math.max(1, t - moraLT);
  moraVX = smoothV(moraVX, mx - moraLX, d);
  moraVY = smoothV(moraVY, my - moraLY, d);
  p.x = mx - moraDX;
  p.y = my - moraDY;
  if (mx - moraLX > 1) p.lookDir = 1;
  else if (mx - moraLX < -1) p.lookDir = -1;
  moraLX = mx;
  moraLY = my;
  moraLT = t;
  if (t - moraDownT > 700 && Math.hypot(moraVX, moraVY) < 320 && Math.abs(mx - moraRevX) > 18) headPat(p, mx, now);
}

function headPat(p, mx, now) {
  moraRevX = mx;
  touch();
  p.faceId = Math.random() < 0.4 ? 'love' : 'happy';
  p.faceT = now + 1000;
  if (hearts.length < 8) hearts.push({ x: p.x + (Math.random() * 40 - 20), y: p.y - 70, life: 1 });
  for (const o of moras) {
    if (o === p || o.fly || o.stackOn || !(Math.random() < 0.3)) continue;
    o.walkT = p.x + (o.x < p.x ? -50 : 50);
    o.faceId = Math.random() < 0.65 ? 'pout' : 'grumpy';
    o.faceT = now + 1100;
  }
}

// The held pet: its drag velocity and stretch; after 700 ms, slow strokes
// are pats and fast ones ruffle it.
function petDragMove(mx, my, t, now) {
  const d = Math.max(1, t - lastMT);
  dragVX = smoothV(dragVX, mx - lastMX, d);
  dragVY = smoothV(dragVY, my - lastMY, d);
  lastMX = mx;
  lastMY = my;
  lastMT = t;
  const speed = Math.hypot(dragVX, dragVY);
  const pull = Math.min(0.45, speed / 1400);
  if (pull > heldStretch) {
    heldStretch = pull;
    heldStretchAng = Math.atan2(dragVY, dragVX);
  }
  if (t - heldSince <= 700) return;
  const travel = Math.abs(mx - lastRevX);
  if (speed < 320 && travel > 18) {
    lastRevX = mx;
    touch();
    petUntil = now + 900;
    contentUntil = now + 1700;
    bondGain(activeSpecies().id, 2);
    if (hearts.length < 8) hearts.push({ x: petX + (Math.random() * 40 - 20), y: petY - 80, life: 1 });
  } else if (speed > 700 && travel > 26) {
    lastRevX = mx;
    touch();
    tickleUntil = now + 550;
    squashV += 3;
    if (Math.random() < 0.4) sfx.pop();
  }
}
