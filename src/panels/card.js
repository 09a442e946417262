'use strict';
// The status card: a live slime (the pet or a companion) with its mood,
// status, traits, bond, the pet's level, its gear and SEND HOME.

const kc = document.createElement('canvas');
const kctx = panelView(kc);

// null, "pet", or a companion record of moras.
let cardTarget = null;
// The gear picker covers the card, and its page.
let cardAccModal = false;
let cardAccPg = 0;
// The picker's cells and the gear cell drawn this frame.
let cardAccCells = [];
let cardGearCell = [0, 0, 0, 0];

const cardKH = () => (cardTarget === 'pet' ? KH_PET : KH_MORA);
const cardHomeR = () => [148, cardKH() - 32, 100, 22];

// The card's species index: the active one for the pet.
const cardSpecies = () => (cardTarget === 'pet' ? active : cardTarget ? cardTarget.sp : -1);

// Opens the card of "pet" or of a companion that is out.
function openCard(target) {
  if (target !== 'pet' && !moras.includes(target)) return;
  cardTarget = target;
  cardAccPg = 0;
  cardAccModal = false;
  if (kc.width !== KW) kc.width = KW;
  if (kc.height !== cardKH()) kc.height = cardKH();
  kctx.imageSmoothingEnabled = false;
  placeCard();
  sfx.pop();
  panelsChanged();
}

function closeCard() {
  cardTarget = null;
  cardAccModal = false;
  endPanelDrag('card');
  panelsChanged();
}

// Rows of name and value from y 124, 14 px apart.
function cardRows(c, sp) {
  const rows = [
    ['NATURE', sp.ps ? sp.ps.toUpperCase() : '?'],
    ['MOVE', sp.mv ? (hasOwn(MV_INFO, sp.mv) ? MV_INFO[sp.mv] : sp.mv.toUpperCase()) : '-'],
    ['TRAIT', sp.trait ? (hasOwn(TRAIT_INFO, sp.trait) ? TRAIT_INFO[sp.trait] : sp.trait.toUpperCase()) : '-'],
    ['SKILL', sp.sig ? (hasOwn(SIG_INFO, sp.sig) ? SIG_INFO[sp.sig] : sp.sig.toUpperCase()) : '-'],
  ];
  let y = 124;
  for (const [label, value] of rows) {
    drawText(c, label, 16, y, 1, '#8a6b4a');
    drawText(c, value.slice(0, 30), 76, y, 1, '#5c4632');
    y += 14;
  }
  return y;
}

function cardBond(c, lvl, y) {
  drawText(c, 'BOND', 16, y, 1, '#8a6b4a');
  for (let k = 0; k < 5; k++) drawSpr(c, 'heart', 76 + 14 * k + 3.5, y + 3, 1, k < lvl ? '#d84a5e' : '#d8c4a0');
  drawText(c, BOND_NAMES[Math.min(lvl, BOND_NAMES.length - 1)], 158, y, 1, '#5c4632');
  return y + 14;
}

function cardLevel(c, y) {
  drawText(c, 'LEVEL', 16, y, 1, '#8a6b4a');
  drawText(c, level + '  (' + xp + ' XP)', 76, y, 1, '#5c4632');
  c.fillStyle = '#d8c4a0';
  c.fillRect(76, y + 10, 160, 6);
  c.fillStyle = '#7dc24a';
  c.fillRect(76, y + 10, level >= 3 ? 160 : Math.round((160 * (xp % XP_PER_LEVEL)) / XP_PER_LEVEL), 6);
  return y + 22;
}

const gearRowY = () => (cardTarget === 'pet' ? 216 : 194);
const gearCellRect = () => [56, gearRowY() - 6, 26, 20];

function cardGear(c, gear) {
  const y = gearRowY();
  const [gx, gy, gw, gh] = gearCellRect();
  drawText(c, 'GEAR', 16, y, 1, '#8a6b4a');
  fillBox(c, gx, gy, gw, gh, '#ffe9b0', '#8a6b4a', 1);
  if (gear) drawAccInCell(c, gear, gx, gy, gw, gh, 1);
  else textCentred(c, '+', gx + gw / 2, gy + 7, 1, '#8a6b4a');
  drawText(c, 'CHANGE', gx + gw + 6, y, 1, '#a89478');
}

// What the card shows but its slime, as plain values: its picture is made
// again only when one of them changed (the mood and the status change with
// what the slime does).
function cardModel(i, sp, H, now) {
  return {
    pet: cardTarget === 'pet', i, H, name: (spName(sp) + (shinyOwned[sp.id] === true ? ' *' : '')).slice(0, 16),
    mood: cardMood(cardTarget, now), status: cardStatus(cardTarget, now).slice(0, 18), bond: bondLvl(sp.id),
    level: cardTarget === 'pet' ? level + '|' + xp : '', gear: hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null,
  };
}

