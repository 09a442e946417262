'use strict';
// Drawing of the ranch window, back to front: body, header with balance,
// count, event tag and buttons, the rooms or shop cells, the footer, the
// accessory picker and the reveals.

// The glim icon centred at (x, y).
function bubbleIcon(c, x, y) {
  c.fillStyle = '#8fe8c0';
  [6, 10, 12, 12, 12, 10, 6].forEach((w, k) => c.fillRect(Math.round(x - w / 2), y - 7 + 2 * k, w, 2));
  c.fillStyle = '#2e5a44';
  c.fillRect(x - 4, y - 2, 2, 3);
  c.fillRect(x + 3, y - 2, 2, 3);
  c.fillStyle = '#ffffff';
  c.fillRect(x - 4, y - 5, 3, 2);
}

const breedLeft = () => Math.max(0, breedReadyAt - Date.now());

// Whole hours, "H", two-digit minutes (seconds are dropped).
function cooldownText(ms) {
  const min = Math.floor(ms / 60000);
  return Math.floor(min / 60) + 'H' + String(min % 60).padStart(2, '0');
}

const ownedCount = () => owned.length;

// What the BREED button's colour shows and its press requires.
function canBreed() {
  return glim >= BREED_COST && ownedCount() >= 2 && pullAnim === null && !shopMode && breedLeft() === 0 && canMintHybrid();
}

const pullCost = () => (pull10 ? 10 * PULL_COST : PULL_COST);
const canPull = () => glim >= pullCost() && !revealOpen() && !breedMode && !shopMode;

// The collection count and its shorter form: owned base species over base
// species in season or owned, plus the hybrids. It changes with the owned
// list, the catalogue and the day (the seasons): worked out again only then.
let collectionMemo = { key: '', out: null };
function collectionCount() {
  const key = owned.join() + '|' + SPECIES.length + '|' + localDayNow();
  if (key !== collectionMemo.key) collectionMemo = { key, out: countCollection() };
  return collectionMemo.out;
}

function countCollection() {
  const have = new Set(owned);
  const nBase = owned.filter((id) => !id.startsWith('hyb')).length;
  const nHyb = owned.length - nBase;
  const mBase = SPECIES.filter((sp) => !sp.id.startsWith('hyb') && (seasonOpen(sp) || have.has(sp.id))).length;
  const short = nBase + '/' + mBase;
  return { full: nHyb > 0 ? short + ' +' + nHyb : short, short };
}

// Whether a season of a species or an accessory is open today (the
// header's EVENT), worked out again when the day or the catalogue changed.
let seasonMemo = { key: '', open: false };
function anySeasonOpen() {
  const key = SPECIES.length + '|' + ACCS.length + '|' + localDayNow();
  if (key !== seasonMemo.key) {
    seasonMemo = { key, open: SPECIES.some((sp) => sp.season && seasonOpen(sp)) || ACCS.some((a) => a.season && seasonOpen(a)) };
  }
  return seasonMemo.open;
}

// The count drawn after the balance: the full form when it fits before the
// BREED button, else the short form, else nothing. Returns the text drawn
// ('' for none) and the x where the header text ends.
function headerCount(balanceEnd) {
  const limit = BREED_R[0] - 6;
  const x = balanceEnd + 8;
  const { full, short } = collectionCount();
  for (const text of [full, short]) if (x + textW(text, 1) <= limit) return { text, x, end: x + textW(text, 1) };
  return { text: '', x, end: balanceEnd };
}

