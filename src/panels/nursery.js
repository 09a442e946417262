'use strict';
// The nursery: a window with one crib per baby hybrid (its first hour), its
// placement, drawing and presses.

const nc = document.createElement('canvas');
const nctx = panelView(nc);

let nurseryOpen = false;

// Baby hybrids in catalogue order.
function babyIdx() {
  const out = [];
  SPECIES.forEach((sp, i) => {
    if (isBaby(sp)) out.push(i);
  });
  return out;
}

function babyCell(k) {
  return { x: 14 + (k % 4) * 112, y: 46 + Math.floor(k / 4) * 104 };
}

const nurseryHeight = (n) => (n ? 46 + Math.ceil(n / 4) * 104 + 12 : NURSERY_EMPTY_H);

function fitNursery() {
  const h = nurseryHeight(babyIdx().length);
  if (nc.width !== NW || nc.height !== h) {
    nc.width = NW;
    nc.height = h;
    nctx.imageSmoothingEnabled = false;
  }
}

// Opens, closes or toggles the nursery; the bestiary card stays either way.
function toggleNursery(force) {
  nurseryOpen = force === undefined ? !nurseryOpen : !!force;
  if (nurseryOpen) {
    fitNursery();
    placeNursery();
  } else {
    endPanelDrag('nursery');
  }
  panelsChanged();
}

// What a crib shows but its baby, as plain values: the minutes left, the
// summon toggle, the name.
function cribModel(i, k) {
  const sp = SPECIES[i];
  const { x, y } = babyCell(k);
  return {
    i, x, y, isActive: i === active, mins: Math.max(1, Math.ceil((BABY_MS - (Date.now() - sp.bornAt)) / 60000)),
    out: moraOf(i) !== null, name: spName(sp),
  };
}

function paintCrib(c, m) {
  const { x, y } = m;
  roomBox(c, SPECIES[m.i], x, y, m.isActive ? '#2f9e63' : '#7db8e8', m.isActive ? 3 : 2);
  drawText(c, m.mins + 'MIN', x + 6, y + 6, 1, '#8a6b4a');
  pillLeftOf(c, 'BABY', x + 82, y + 4, '#5c86b0', '#ffe9c4');
  infoButton(c, x + 84, y + 4);
  fillBox(c, x + 4, y + 78, 16, 12, m.out ? '#7de8f0' : '#e8d9b8', '#8a6b4a', 1);
  drawText(c, m.out ? '-' : '+', x + 10, y + 81, 1, '#2b1030');
  textCentred(c, m.name, x + 50, y + 80, 1, '#fff2dc', TEXT_SHADOW);
}

// The baby bobbing in its crib, with its pacifier: nothing else of the crib
// lies under or over it, so it is drawn over the crib's picture.
function drawBaby(c, i, k, t) {
  const { x, y } = babyCell(k);
  const b = Math.abs(Math.sin(t * 3 + 1.7 * k)) * 4;
  c.drawImage(sprite('idle', i, false), x + 25, y + 38 - b, 50, 36);
  drawPaci(c, x + 50, y + 48 - b, 1.1);
}

// The window's body, title, count and close button (and what an empty one
// says), and each crib, as pictures.
const nurseryChrome = picture();
const cribPictures = [];

function paintNurseryChrome(c, H, n) {
  c.fillStyle = '#eaf4fc';
  c.fillRect(0, 0, NW, H - 12);
  c.fillStyle = '#7db8e8';
  c.fillRect(0, H - 12, NW, 12);
  c.fillStyle = '#5c86b0';
  c.fillRect(0, H - 14, NW, 2);
  drawText(c, 'NURSERY', 14, 14, 2, '#5c86b0');
  drawText(c, n ? n + ' BAB' + (n === 1 ? 'Y' : 'IES') : 'EMPTY', 120, 20, 1, '#8a9bb0');
  outline(c, NC_CLOSE[0], NC_CLOSE[1], NC_CLOSE[2], NC_CLOSE[3], '#a8845c');
  drawText(c, 'X', 444, 19, 1, '#8a6b4a');
  if (!n) {
    textCentred(c, 'NO BABIES', NW / 2, 58, 1, '#8a9bb0');
    textCentred(c, 'BREED TO MAKE ONE', NW / 2, 76, 1, '#b8c8d8');
  }
}

function drawNursery(ms) {
  fitNursery();
  const c = nctx;
  const t = ms / 1000;
  const H = nc.height;
  const babies = babyIdx();
  const n = babies.length;
  panelBackdrop(c, nurseryChrome, H + '|' + n, (p) => paintNurseryChrome(p, H, n));
  babies.forEach((i, k) => {
    // Each crib a layer of its own, and its baby another: a baby that bobs
    // is shown again alone.
    recordLayer('nursery-crib-' + k);
    const m = cribModel(i, k);
    if (!cribPictures[k]) cribPictures[k] = picture();
    drawPicture(c, cribPictures[k], modelKey(m), [m.x - 2, m.y - 2, m.x + ROOM_W + 2, m.y + ROOM_H + 2],
      (p) => paintCrib(p, m));
    recordLayer('nursery-baby-' + k);
    drawBaby(c, i, k, t);
  });
}

// Index k of the crib under (mx, my), or -1.
function cribAt(mx, my, n) {
  if (my < TITLE_H) return -1;
  for (let k = 0; k < n; k++) {
    const { x, y } = babyCell(k);
    if (mx >= x && mx <= x + ROOM_W && my >= y && my <= y + ROOM_HIT_H) return k;
  }
  return -1;
}

function nurseryPress(mx, my, e) {
  lastUiTap = Date.now();
  if (e.button !== 0) return;
  if (inRect(NC_CLOSE, mx, my)) {
    toggleNursery(false);
    return;
  }
  if (my < TITLE_H) {
    startPanelDrag('nursery', e);
    return;
  }
  if (infoPick !== null) {
    infoPick = null;
    sfx.pop();
    return;
  }
  const babies = babyIdx();
  const k = cribAt(mx, my, babies.length);
  if (k < 0) return;
  const i = babies[k];
  const { x, y } = babyCell(k);
  if (mx >= x + 84 && mx <= x + 96 && my >= y + 4 && my <= y + 15) {
    infoPick = i;
    sfx.pop();
  } else if (mx >= x + 4 && mx <= x + 20 && my >= y + 78 && my <= y + 90) {
    toggleSummon(i, false);
  } else {
    active = i;
    markDirty();
    sfx.pop();
  }
}

function nurseryContext(mx, my) {
  if (my < TITLE_H || infoPick !== null) return;
  const babies = babyIdx();
  const k = cribAt(mx, my, babies.length);
  if (k >= 0) openSpeciesCard(babies[k]);
}

const nurseryCursor = (mx, my) => (my < TITLE_H && !inRect(NC_CLOSE, mx, my) ? 'move' : 'default');