function paintCard(c, sp, m) {
  const H = m.H;
  c.fillStyle = '#f7ecd7';
  c.fillRect(0, 0, KW, H);
  c.fillStyle = '#5c4632';
  c.fillRect(0, 0, KW, CARD_TITLE_H);
  drawText(c, m.name, 10, 11, 2, '#fff6e8', '#2b1a0e');
  fillBox(c, KC_CLOSE[0], KC_CLOSE[1], KC_CLOSE[2], KC_CLOSE[3], '#a83240');
  drawText(c, 'X', KC_CLOSE[0] + 8, KC_CLOSE[1] + 7, 1, '#fff6e8');
  fillBox(c, 10, 38, 96, 74, '#e8d8bc', '#b89a72');
  drawText(c, 'MOOD', 116, 44, 1, '#8a6b4a', TEXT_SHADOW_SOFT);
  drawText(c, m.mood, 116, 56, 1, m.mood === 'CONTENT' ? '#5c4632' : '#c05a2a', TEXT_SHADOW_SOFT);
  drawText(c, 'STATUS', 116, 74, 1, '#8a6b4a', TEXT_SHADOW_SOFT);
  drawText(c, m.status, 116, 86, 1, '#5c4632', TEXT_SHADOW_SOFT);
  drawText(c, RARITY_NAME[sp.r] || RARITY_NAME[0], 116, 104, 1, RARITY_COLOR[sp.r] || RARITY_COLOR[0], TEXT_SHADOW_SOFT);
  let y = cardRows(c, sp);
  y = cardBond(c, m.bond, y);
  if (m.pet) cardLevel(c, y);
  cardGear(c, m.gear);
  const [hx, hy, hw, hh] = cardHomeR();
  fillBox(c, hx, hy, hw, hh, '#e8d8bc', '#8a6b4a');
  drawText(c, 'SEND HOME', hx + 10, hy + 7, 1, '#5c4632');
  if (!m.pet) drawText(c, 'DRAG ME', 16, H - 24, 1, '#a89478');
}

const cardPicture = picture();

// The card: everything but the slime from its picture; the slime, which
// bobs in its box where nothing else is drawn, over it in a layer of its
// own; the gear picker over all.
function drawCard(now) {
  if (cardTarget !== 'pet' && !moras.includes(cardTarget)) {
    closeCard();
    return;
  }
  const i = cardSpecies();
  const sp = SPECIES[i];
  if (!sp) return;
  const H = cardKH();
  if (kc.height !== H) {
    kc.height = H;
    kctx.imageSmoothingEnabled = false;
  }
  const c = kctx;
  const t = now / 1000;
  const m = cardModel(i, sp, H, now);
  panelBackdrop(c, cardPicture, modelKey(m), (p) => paintCard(p, sp, m));
  cardGearCell = gearCellRect();
  recordLayer('card-slime');
  const img = cardTarget === 'pet' ? sprite(faceName(now), active, false) : sprite(cardTarget.pf || 'idle', i, false, true);
  c.drawImage(img, 34, 66 + 2 * Math.sin(t * 2.6), 48, 34);
  cardAccCells = [];
  if (cardAccModal) {
    recordLayer('card-picker');
    drawCardPicker(c, sp);
  }
}

// A press at (mx, my) on the card with pointer event e.
function cardPress(mx, my, e) {
  lastUiTap = Date.now();
  if (e.button !== 0 || !cardTarget) return;
  if (inRect(KC_CLOSE, mx, my)) {
    closeCard();
    sfx.pop();
    return;
  }
  if (cardTarget === 'pet' && !cardAccModal && inRect(cardHomeR(), mx, my)) {
    if (!petHome) sendPetHome();
    closeCard();
    return;
  }
  if (cardAccModal) {
    cardPickerPress(mx, my);
    return;
  }
  if (inRect(gearCellRect(), mx, my)) {
    cardAccModal = true;
    cardAccPg = 0;
    sfx.pop();
    return;
  }
  if (cardTarget !== 'pet' && inRect(cardHomeR(), mx, my)) {
    sendMoraHome(cardTarget);
    closeCard();
    return;
  }
  if (my < CARD_TITLE_H) startPanelDrag('card', e);
}

const cardCursor = (mx, my) => (!cardAccModal && my < CARD_TITLE_H && !inRect(KC_CLOSE, mx, my) ? 'move' : 'default');
