'use strict';
// The status card's gear picker: "none" and every owned accessory in pages
// of 6 columns, as many rows as the card's height holds.

const cardPickRows = () => Math.floor((cardKH() - 72) / 28);
const cardPickPerPage = () => PICK_COLS * cardPickRows();
const cardPickItems = () => [null, ...accOwned];
const cardPickPages = () => Math.max(1, Math.ceil(cardPickItems().length / cardPickPerPage()));
const CARD_PG_L = () => [KW - 66, cardKH() - 26, 18, 14];
const CARD_PG_R = () => [KW - 24, cardKH() - 26, 18, 14];

// The cells of the current page, each [x, y, w, h, accessory id or null].
function cardPickCells() {
  cardAccPg = clampTo(cardAccPg, 0, cardPickPages() - 1);
  const per = cardPickPerPage();
  return cardPickItems().slice(cardAccPg * per, (cardAccPg + 1) * per)
    .map((id, n) => [14 + 38 * (n % PICK_COLS), 54 + 28 * Math.floor(n / PICK_COLS), 34, 24, id]);
}

function drawCardPicker(c, sp) {
  const H = cardKH();
  const worn = hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null;
  fillBox(c, 6, 34, 252, H - 40, '#f7ecd7', '#8a6b4a');
  drawText(c, 'EQUIP', 16, 40, 1, '#5c4632');
  cardAccCells = cardPickCells();
  for (const [x, y, w, h, id] of cardAccCells) {
    const on = id === worn;
    fillBox(c, x, y, w, h, on ? '#b8e8c8' : '#efe0c2', on ? '#2f9e63' : '#c9b48e', 1);
    if (id) drawAccInCell(c, id, x, y, w, h, 1.2);
    else textCentred(c, '-', x + w / 2, y + 9, 1, '#8a6b4a');
  }
  if (!accOwned.length) {
    textCentred(c, 'NO GEAR YET', KW / 2, H - 60, 1, '#a8845c');
    textCentred(c, 'BUY AT RANCH SHOP', KW / 2, H - 46, 1, '#a8845c');
  }
  const pages = cardPickPages();
  if (pages > 1) {
    drawText(c, '<', KW - 60, H - 20, 1, '#5c4632');
    textCentred(c, cardAccPg + 1 + '/' + pages, KW - 37, H - 20, 1, '#8a6b4a');
    drawText(c, '>', KW - 20, H - 20, 1, '#5c4632');
  }
}

// A press while the picker is open: a cell equips (or "none" takes off) the
// card's species' gear, the arrows page, a press elsewhere above the arrows'
// row closes the picker; the rest is swallowed.
function cardPickerPress(mx, my) {
  const cell = cardPickCells().find((r) => inRect(r, mx, my));
  if (cell) {
    equipOn(cardSpecies(), cell[4]);
    cardAccModal = false;
    sfx.pop();
    return;
  }
  const pages = cardPickPages();
  if (pages > 1 && (inRect(CARD_PG_L(), mx, my) || inRect(CARD_PG_R(), mx, my))) {
    cardAccPg = clampTo(cardAccPg + (inRect(CARD_PG_L(), mx, my) ? -1 : 1), 0, pages - 1);
    sfx.pop();
    return;
  }
  if (my < cardKH() - 26) {
    cardAccModal = false;
    sfx.pop();
  }
}
