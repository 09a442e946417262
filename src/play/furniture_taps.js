'use strict';
// A tap on a piece of furniture: refill, rattle or startle, water, wind,
// polish, stomp, restock (maybe spilling a cookie) or fluff. Every tap ends
// with a pop and a change to save.

// Companions within `reach` px sideways and 40 px in height of (x, y) that
// stand free (grounded, not held, resting or hidden) hop to the music.
function musicHop(x, y, reach, vy0, vy1, vx, faceMs, now) {
  for (const p of moras) {
    if (p.fly || p === moraHeld || now < (p.restUntil || 0) || now < (p.hideUntil || 0)) continue;
    if (Math.abs(p.x - x) > reach || Math.abs(p.y - y) > 40) continue;
    p.fly = true;
    p.vy = vy0 + (vy1 - vy0) * Math.random();
    p.vx = (2 * Math.random() - 1) * vx;
    p.hopT = now;
    p.faceId = 'happy';
    p.faceT = now + faceMs;
  }
}

// The jar's spill: a cookie lands beside it (at most one landed treat, and
// one spill per 15 s), kept on the jar's platform.
function jarSpill(q, now) {
  if (treat || !(now >= (q.spillCd || 0))) return false;
  q.spillCd = now + 15000;
  const x = q.plat ? clampPlatformX(q.x + 30 * eitherSide(), q.plat, 8) : q.x + 30 * eitherSide();
  landTreat(x, q.y, 0, now);
  return true;
}

const TAPS = {
  bowl(q, now) {
    q.fill = 3;
    q.steamUntil = now + 15000;
    scatterFx(8, q.x, 8, q.y - 14, q.y - 22, 15, -20, -50, 0.6, '#eec23f');
    popText('♪', q.x, q.y - 30, 0.9);
  },
  box(q, now) {
    if (now < boxHide && Math.abs(petX - q.x) <= 40) {
      boxHide = 0;
      flying = true;
      petVY = -240;
      petVX = 45 * eitherSide();
      shockUntil = now + 900;
      popText('!', q.x, q.y - 44, 1.1);
      sfx.drop();
      return;
    }
    scatterFx(6, q.x, 15, q.y - 10, q.y - 18, 25, -18, -40, 0.5, '#d8c49a');
    popText('?', q.x, q.y - 34, 0.9);
  },
  plant(q) {
    q.steamUntil = Date.now() + 4000;
    scatterFx(8, q.x, 10, q.y - 26, q.y - 36, 12, 26, 46, 0.6, '#8ad4f0');
  },
  music(q, now) {
    q.spinUntil = Date.now() + 2800;
    for (let i = 0; i < 4; i++) popText('♪', q.x - 12 + 10 * i, q.y - 30 - 7 * i, 1 + 0.15 * i);
    musicHop(q.x, q.y, 300, -160, -220, 35, 900, now);
  },
  mirror(q) {
    scatterFx(10, q.x, 10, q.y - 40, q.y - 10, 13, -14, -34, 0.6, '#ffffff');
    popText('✦', q.x, q.y - 44, 0.9);
  },
  mat(q, now) {
    matPoof = now + 800;
    for (let i = 0; i < 7; i++) {
      fx.push({ x: q.x + (i - 3) * 8, y: q.y - 5, vx: (i - 3) * 15, vy: -24 - 18 * Math.random(), life: 0.5, c: '#a8e8c0' });
    }
  },
  jar(q, now) {
    q.fill = 3;
    q.raidUntil = Date.now() + 1200;
    scatterFx(8, q.x, 9, q.y - 20, q.y - 30, 30, -24, -54, 0.5, '#d9a05b');
    if (jarSpill(q, now)) popText('!', q.x, q.y - 42, 1.1);
    else popText('♪', q.x, q.y - 42, 0.9);
  },
};

// The cushion's tap, and that of any kind without its own.
function fluffTap(q, now) {
  cushionPoof = now + 700;
  for (let i = 0; i < 7; i++) {
    fx.push({ x: q.x + (i - 3) * 7, y: q.y - 6, vx: (i - 3) * 16, vy: -26 - 20 * Math.random(), life: 0.5, c: '#f0d0e0' });
  }
}

// The tap action on piece q of `kind` (a press released where it began).
function propTap(kind, q, now = performance.now()) {
  if (!q) return;
  const tap = hasOwn(TAPS, kind) ? TAPS[kind] : fluffTap;
  tap(q, now);
  sfx.pop();
  markDirty();
  wakeFrames();
}
