'use strict';
// The share card: an 800 x 450 picture of the collection (the active pet, its
// rarity, the counters and the rarest owned species) saved as a photo.

const CARD_W = 800;
const CARD_H = 450;
const CARD_TAG = 'SLIMES THAT LIVE ON YOUR DESKTOP - COLLECT THEM ALL';

// Text centred on x at top y.
function drawTextCentred(c, text, x, y, s, color, bold) {
  drawText(c, text, x - textW(text, s) / 2, y, s, color, null, bold);
}

// The species shown on the rare shelf: owned, rarest first, at most 8.
function rareShelf() {
  const idx = owned.map((id) => speciesIndexOf(id)).filter((i, k, all) => i >= 0 && all.indexOf(i) === k);
  return idx.sort((a, b) => SPECIES[b].r - SPECIES[a].r || b - a).slice(0, 8);
}

function drawCardPet(c) {
  const sp = activeSpecies();
  const i = SPECIES.indexOf(sp);
  let title = spName(sp).toUpperCase();
  if (shinyOwned[sp.id] === true) title += ' *';
  drawTextCentred(c, title, CARD_W / 2, 78, 2, '#cbb8d9');
  const w = SW * 7;
  const h = SH * 7;
  c.imageSmoothingEnabled = false;
  c.drawImage(sprite('happy', Math.max(0, i), false), CARD_W / 2 - w / 2, 96, w, h);
  const acc = hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null;
  if (acc) drawAcc(c, acc, 400, 102, 7 * 0.85);
  const r = clampTo(sp.r | 0, 0, RARITY_NAME.length - 1);
  drawTextCentred(c, RARITY_NAME[r], CARD_W / 2, 96 + h + 10, 1, RARITY_COLOR[r], true);
}

function drawCardCounters(c) {
  const base = SPECIES.filter((sp) => !sp.id.startsWith('hyb'));
  const ownedBase = base.filter((sp) => owned.includes(sp.id)).length;
  const shiny = Object.keys(shinyOwned).filter((k) => shinyOwned[k] === true).length;
  drawTextCentred(c, 'DEX ' + ownedBase + '/' + base.length + '   GLIM ' + glim + '   SHINY ' + shiny,
    CARD_W / 2, 330, 2, '#f5ead8');
  drawTextCentred(c, 'PULLS ' + stats.pulls + '   BREEDS ' + stats.breeds + '   PLAYS ' + stats.plays,
    CARD_W / 2, 352, 1, '#b09a78');
}

// The shelf's slimes stand 52 px apart: at 2.6 times the half-size grid
// they fit their slots and stay below the counter lines.
function drawCardShelf(c) {
  const shelf = rareShelf();
  const w = SW / 2 * 2.6;
  const h = SH / 2 * 2.6;
  const x0 = CARD_W / 2 - (shelf.length - 1) * 52 / 2;
  c.imageSmoothingEnabled = false;
  shelf.forEach((i, k) => {
    const cx = x0 + k * 52;
    c.drawImage(sprite('idle', i, false), cx - w / 2, 396 - h, w, h);
    if (SPECIES[i].r >= 2) drawSpr(c, 'star5', cx + 14, 396 - h - 8, 1.4);
  });
}

// Draws the whole card on c.
function drawShareCard(c) {
  c.fillStyle = '#241b2e';
  c.fillRect(0, 0, CARD_W, CARD_H);
  for (let i = 0; i < 12; i++) {
    const odd = i % 2 === 1;
    drawSpr(c, odd ? 'gem' : 'star', 40 + (173 * i) % 720, 40 + (97 * i) % 300, 2, odd ? '#5c4632' : '#554060');
  }
  c.strokeStyle = '#554060';
  c.lineWidth = 6;
  c.strokeRect(3, 3, 794, 444);
  const tw = textW('GLIMMORA', 4);
  drawText(c, 'GLIMMORA', CARD_W / 2 - tw / 2 + 2, 28, 4, '#000000');
  drawText(c, 'GLIMMORA', CARD_W / 2 - tw / 2, 24, 4, '#ffd75e');
  drawCardPet(c);
  drawCardCounters(c);
  drawCardShelf(c);
  drawTextCentred(c, CARD_TAG, CARD_W / 2, 432, 1, '#b09a78');
}

// The SHARE row: draws and saves the card, then opens the photos folder.
function shareCard() {
  let saving;
  try {
    const card = newBitmap(CARD_W, CARD_H);
    drawShareCard(card.getContext('2d'));
    saving = saveCanvasPng(card, 'share_' + Date.now());
  } catch (e) {
    saving = Promise.reject(e);
  }
  return saving.then(() => {
    popText('CARD SAVED!', winW / 2, 100, 2);
    sfx.reveal();
    invokeQuiet('open_photos');
    return true;
  }, () => {
    popText('CARD FAILED', winW / 2, 100, 2);
    return false;
  });
}
