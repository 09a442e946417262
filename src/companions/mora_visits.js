'use strict';
// A companion's visit to a piece of furniture at the end of its walk there:
// a bite from the bowl or the jar, a nap on the cushion, hiding in the box,
// sniffing (or watering) the plant, winding the music box, preening at the
// mirror, bouncing on the mat. Each piece has its own cool-down per
// companion; the traits add their specials.

const moraPieceOf = (kind) => propsInOrder().find(([k]) => k === kind);

// The piece of that kind, when it exists within 50 px of the companion.
function visitPiece(p, kind) {
  const entry = moraPieceOf(kind);
  const q = entry && entry[1];
  return q && Math.abs(q.x - p.x) <= 50 ? q : null;
}

const moraPieceFill = (q) => (q.fill === undefined || q.fill === null ? 2 : q.fill);

function moraBurst(n, at) {
  for (let k = 0; k < n; k++) {
    const [x, y, vx, vy, life, c, spr] = at(k);
    moraFx(x, y, vx, vy, life, c, spr);
  }
}

function visitBowl(p, q, now) {
  p.bowlCd = now + uRange(45000, 75000);
  const fill = moraPieceFill(q);
  if (fill <= 0) {
    moraLookAt(p, q.x, 1200, now);
    popText('?', p.x, p.y - 64, 0.9);
    return;
  }
  q.fill = Math.max(0, fill - 1);
  markDirty();
  moraLookAt(p, q.x, 2400, now);
  moraFace(p, 'munch', 2200, now);
  moraBurst(4, () => [q.x + uPm(7), q.y - 10, uPm(20), -uRange(30, 70), 0.5, '#d9a05b']);
  if (Math.random() < 0.4) hearts.push({ x: p.x, y: p.y - 60, life: 1 });
}

function visitCushion(p, q, now) {
  if (cushionBusy(p, now)) {
    p.restCd = now + 18000;
    moraLookAt(p, q.x, 900, now);
    p.squashV += 2;
    popText('?', p.x, p.y - 62, 0.9);
    return;
  }
  p.x += (q.x - p.x) * 0.6;
  moraNap(p, now + uRange(8000, 14000));
  moraBurst(4, (k) => [q.x + (k - 1.5) * 8, q.y - 4, (k - 1.5) * 16, -12, 0.4, '#f0d0e0']);
}

function visitBox(p, q, now) {
  p.x = q.x;
  p.boxCd = now + uRange(40000, 65000);
  p.hideUntil = now + uRange(3200, 6400);
  p.squashV += 3;
  moraBurst(5, (k) => [q.x + (k - 2) * 6, q.y - 12, (k - 2) * 13, -uRange(26, 44), 0.5, '#d8c49a']);
  popText('?', q.x, q.y - 38, 0.9);
}

function visitPlant(p, q, now) {
  p.plantCd = now + uRange(38000, 58000);
  moraLookAt(p, q.x, 1600, now);
  if (Math.random() < 0.25) {
    moraFace(p, 'shock', 800, now);
    p.squashV += 5;
    moraBurst(5, () => [q.x + uPm(7), q.y - 26, uPm(40), -uRange(40, 80), 0.6, '#9adf8a']);
    popText('!', p.x, p.y - 62, 0.9);
    return;
  }
  moraFace(p, 'content', 1800, now);
  hearts.push({ x: p.x, y: p.y - 58, life: 1 });
  q.steamUntil = Date.now() + 4000;
  if (SPECIES[p.sp].trait !== 'drip') return;
  // A drip companion waters it.
  q.steamUntil = Date.now() + 9000;
  moraBurst(6, (k) => [q.x + uPm(7), q.y - 34 - 5 * k, uPm(6), uRange(26, 48), 0.5, '#8fd4f0']);
  moraBurst(4, () => [q.x + uPm(8), q.y - 8, uPm(10), -uRange(18, 32), 0.5, '#9adf8a']);
  popText('♪', q.x, q.y - 46, 1);
  bondGain(SPECIES[p.sp].id, 2);
}

