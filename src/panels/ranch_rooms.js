'use strict';
// The ranch's rooms: one per species of the page with its slime (or a
// silhouette), pips, gear slot, summon toggle, pills, name and info button;
// the shop cells of shop mode; the accessory picker over them.

const moraOf = (i) => moras.find((p) => p.sp === i) || null;

// The face of an owned species' room at time t.
function roomFace(i, t) {
  const ph = slotPh[i] || 0;
  if (i === active && petHome) return 'sleeping';
  if ((t + ph) % 4 < 0.16) return 'blink';
  if (i === active && (t + ph) % 7 < 1.4) return 'happy';
  if ((t + ph) % 9 < 1.0) return Math.sin(ph * 10) < 0 ? 'lookL' : 'lookR';
  return 'idle';
}

// What a room shows, as plain values: its picture is made again only when
// one of them changed (the rename's cursor blinks). The slime's face, which
// changes with time, is not in the picture.
function roomModel(i, x, y, t, have, anyAcc) {
  const sp = SPECIES[i];
  const isActive = i === active;
  const editing = !!(nameEdit && nameEdit.i === i);
  return {
    i, x, y, have, picked: breedSel.includes(i), isActive,
    shiny: have && shinyOwned[sp.id] === true,
    gear: have && hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null,
    anyAcc: have && anyAcc,
    out: have && moraOf(i) !== null,
    parked: isActive && petHome,
    pill: !have ? null : isBaby(sp) ? 'BABY' : sp.ps ? sp.ps.toUpperCase() : null,
    soon: !have && !!sp.season && !seasonOpen(sp),
    editing,
    // The rename buffer with a blinking cursor, the display name, or ???.
    name: editing ? nameEdit.buf + (Math.floor(t * 3) % 2 === 0 ? '_' : ' ') : have ? spName(sp) : '???',
  };
}

// The strip between the summon toggle and the gear slot that a room's name
// (and a shiny one's star) stays in, from the room's x.
const ROOM_NAME_STRIP = [24, 80];

// What of a room's name shows and where it starts, from the room's x: as
// written, centred at 50, when it and the star 2 px past its end (with their
// shadows) stay inside the strip; else moved into it; else cut to what fits,
// at its end, or while it is typed at its start, so the cursor shows.
function roomNameFit(text, star, typing) {
  const [left, right] = ROOM_NAME_STRIP;
  const reach = (t) => 6 * t.length + (star ? 8 : 0);
  let t = text;
  while (t.length > 1 && reach(t) > right - left) t = typing ? t.slice(1) : t.slice(0, -1);
  return [t, clampTo(Math.round(50 - textW(t, 1) / 2), left, right - reach(t))];
}

// The name on the floor strip: the rename in its pink, an owned species'
// name light (a star after it for a shiny one), ??? for one not owned.
function roomName(c, m) {
  const y = m.y + 80;
  const star = m.shiny && !m.editing;
  const [text, at] = roomNameFit(m.name, star, m.editing);
  const end = drawText(c, text, m.x + at, y, 1, m.editing ? '#ffd0d8' : m.have ? '#fff2dc' : '#e0cba4', TEXT_SHADOW);
  if (star) drawText(c, '*', end + 2, y, 1, '#eec23f', TEXT_SHADOW);
}

// The room but its slime: the wall and floor, pips, gear slot, summon
// toggle, pill, name and info button (a silhouette's "?" and SOON pill lie
// on it, so they go with the silhouette).
function paintRoom(c, m) {
  const { i, x, y } = m;
  const sp = SPECIES[i];
  const border = m.picked ? '#e05a6e' : m.isActive ? '#2f9e63' : RARITY_COLOR[sp.r] || RARITY_COLOR[0];
  roomBox(c, sp, x, y, border, m.picked || m.isActive || sp.r >= 2 ? 3 : 2);
  if (m.have) {
    rarityPips(c, sp.r, x + 6, y + 6);
    if (m.anyAcc) {
      fillBox(c, x + 82, y + 78, 16, 12, '#e8d9b8', '#8a6b4a', 1);
      if (m.gear) drawAccInCell(c, m.gear, x + 82, y + 78, 16, 12, 0.7);
      else drawText(c, '-', x + 88, y + 81, 1, '#8a6b4a');
    }
    fillBox(c, x + 4, y + 78, 16, 12, m.out ? '#7de8f0' : m.parked ? '#7dd87d' : '#e8d9b8', '#8a6b4a', 1);
    drawText(c, m.out ? '-' : '+', x + 10, y + 81, 1, '#2b1030');
    if (m.pill === 'BABY') pillLeftOf(c, 'BABY', x + 82, y + 4, '#5c86b0', '#ffe9c4');
    else if (m.pill) pillLeftOf(c, m.pill, x + 82, y + 4, '#6b5338', '#ffe9c4');
  }
  roomName(c, m);
  infoButton(c, x + 84, y + 4);
}

