'use strict';
// Presses on the ranch window (left button), in order: the first step that
// applies ends the handling. Also its right-click, wheel paging and pointer
// shape.

const onHeaderButton = (mx, my) => HEADER_BUTTONS.some((r) => inRect(r, mx, my));

// Equips the picked accessory on species i, or takes it off for null.
function equipOn(i, id) {
  const sp = SPECIES[i];
  if (!sp) return;
  if (id) accEquip[sp.id] = id;
  else delete accEquip[sp.id];
  markDirty();
}

// The summon toggle of species i's room or crib: brings the parked pet back
// for its own species (rooms only), sends the first companion of the species
// home, or summons one.
function toggleSummon(i, petToo) {
  if (petToo && i === active && petHome) {
    bringPetHome();
    return;
  }
  const out = moraOf(i);
  if (out) {
    removeMora(out);
    markDirty();
    sfx.pop();
  } else if (spawnMora(i)) {
    markDirty();
    sfx.reveal();
  } else {
    sfx.pop();
  }
}

function footerPress(mx, my) {
  const fy = footerTop();
  const last = pageCount() - 1;
  if (inRect(PG_L(fy), mx, my) && ranchPage > 0) ranchPage -= 1;
  else if (inRect(PG_R(fy), mx, my) && ranchPage < last) ranchPage += 1;
  else if (!shopMode && inRect(SORT_R(fy), mx, my)) {
    sortMode = (sortMode + 1) % SORTS.length;
    ranchPage = 0;
  } else if (!shopMode && inRect(FILT_R(fy), mx, my)) {
    filtMode = (filtMode + 1) % FILTS.length;
    ranchPage = 0;
  } else if (inRect(NURSERY_BTN(fy), mx, my)) toggleNursery();
  else return false;
  sfx.pop();
  return true;
}

function shopPress(mx, my) {
  const items = pageItems();
  const k = roomAt(mx, my, items.length);
  if (k < 0) return;
  const a = ACCS[items[k]];
  const price = accPrice(a);
  if (!accOwned.includes(a.id) && glim >= price) {
    glim -= price;
    accOwned.push(a.id);
    markDirty();
    sfx.reveal();
  } else {
    sfx.pop();
  }
}

function resetPress() {
  if (breedLeft() > 0) {
    if (glim >= RUSH_COST) {
      glim -= RUSH_COST;
      breedReadyAt = 0;
      markDirty();
      sfx.reveal();
    } else {
      sfx.pop();
    }
  } else if (!breedMode) {
    pull10 = !pull10;
    sfx.pop();
  }
}

// BREED leaves breed mode at any time; it enters it only when the button's
// colour says breeding can happen.
function breedPress() {
  if (!breedMode && !canBreed()) return;
  breedMode = !breedMode;
  breedSel = [];
  accPick = null;
  infoPick = null;
  sfx.pop();
}

// A press in breed mode on species i: picks it while fewer than two are
// picked, and breeds once two are.
function breedPick(i) {
  if (breedSel.includes(i) || breedSel.length >= 2) return;
  breedSel.push(i);
  sfx.munch();
  if (breedSel.length === 2) doBreed();
}

function roomPress(mx, my) {
  const items = pageItems();
  const k = roomAt(mx, my, items.length);
  if (k < 0) return;
  const i = items[k];
  const sp = SPECIES[i];
  const { x, y } = cellOf(k);
  if (mx >= x + 84 && mx <= x + 96 && my >= y + 4 && my <= y + 15) {
    infoPick = i;
    sfx.pop();
    return;
  }
  if (!owned.includes(sp.id)) return;
  const strip = my >= y + 78 && my <= y + 90;
  if (!breedMode && strip && mx >= x + 4 && mx <= x + 20) {
    toggleSummon(i, true);
    return;
  }
  if (!breedMode && accOwned.length > 0 && strip && mx >= x + 82 && mx <= x + 98) {
    accPick = i;
    sfx.pop();
    return;
  }
  if (breedMode) {
    breedPick(i);
    return;
  }
  if (strip && mx >= x + 24 && mx <= x + 80) {
    nameEdit = { i, buf: hasOwn(customNames, sp.id) ? customNames[sp.id] : '' };
    sfx.pop();
    return;
  }
  active = i;
  markDirty();
  sfx.pop();
}

// A press at (mx, my) on the ranch canvas with pointer event e (its button
// and pointer id).
function ranchPress(mx, my, e) {
  lastUiTap = Date.now();
  if (e.button !== 0) return;
  nameEdit = null;
  if (inRect(CLOSE_R, mx, my)) {
    toggleRanch(false);
    return;
  }
  if (pullResults) {
    pullResults = null;
    sfx.pop();
    return;
  }
  if (pullAnim) return;
  if (my < TITLE_H && !onHeaderButton(mx, my)) {
    startPanelDrag('ranch', e);
    return;
  }
  if (infoPick !== null) {
    infoPick = null;
    sfx.pop();
    return;
  }
  if (accPick !== null) {
    const cell = accPickerLayout().cells.find((r) => inRect(r, mx, my));
    if (cell) {
      equipOn(accPick, cell[4]);
      sfx.pop();
    }
    accPick = null;
    return;
  }
  if (footerPress(mx, my)) return;
  if (inRect(SHOP_R, mx, my)) {
    shopMode = !shopMode;
    breedMode = false;
    breedSel = [];
    ranchPage = 0;
    accPick = null;
    infoPick = null;
    sfx.pop();
    return;
  }
  if (shopMode) {
    shopPress(mx, my);
    return;
  }
  if (inRect(RESET_R, mx, my)) {
    resetPress();
    return;
  }
  if (inRect(BREED_R, mx, my)) {
    breedPress();
    return;
  }
  if (inRect(PULL_R, mx, my)) {
    if (!breedMode) {
      if (pull10) doPull10();
      else doPull();
    }
    return;
  }
  roomPress(mx, my);
}

// A right-click on a room: the card of its companion, else the pet's card
// for the active species, else the bestiary card. Ignored on the title strip
// and under the bestiary card, the picker, the shop, a reveal or the sheet.
function ranchContext(mx, my) {
  if (my < TITLE_H || infoPick !== null || accPick !== null || shopMode || revealOpen()) return;
  const items = pageItems();
  const k = roomAt(mx, my, items.length);
  if (k < 0) return;
  openSpeciesCard(items[k]);
}

// The card a right-click on species i's room or crib opens (each with its
// pop).
function openSpeciesCard(i) {
  const p = moraOf(i);
  if (p) openCard(p);
  else if (i === active) openCard('pet');
  else {
    infoPick = i;
    sfx.pop();
  }
}

function ranchWheel(deltaY) {
  const last = pageCount() - 1;
  ranchPage = clampTo(ranchPage + (deltaY > 0 ? 1 : -1), 0, last);
  sfx.pop();
}

const ranchCursor = (mx, my) => (my < TITLE_H && !onHeaderButton(mx, my) ? 'move' : 'default');
