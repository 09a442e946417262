'use strict';
// The bestiary card on the full-window layer: a species' portrait, traits,
// season and lore, or what is known of one not collected yet.

// The window dimmed behind the card.
const INFO_DIM = 'rgba(46, 34, 18, 0.55)';

// The species index shown, or null.
/** @type {number|null} */
let infoPick = null;

// "ALWAYS", or the season's first and last day, e.g. OCT 24 - NOV 3.
function seasonText(sp) {
  if (!sp || !sp.season) return 'ALWAYS';
  if (!hasOwn(SEASONS, sp.season)) return '?';
  const [[m0, d0], [m1, d1]] = SEASONS[sp.season];
  return MONTHS[m0] + ' ' + d0 + ' - ' + MONTHS[m1] + ' ' + d1;
}

const infoText = (table, key) => (hasOwn(table, key) ? table[key] : key.toUpperCase());

// Label and value rows of an owned species: [label, value, colour].
function ownedRows(sp) {
  const none = ['NONE', '#b09a78'];
  const rows = [
    ['NATURE', ...(sp.ps ? [sp.ps.toUpperCase() + ' - ' + (PSY_INFO[sp.ps] || ''), null] : none)],
    ['MOVE', sp.mv ? infoText(MV_INFO, sp.mv) : 'WADDLES ABOUT', null],
    ['TRAIT', ...(sp.trait ? [sp.trait.toUpperCase() + ' - ' + (TRAIT_INFO[sp.trait] || ''), null] : none)],
    ['SKILL', ...(sp.sig ? [infoText(SIG_INFO, sp.sig), null] : none)],
    ['SEASON', seasonText(sp), null],
  ];
  if (isBaby(sp)) {
    const mins = Math.max(1, Math.ceil((BABY_MS - (Date.now() - sp.bornAt)) / 60000));
    rows.push(['BABY', 'GROWS UP IN ~' + mins + 'MIN', '#5c86b0']);
  } else {
    rows.push(['SEEN', stats.pulls > 0 ? stats.pulls + ' PULLS TOTAL' : 'NONE', '#8a6b4a']);
  }
  if (sp.kr) rows.push(['GLIM', sp.kr, '#2f7a9e']);
  return rows;
}

// The showcase room: its wall, floor, pips and rarity, all but the slime.
function drawShowcase(c, sp, left, top) {
  const rx = left + 18;
  const ry = top + 44;
  const bottom = ry + 88;
  const wall = sp.trait && hasOwn(ROOM_THEME, sp.trait) ? ROOM_THEME[sp.trait] : ROOM_WALL;
  fillBox(c, rx, ry, 108, 88, wall, '#8a6b4a');
  c.fillStyle = '#c9a06c';
  c.fillRect(rx + 2, bottom - 18, 104, 16);
  c.fillStyle = '#8a6b4a';
  c.fillRect(rx + 2, bottom - 20, 104, 2);
  rarityPips(c, sp.r, rx + 6, ry + 6);
  textCentred(c, RARITY_NAME[sp.r] || RARITY_NAME[0], rx + 54, bottom + 9, 1, RARITY_COLOR[sp.r] || RARITY_COLOR[0]);
}

// The slime bobbing in the showcase (a baby with its pacifier): nothing
// else of the card lies under or over it but the room's wall.
function drawShowcaseSlime(c, sp, i, have, left, top, t) {
  const rx = left + 18;
  const bottom = top + 44 + 88;
  c.drawImage(sprite('idle', i, !have), rx + 18, bottom - 64 + 2 * Math.sin(t * 2.2), 72, 50);
  if (isBaby(sp)) drawPaci(c, rx + 54, bottom - 28, 1.2);
}

function paintInfo(c, sp, m) {
  const { left, top } = m;
  const colour = RARITY_COLOR[sp.r] || RARITY_COLOR[0];
  fillBox(c, left, top, INFO_W, INFO_H, '#f7ecd7', '#5c4632', 3);
  outline(c, left + 4, top + 4, INFO_W - 8, INFO_H - 8, colour, 2);
  const end = textCentred(c, m.name, left + INFO_W / 2, top + 14, 2, '#5c4632');
  if (m.shiny) drawText(c, '*', end + 3, top + 14, 2, '#eec23f', TEXT_SHADOW);
  drawShowcase(c, sp, left, top);
  const x = left + 142;
  let y = top + 48;
  for (const [label, value, ink] of m.rows) {
    drawText(c, label, x, y, 1, '#a8845c');
    drawText(c, value, x, y + 9, 1, ink || '#3a2a18');
    y += 24;
  }
  if (!m.have) {
    drawText(c, 'NOT COLLECTED YET', x, y + 4, 1, '#a8845c');
    drawText(c, m.back ? 'COMES BACK IN SEASON' : 'PULL OR BREED TO REVEAL', x, y + 16, 1, '#c4a05c');
  }
  const bottom = top + INFO_H;
  m.lore.split('|').forEach((line, k) => {
    if (line) textCentred(c, '"' + line + '"', left + INFO_W / 2, bottom - 46 + 11 * k, 1, '#8a6b4a');
  });
  textCentred(c, 'CLICK TO CLOSE', left + INFO_W / 2, bottom - 16, 1, '#a8845c');
}

const infoPicture = picture();

// The card for species infoPick on canvas c of W x H, t in seconds: all but
// the slime from its picture, the slime over it in a layer of its own.
function drawInfo(c, W, H, t) {
  const i = infoPick;
  const sp = SPECIES[i];
  if (!sp) return;
  const have = owned.includes(sp.id);
  const left = Math.round((W - INFO_W) / 2);
  const top = Math.round((H - INFO_H) / 2);
  const key = sp.id.startsWith('hyb') ? 'hyb' : sp.id;
  const m = {
    i, have, left, top, name: have ? spName(sp) : '???', shiny: have && shinyOwned[sp.id] === true,
    rows: have ? ownedRows(sp) : [['RARITY', RARITY_NAME[sp.r] || RARITY_NAME[0], RARITY_COLOR[sp.r] || RARITY_COLOR[0]],
      ['SEASON', seasonText(sp), null]],
    back: !have && !!sp.season && !seasonOpen(sp),
    lore: have ? (hasOwn(FLAVOR, key) ? FLAVOR[key] : '') : '?????|?????',
  };
  drawPicture(c, infoPicture, modelKey(m), [left, top, left + INFO_W, top + INFO_H], (p) => paintInfo(p, sp, m));
  recordLayer('info-slime');
  drawShowcaseSlime(c, sp, i, have, left, top, t);
}

// A press on the full-window layer: it closes the bestiary card, or goes to
// the album while that is shown.
function infoPress(mx, my, e) {
  lastUiTap = Date.now();
  if (infoPick !== null) {
    infoPick = null;
    sfx.pop();
    panelsChanged();
    return;
  }
  if (albumOpen && e.button === 0) albumClick(mx, my);
}