// The slime over its room's picture: an owned species in its face of the
// moment with its gear on, or the silhouette with "?" (and SOON out of
// season). A slime drawn scaled picks its pixels by where it lands on the
// canvas, so it is drawn in the world, not into a picture; nothing of the
// picture lies over it.
function drawRoomSlime(c, m, t) {
  const { i, x, y } = m;
  if (m.have) {
    c.drawImage(sprite(roomFace(i, t), i, false), x + 25, y + 38, 50, 36);
    if (m.gear) drawAcc(c, m.gear, x + 50, y + 39, 1.4);
    return;
  }
  c.drawImage(sprite('idle', i, true), x + 25, y + 38, 50, 36);
  drawText(c, '?', x + 47, y + 44, 2, '#8a6b4a');
  if (m.soon) {
    const w = textW('SOON', 1) + 6;
    c.fillStyle = '#8a6b4a';
    c.fillRect(x + 50 - w / 2, y + 53, w, 11);
    textCentred(c, 'SOON', x + 50, y + 55, 1, '#ffe9c4');
  }
}

// Room pictures by place on the page, each a few px larger than its
// 100 x 92 room on every side.
const roomPictures = [];
const ROOM_PICTURE_PAD = 8;

// The rooms of the page (`items`: species indices), each from its picture
// and a layer of the frame's recording of its own: a slime that blinks is
// shown again alone, not the whole window.
function drawRooms(c, t, items) {
  const have = new Set(owned);
  const anyAcc = accOwned.length > 0;
  items.forEach((i, k) => {
    const { x, y } = cellOf(k);
    recordLayer('ranch-room-' + k);
    const m = roomModel(i, x, y, t, have.has(SPECIES[i].id), anyAcc);
    if (!roomPictures[k]) roomPictures[k] = picture();
    const pad = ROOM_PICTURE_PAD;
    drawPicture(c, roomPictures[k], modelKey(m), [x - pad, y - pad, x + ROOM_W + pad, y + ROOM_H + pad],
      (p) => paintRoom(p, m));
    drawRoomSlime(c, m, t);
  });
}

const accPrice = (a) => (typeof a.cost === 'number' ? a.cost : ACC_COST);

function drawShopCells(c, t, items) {
  items.forEach((ai, k) => {
    const a = ACCS[ai];
    const { x, y } = cellOf(k);
    const have = accOwned.includes(a.id);
    const bw = !have && a.prem ? 3 : 2;
    roomBox(c, null, x, y, have ? '#4fbd82' : a.prem ? '#e8b83f' : '#8fd4f0', bw);
    c.fillStyle = '#d9c49a';
    c.fillRect(x + 34, y + 58, 32, 4);
    // Centred on its figure: a face piece hangs far below its anchor and
    // would cover the name. Kept inside the room's border (the wings are
    // wider than the room at this size).
    const inside = [x + bw, y + bw, ROOM_W - 2 * bw, ROOM_H - 2 * bw];
    drawAccCentred(c, a.id, x + 50, y + 36 + 2 * Math.sin(t * 2 + ai), 2.6, inside);
    if (a.season) drawText(c, 'EVT', x + 6, y + 6, 1, '#d98a2b');
    if (a.prem) drawSpr(c, 'star5', x + 6, y + 6, 1);
    textCentred(c, a.name, x + 50, y + 62, 1, '#6b5338');
    if (have) {
      textCentred(c, 'OWNED', x + 50, y + 80, 1, '#2f9e63');
    } else {
      const price = accPrice(a);
      bubbleIcon(c, x + 40, y + 85);
      drawText(c, String(price), x + 48, y + 80, 1, glim >= price ? '#5c4632' : '#c47070');
    }
  });
}

// The picker's cells: "none" (null) then every owned accessory, 4 columns,
// in a box centred across the window with its bottom 10 px above the bottom.
function accPickerLayout() {
  const items = [null, ...accOwned];
  const rows = Math.ceil(items.length / 4);
  const w = 150;
  const h = rows * 26 + 30;
  const bx = Math.round((RW - w) / 2);
  const by = rc.height - 10 - h;
  const cells = items.map((id, n) => [bx + 7 + 34 * (n % 4), by + 22 + 26 * Math.floor(n / 4), 30, 22, id]);
  return { bx, by, w, h, cells };
}

function drawAccPicker(c) {
  const { bx, by, w, h, cells } = accPickerLayout();
  const sp = SPECIES[accPick];
  const worn = sp && hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null;
  fillBox(c, bx, by, w, h, '#f7ecd7', '#8a6b4a');
  textCentred(c, 'EQUIP', bx + w / 2, by + 6, 1, '#5c4632');
  for (const [x, y, cw, ch, id] of cells) {
    const on = id === worn;
    fillBox(c, x, y, cw, ch, on ? '#b8e8c8' : '#efe0c2', on ? '#2f9e63' : '#c9b48e', 1);
    if (id) drawAccInCell(c, id, x, y, cw, ch, 1.2);
    else textCentred(c, '-', x + cw / 2, y + 8, 1, '#8a6b4a');
  }
}
