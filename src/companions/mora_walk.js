'use strict';
// A standing companion and the pointer and its feet: boops and scritches
// without a grab, walking off the end of its deck, walking by its species'
// gait (hop, blink, scurry or a waddle), glancing at the pointer and the
// curious head tilt.

// Distance from the pointer to the middle of the body (Infinity when no
// pointer is known).
const pointerGap = (p, up) => (curX > -9000 ? Math.hypot(curX - p.x, curY - (p.y - up)) : Infinity);

// Pressing into it with a slowly moving pointer makes it squirm free; quick
// strokes back and forth over it are a scritch.
function moraPointerPlay(p, now, dt) {
  const d = pointerGap(p, 18);
  if (d < 52 && curV > 30 && curV < 400) {
    p.boopT = (p.boopT || 0) + dt;
    p.squashV += Math.sin(now / 60) * 0.05;
    if (p.boopT > 1 / moraPsy(p, 'startle')) {
      p.boopT = 0;
      p.fly = true;
      p.vy = -150;
      p.vx = 120 * sideOf(p.x, curX);
      moraFace(p, 'pout', 1100, now);
      p.walkT = null;
      sfx.pop();
    }
  } else {
    p.boopT = Math.max(0, (p.boopT || 0) - 2 * dt);
  }
  if (d < 60 && curV > 150 && curV < 1400 && now > (p.rubCd || 0)) {
    const dir = Math.sign(curVX);
    if (dir !== 0 && dir !== (p.rubDir || 0)) {
      p.rubCount = (p.rubCount || 0) + 1;
      p.rubDir = dir;
    }
    if (p.rubCount >= 3) {
      p.rubCount = 0;
      p.rubCd = now + 3500;
      bondGain(SPECIES[p.sp].id, 2);
      moraFace(p, Math.random() < 0.4 ? 'love' : 'happy', 1800, now);
      p.squashV += 4;
      hearts.push({ x: p.x + 8, y: p.y - 56, life: 1 });
      if (Math.random() < 0.5) sfx.heart();
    }
  } else {
    p.rubCount = Math.max(0, (p.rubCount || 0) - 2 * dt);
    if (p.rubCount === 0) p.rubDir = 0;
  }
}

// Past the ends of its bounds it falls, and the deck it left does not catch
// it again (landing reaches 14 px past a deck's ends, further than the 6 px
// that make it fall). True when it fell.
function moraOffEdge(p) {
  const [lo, hi] = moraBounds(p);
  if (p.x >= lo - 6 && p.x <= hi + 6) return false;
  p.fly = true;
  p.vy = 80;
  p.walkT = null;
  p.leftDeck = p.plat;
  return true;
}

// The gaits: one step toward the walk target (dx away).
function moraGait(p, i, dx, now, dt) {
  const mv = SPECIES[p.sp].mv || 'walk';
  const s = Math.sign(dx);
  if (mv === 'hop') {
    if (!p.hopWind) {
      p.hopWind = now + 110;
      p.squashV += 4;
    } else if (now >= p.hopWind) {
      // The leap keeps its walk target and errand: it lands on the way.
      p.hopWind = 0;
      moraHop(p, -210 * moraHopF(p), s * Math.min(210, Math.abs(dx) * 2.8), now);
      p.leap = true;
    }
  } else if (mv === 'blink') {
    if (now >= (p.blinkT || 0)) {
      p.blinkT = now + 430;
      for (let k = 0; k < 4; k++) moraFx(p.x + uPm(10), p.y - uRange(0, 28), 0, -14, 0.45, '#9aadff');
      p.x += s * Math.min(30, Math.abs(dx));
      p.squashV += 1.2;
    }
  } else if (mv === 'scurry') {
    if ((now + 211 * i) % 700 < 260) p.x += s * 150 * moraPsy(p, 'spd') * dt;
  } else {
    p.walkV = Math.min(52 * moraPsy(p, 'spd'), (p.walkV || 0) + 300 * dt);
    p.x += s * p.walkV * dt;
    const before = Math.floor((p.gait || 0) / Math.PI);
    p.gait = (p.gait || 0) + p.walkV * dt * 0.14;
    if (Math.floor(p.gait / Math.PI) !== before) p.squashV += 0.32;
  }
}

// One frame of a walk; within reach it ends and any errand arrives. A walk
// that leaves the deck for a treat below is not held to the deck's bounds.
function moraWalk(p, i, now, dt) {
  moraTreatJoin(p, now);
  moraLure(p, now, dt);
  if (!(p.propGoal && p.propGoal.leave)) p.walkT = moraClampWalk(p, p.walkT);
  const dx = p.walkT - p.x;
  if (Math.abs(dx) < MORA_ARRIVE) {
    p.walkT = null;
    p.walkV = 0;
    p.squashV += 2.5;
    moraArrive(p, now);
    return;
  }
  moraLook(p, Math.sign(dx), 250, now);
  moraGait(p, i, dx, now, dt);
}

// Now and then it glances at a pointer close by.
function moraGlance(p, now, dt) {
  if (p.walkT !== null || curX <= -9000) return;
  if (Math.abs(curX - p.x) < 230 && Math.abs(curY - p.y) < 170 && Math.random() < 1.5 * dt) {
    moraLookAt(p, curX, 500, now);
  }
}

// A pointer resting near its head for a moment: it tilts toward it.
function moraHeadTilt(p, now, dt) {
  if (curX <= -9000 || p.fly || moraNapping(p, now) || now <= (p.hovCd || 0)) return;
  if (pointerGap(p, 40) >= 90) {
    p.hovT = 0;
    return;
  }
  p.hovT = (p.hovT || 0) + dt;
  if (p.hovT <= 0.45) return;
  p.hovCd = now + 8000;
  p.hovT = 0;
  moraLookAt(p, curX, 1100, now);
  p.squashV += 1.5;
  if (Math.random() < 0.3) moraFace(p, 'happy', 900, now);
}
