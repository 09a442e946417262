'use strict';
// The reveals over the ranch's rooms: a single pull (a capsule drops and
// opens) or a birth (an egg shakes and cracks), and the ten-pull sheet.

const REVEAL_MS = 2100;

function dimRooms(c) {
  c.fillStyle = 'rgba(60, 45, 25, 0.45)';
  c.fillRect(0, TITLE_H, RW, rc.height - TITLE_H);
}

function revealLabel(a, name) {
  if (a.egg) return (a.shiny ? 'SHINY BORN! ' : 'BORN! ') + name;
  if (a.shiny) return 'SHINY! ' + name;
  if (a.isNew) return 'NEW! ' + name;
  return name + ' +' + DUP_REFUND;
}

// The drop or the egg during the first 700 ms.
function drawRevealLead(c, a, e, floor) {
  if (a.egg) {
    c.save();
    c.translate(235, floor - 14);
    c.rotate(Math.sin(e / 70) * (e > 420 ? 0.25 : 0.08));
    drawSpr(c, e > 560 ? 'eggc' : 'egg', 0, 0, 4);
    c.restore();
  } else {
    const y = -30 + (floor + 16) * Math.min(1, e / 400) ** 2;
    const q = e >= 400 && e <= 560 ? Math.sin(((e - 400) / 160) * Math.PI) * 0.25 : 0;
    c.save();
    c.translate(235, y);
    c.scale(1 + q, 1 - q);
    drawSpr(c, 'capsule', 0, 0, 4);
    c.restore();
  }
  drawText(c, '...', 226, floor + 18, 2, '#fff6e8');
  // The revealed sprite is made during the drop, not on the frame that
  // first shows it (with the label and the ranch drawn anew).
  if (e > 150 && SPECIES[a.idx]) sprite('happy', a.idx, false);
}

// The single pull or birth reveal, ms the page-clock frame time.
function drawPull(c, ms) {
  const a = pullAnim;
  const e = performance.now() - a.t0;
  const floor = rc.height - 60;
  dimRooms(c);
  if (e < 700) {
    drawRevealLead(c, a, e, floor);
  } else if (SPECIES[a.idx]) {
    const s = 1 + Math.sin(Math.min(1, (e - 700) / 250) * Math.PI) * 0.25;
    c.drawImage(sprite('happy', a.idx, false), 235 - 45 * s, floor - 26 - 65 * s, 90 * s, 65 * s);
    for (let i = 0; i < 5; i++) {
      const ang = (i / 5) * 2 * Math.PI + e / 300;
      drawText(c, '+', 235 + 55 * Math.cos(ang) - 2, floor - 50 + 30 * Math.sin(ang) - 3, 1, '#ffd75e');
    }
    textCentred(c, revealLabel(a, spName(SPECIES[a.idx]).toUpperCase()), 235, floor + 14, 2, '#fff6e8');
    const bonus = a.acc ? ACC_BY_ID.get(a.acc) : null;
    if (bonus) textCentred(c, 'BONUS ' + bonus.name, 235, floor + 34, 1, '#ffd75e');
  }
  if (e > REVEAL_MS) {
    if (a.isNew || a.shiny) starUntil = ms + 1400;
    pullAnim = null;
  }
}

function tenTag(r) {
  if (r.shiny) return ['SHINY!', '#eec23f'];
  if (r.isNew) return ['NEW!', '#4fbd82'];
  return ['+' + DUP_REFUND, '#a8845c'];
}

// The ten-pull sheet; its cells appear one after another.
function drawPullTen(c, ms) {
  const res = pullResults;
  const e = performance.now() - res.t0;
  dimRooms(c);
  const sx = 19;
  const sy = 46;
  fillBox(c, sx, sy, 432, 226, '#f7ecd7', '#5c4632', 3);
  textCentred(c, '10 PULLS!', sx + 216, sy + 9, 2, '#5c4632');
  res.list.slice(0, 10).forEach((r, i) => {
    const p = clampTo((e - 60 * i) / 180, 0, 1);
    const sp = SPECIES[r.idx];
    if (p === 0 || !sp) return;
    const x = 33 + 84 * (i % 5);
    const y = 76 + 84 * Math.floor(i / 5);
    const s = 0.6 + 0.4 * p;
    fillBox(c, x, y, 78, 78, '#efe0c2', RARITY_COLOR[sp.r] || RARITY_COLOR[0], r.shiny ? 3 : 2);
    const w = 62 * s;
    const h = 45 * s;
    c.drawImage(sprite('happy', r.idx, false), x + 39 - w / 2, y + 28.5 - h / 2, w, h);
    textCentred(c, spName(sp).toUpperCase().slice(0, 12), x + 39, y + 52, 1, '#5c4632');
    const [tag, colour] = tenTag(r);
    textCentred(c, tag, x + 39, y + 64, 1, colour);
  });
  const lead = res.refunded > 0 ? 'DUP REFUNDS +' + res.refunded + ' GLIM  -  ' : '';
  textCentred(c, lead + '1 RARE+ GUARANTEED  -  CLICK TO CLOSE', sx + 216, sy + 226 - 16, 1, '#8a6b4a');
}