// What the header shows, as plain values: the picture of the window's
// frame is made again only when one of them changed. EVENT, which flashes,
// is drawn over that picture (`event`: its x, or null when not shown).
function ranchHeaderModel() {
  const balance = String(glim);
  const count = headerCount(108 + textW(balance, 2));
  const left = breedLeft();
  return {
    balance, count: count.text, countX: count.x,
    event: BREED_R[0] - 6 - count.end >= 44 && anySeasonOpen() ? count.end + 8 : null,
    breedFill: breedMode ? '#e05a6e' : canBreed() ? '#c48fd9' : '#cbb896',
    cooldown: left > 0 && !shopMode ? cooldownText(left) : null,
    rushFill: glim >= RUSH_COST ? '#eec23f' : '#cbb896',
    pull10, cost: String(pullCost()), pullFill: canPull() ? '#4fbd82' : '#cbb896',
    shopMode, breedMode,
    week: breedMode || shopMode ? null : 'WEEK: ' + spName(spotIdx()).toUpperCase(),
  };
}

function drawRanchHeader(c, hm) {
  drawText(c, 'RANCH', 14, 14, 2, '#5c4632');
  bubbleIcon(c, 96, 19);
  drawText(c, hm.balance, 108, 13, 2, '#5c4632');
  if (hm.count) drawText(c, hm.count, hm.countX, 20, 1, '#8a6b4a');
  const [bx, by, bw, bh] = BREED_R;
  fillBox(c, bx, by, bw, bh, hm.breedFill, '#5c4632');
  const [rx, ry, rw, rh] = RESET_R;
  if (hm.cooldown !== null) {
    drawText(c, hm.cooldown, bx + 5, by + 8, 1, '#5c4632');
    fillBox(c, rx, ry, rw, rh, hm.rushFill, '#5c4632');
    drawText(c, '>>', rx + 5, ry + 8, 1, '#2b1030');
    bubbleIcon(c, rx + 26, ry + 11);
    drawText(c, String(RUSH_COST), rx + 34, ry + 8, 1, '#2b1030');
  } else {
    drawText(c, 'BREED', bx + 7, by + 8, 1, '#2b1030');
    if (hm.pull10) {
      fillBox(c, rx, ry, rw, rh, '#eec23f', '#8a5a20');
      drawText(c, 'X10!', rx + 10, ry + 8, 1, '#2b1030');
    } else {
      fillBox(c, rx, ry, rw, rh, '#e3d0aa', '#a8845c');
      drawText(c, 'X1', rx + 18, ry + 8, 1, '#8a6b4a');
    }
  }
  const [px, py, pw, ph] = PULL_R;
  fillBox(c, px, py, pw, ph, hm.pullFill, '#5c4632');
  const costX = px + pw - 3 - textW(hm.cost, 1);
  drawText(c, 'PULL', px + 5, py + 8, 1, '#10231a');
  // The glim icon (12 px, from its centre - 6 to + 5) ends one blank column
  // before the price, between it and the label. Beside the ten pulls' longer
  // price it would cover the label's last letter, so that button shows none.
  if (!hm.pull10) bubbleIcon(c, costX - 7, py + 11);
  drawText(c, hm.cost, costX, py + 8, 1, '#10231a');
  const [sx, sy, sw, sh] = SHOP_R;
  fillBox(c, sx, sy, sw, sh, hm.shopMode ? '#e05a6e' : '#8fd4f0', '#5c4632');
  drawText(c, hm.shopMode ? 'BACK' : 'SHOP', sx + (hm.shopMode ? 8 : 7), sy + 8, 1, '#10231a');
  const [cx, cy, cw, ch] = CLOSE_R;
  outline(c, cx, cy, cw, ch, '#a8845c');
  drawText(c, 'X', cx + 6, cy + 7, 1, '#8a6b4a');
  if (hm.breedMode) drawText(c, 'PICK 2', 14, 36, 1, '#8a5a20');
  else if (hm.week !== null) drawText(c, hm.week, 14, 36, 1, '#d98a2b', TEXT_SHADOW);
}

function footerButton(c, r, label, usable) {
  fillBox(c, r[0], r[1], r[2], r[3], usable ? '#e8d9b8' : '#d9c9ac', usable ? '#8a6b4a' : '#b09a78', 1);
  textCentred(c, label, r[0] + r[2] / 2, r[1] + 6, 1, usable ? '#5c4632' : '#b09a78');
}

