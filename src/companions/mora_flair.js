'use strict';
// A companion's mini flourish: a one-second miniature of its species'
// signature act, a particle pattern in the act's colours that closes with
// the act's glyph.

const FLAIR_MS = 900;

// A flourish stops when its companion rides, is held, hangs on its silk
// line or naps.
function moraFlairCancel(p, now) {
  if (p.sigT && (p.stackOn || p === moraHeld || moraOnLine(p, now) || moraNapping(p, now))) p.sigT = 0;
}

function flairParticles(p, f, e, now, dt) {
  const col = f.c[Math.floor(Math.random() * f.c.length)];
  const { x, y } = p;
  const look = p.lookDir || 1;
  switch (f.pat) {
    case 'rain':
      if (Math.random() < 26 * dt) moraFx(x + uPm(22), y - uRange(74, 92), 0, uRange(80, 130), 0.7, col);
      break;
    case 'rise':
      if (Math.random() < 22 * dt) moraFx(x + uPm(10), y - 6, uPm(8), -uRange(60, 110), 0.7, col);
      break;
    case 'drift':
      if (Math.random() < 9 * dt) moraFx(x + uPm(22), y - uRange(18, 42), uPm(5), -13, 1, col);
      break;
    case 'cone':
      if (Math.random() < 30 * dt) moraFx(x + 14 * look, y - 22, look * uRange(70, 140), -uRange(24, 44), 0.5, col);
      break;
    case 'crackle':
      if (Math.random() < 26 * dt) moraFx(x + uPm(10), y - uRange(30, 42), uPm(20), -50, 0.25, col);
      break;
    case 'implode':
      if (Math.random() < 20 * dt) {
        const a = Math.random() * Math.PI * 2;
        moraFx(x + 34 * Math.cos(a), y - 24 + 20 * Math.sin(a), -52 * Math.cos(a), -34 * Math.sin(a), 0.55, col);
      }
      break;
    case 'hop':
    case 'zig':
      if (e < 60 && !p.fly) moraHop(p, -150, moraSide() * (f.pat === 'zig' ? 110 : 60), now);
      break;
    case 'ring':
      if (e < 70) {
        for (let k = 0; k < 8; k++) {
          const a = k / 8 * 6.28;
          moraFx(x, y - 26, 80 * Math.cos(a), 55 * Math.sin(a), 0.6, f.c[k % f.c.length]);
        }
      }
      break;
    default:
      break;
  }
}

// One frame of a running flourish.
function moraFlairStep(p, now, dt) {
  if (!p.sigT) return;
  const f = hasOwn(MORA_FLAIR, p.sigId) ? MORA_FLAIR[p.sigId] : null;
  const e = now - (p.sigT - FLAIR_MS);
  if (!f || e >= FLAIR_MS) {
    p.sigT = 0;
    return;
  }
  flairParticles(p, f, e, now, dt);
  if (e > 650 && !p.sigDid) {
    p.sigDid = 1;
    popText(f.t, p.x, p.y - 68, 0.9);
    moraFace(p, 'happy', 900, now);
    p.squashV += 3;
    sfx.pop();
  }
}
