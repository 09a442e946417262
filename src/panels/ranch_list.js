'use strict';
// The ranch's paged list: the species shown (babies live in the nursery),
// filtered and sorted, or the accessories for sale in shop mode; twelve
// rooms a page.

// Species indices in catalogue order without babies, filtered by FILTS and
// sorted by SORTS.
function gridIdx() {
  const have = new Set(owned);
  const filt = FILTS[filtMode];
  const out = [];
  SPECIES.forEach((sp, i) => {
    if (isBaby(sp)) return;
    if (filt === 'OWNED' && !have.has(sp.id)) return;
    if (filt === 'MISS' && have.has(sp.id)) return;
    if (filt === 'SHINY' && shinyOwned[sp.id] !== true) return;
    out.push(i);
  });
  const sort = SORTS[sortMode];
  if (sort === 'RARE') out.sort((a, b) => SPECIES[b].r - SPECIES[a].r || a - b);
  else if (sort === 'NAME') {
    const names = new Map(out.map((i) => [i, spName(SPECIES[i])]));
    out.sort((a, b) => names.get(a).localeCompare(names.get(b)) || a - b);
  }
  return out;
}

// In shop mode the accessories on sale (no season or an open one), else the
// species.
function pageList() {
  if (!shopMode) return gridIdx();
  const out = [];
  ACCS.forEach((a, i) => {
    if (seasonOpen(a)) out.push(i);
  });
  return out;
}

const pageCount = () => Math.max(1, Math.ceil(pageList().length / PAGE_N));

function pageItems() {
  return pageList().slice(ranchPage * PAGE_N, (ranchPage + 1) * PAGE_N);
}

// Top-left of the k-th room of the page.
function cellOf(k) {
  return { x: 14 + (k % 4) * 112, y: 46 + Math.floor(k / 4) * ROW_H };
}

// Index k on the page of the room under (mx, my), or -1.
function roomAt(mx, my, n) {
  if (my < TITLE_H) return -1;
  for (let k = 0; k < n; k++) {
    const { x, y } = cellOf(k);
    if (mx >= x && mx <= x + ROOM_W && my >= y && my <= y + ROOM_HIT_H) return k;
  }
  return -1;
}