const footerTop = () => rc.height - FOOT_H - 2;

// What the footer shows, for `pages` pages.
function ranchFooterModel(pages) {
  return { fy: footerTop(), page: ranchPage, pages, babies: babyIdx().length, shopMode, sortMode, filtMode };
}

function drawRanchFooter(c, fm) {
  const { fy, pages } = fm;
  c.fillStyle = '#e8d9b8';
  c.fillRect(0, fy - 4, RW, 2);
  footerButton(c, PG_L(fy), '<', fm.page > 0);
  footerButton(c, PG_R(fy), '>', fm.page < pages - 1);
  drawText(c, fm.page + 1 + '/' + pages, 66, fy + 6, 1, '#5c4632');
  const nb = NURSERY_BTN(fy);
  fillBox(c, nb[0], nb[1], nb[2], nb[3], '#e8d9b8', '#8a6b4a', 1);
  textCentred(c, fm.babies ? 'NURSERY ' + fm.babies : 'NURSERY', nb[0] + nb[2] / 2, fy + 6, 1, '#5c86b0');
  if (fm.shopMode) {
    drawText(c, 'ACCESSORY SHOP', 284, fy + 6, 1, '#8a6b4a');
    return;
  }
  for (const [r, label] of [[SORT_R(fy), 'SORT:' + SORTS[fm.sortMode]], [FILT_R(fy), 'FILT:' + FILTS[fm.filtMode]]]) {
    fillBox(c, r[0], r[1], r[2], r[3], '#e8d9b8', '#8a6b4a', 1);
    textCentred(c, label, r[0] + r[2] / 2, r[1] + 6, 1, '#2f5f8e');
  }
}

// The window's body, header and footer, which change only now and then.
const ranchChrome = picture();

function paintRanchChrome(c, H, hm, fm) {
  c.fillStyle = '#f7ecd7';
  c.fillRect(0, 0, RW, H - 12);
  c.fillStyle = '#b9834f';
  c.fillRect(0, H - 12, RW, 12);
  c.fillStyle = '#8a6b4a';
  c.fillRect(0, H - 14, RW, 2);
  drawRanchHeader(c, hm);
  drawRanchFooter(c, fm);
}

// The whole window for page-clock time ms: its body, header and footer
// from their picture, EVENT over it, then the rooms (or the shop's cells)
// clipped to their band, then the accessory picker and the reveals. The
// rooms never reach into the header or the footer, so drawing those first
// gives the picture drawing them in turn would.
function drawRanch(ms) {
  const list = pageList();
  fitRanch(list);
  const c = rctx;
  const t = ms / 1000;
  const H = rc.height;
  const hm = ranchHeaderModel();
  const fm = ranchFooterModel(Math.max(1, Math.ceil(list.length / PAGE_N)));
  panelBackdrop(c, ranchChrome, H + '|' + modelKey(hm, fm), (p) => paintRanchChrome(p, H, hm, fm));
  if (hm.event !== null) {
    recordLayer('ranch-event');
    drawText(c, 'EVENT', hm.event, 20, 1, Math.sin(t * 4) > 0 ? '#d98a2b' : '#eec23f', TEXT_SHADOW);
  }
  const items = list.slice(ranchPage * PAGE_N, (ranchPage + 1) * PAGE_N);
  c.save();
  c.beginPath();
  c.rect(0, TITLE_H, RW, footerTop() - 4 - TITLE_H);
  c.clip();
  if (shopMode) drawShopCells(c, t, items);
  else drawRooms(c, t, items);
  c.restore();
  recordLayer('ranch-over');
  if (accPick !== null) drawAccPicker(c);
  if (pullAnim) drawPull(c, ms);
  if (pullResults) drawPullTen(c, ms);
}