function visitMusic(p, q, now) {
  p.musicCd = now + uRange(50000, 75000);
  moraLookAt(p, q.x, 1200, now);
  q.spinUntil = Date.now() + 2800;
  if (SPECIES[p.sp].trait === 'spark') {
    // A spark companion cranks it harder.
    q.spinUntil = Date.now() + 5200;
    moraBurst(5, () => [q.x + uPm(8), q.y - 22, uPm(20), -uRange(30, 50), 0.3, '#8fd4f0']);
    bondGain(SPECIES[p.sp].id, 2);
  }
  for (let k = 0; k < 4; k++) popText('♪', q.x - 12 + 10 * k, q.y - 28 - 7 * k, 1 + 0.15 * k);
  if (!moraQuiet) {
    for (const o of moras) {
      if (Math.abs(o.x - q.x) > 300 || Math.abs(o.y - q.y) > 40 || o.fly || o === moraHeld) continue;
      if (moraNapping(o, now)) continue;
      moraHop(o, -uRange(160, 220), uPm(35), now);
      moraFace(o, 'happy', 900, now);
    }
  }
  sfx.pop();
}

function visitMirror(p, q, now) {
  p.mirrorCd = now + uRange(42000, 64000);
  if (moraFlees(p)) {
    moraLookAt(p, q.x, 900, now);
    moraFace(p, 'shock', 900, now);
    moraHop(p, -160, -150 * p.lookDir, now);
    popText('!', p.x, p.y - 62, 1);
    return;
  }
  moraLookAt(p, q.x, 1900, now);
  moraFace(p, 'smug', 1700, now);
  moraBurst(6, () => [q.x + uPm(8), q.y - uRange(10, 32), uPm(13), -uRange(16, 36), 0.5, '#ffffff']);
  popText('✦', p.x, p.y - 62, 1.1);
  if (Math.random() < 0.3) hearts.push({ x: p.x, y: p.y - 58, life: 1 });
  if (SPECIES[p.sp].trait !== 'glint') return;
  // A glint companion polishes it.
  moraBurst(6, () => [q.x + uPm(9), q.y - uRange(10, 36), uPm(17), -uRange(14, 38), 0.6, '#e8f0ff',
    'star5']);
  popText('✦', q.x, q.y - 46, 1);
  bondGain(SPECIES[p.sp].id, 2);
}

function visitMat(p, q, now) {
  p.matCd = now + uRange(32000, 52000);
  p.x = q.x;
  moraHop(p, -240 * moraHopF(p), uPm(40), now);
  moraFace(p, 'happy', 1100, now);
  p.squashV += 4;
  matPoof = now + 700;
  popText('♪', q.x, q.y - 32, 0.9);
  sfx.boing();
}

function visitJar(p, q, now) {
  p.jarCd = now + uRange(46000, 70000);
  const fill = moraPieceFill(q);
  if (fill <= 0) {
    moraLookAt(p, q.x, 1100, now);
    popText('?', p.x, p.y - 62, 0.9);
    return;
  }
  q.fill = fill - 1;
  q.raidUntil = Date.now() + 1500;
  markDirty();
  moraLookAt(p, q.x, 1800, now);
  moraFace(p, 'munch', 1600, now);
  moraBurst(4, () => [q.x + uPm(7), q.y - 18, uPm(22), -uRange(22, 48), 0.5, '#d9a05b']);
  if (Math.random() < 0.35) hearts.push({ x: p.x, y: p.y - 60, life: 1 });
}

const MORA_VISITS = {
  bowl: visitBowl, cushion: visitCushion, box: visitBox, plant: visitPlant, music: visitMusic, mirror: visitMirror,
  mat: visitMat, jar: visitJar,
};

// A visit to a piece that is gone or more than 50 px away ends without effect.
function moraVisit(p, kind, now) {
  if (!hasOwn(MORA_VISITS, kind)) return;
  const q = visitPiece(p, kind);
  if (q) MORA_VISITS[kind](p, q, now);
}
