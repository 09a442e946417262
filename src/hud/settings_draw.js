'use strict';
// Drawing of the settings panel: the card with its title, the rows clipped
// to their viewport (hover, red rows, the volume slider), the scrollbar, and
// the footer with the lifetime counters and the version.

// The card at 0.96 opacity is drawn as it is; what lies on it (title,
// version, counters, rows, slider, scrollbar: all opaque) comes from a
// picture made again only when what it shows changed.
const settingsPicture = picture();

function drawSettings() {
  const c = ctx;
  const [x, y, w, ph] = settingsRect();
  c.globalAlpha = 0.96;
  c.fillStyle = '#f7ecd7';
  c.fillRect(x, y, w, ph);
  c.strokeStyle = '#8a6b4a';
  c.lineWidth = 2;
  c.strokeRect(x + 2, y + 2, w - 4, ph - 4);
  c.globalAlpha = 1;
  const [top, bottom] = settingsView();
  const rows = settingsRows();
  const hx = curX > -9000 && curY >= top && curY <= bottom ? curX : -9999;
  const hover = rows.findIndex((r) => inRect(r, hx, curY));
  const key = [x, y, w, ph, hover, setScroll, setMaxScroll(), vol, newVer, APP_VER, JSON.stringify(stats),
    SETTINGS_ROWS.map((row) => row.label() + (settingsRowRed(row.id) ? '!' : '')).join(',')].join('|');
  drawPicture(c, settingsPicture, key, [x, y, x + w, y + ph], (p) => paintSettings(p, x, y, w, ph, rows, hover));
}

function paintSettings(c, x, y, w, ph, rows, hover) {
  // Title, version and counters stay inside the card's outline, however
  // long they get.
  c.save();
  c.beginPath();
  c.rect(x + 3, y + 3, w - 6, ph - 6);
  c.clip();
  textCentred(c, 'SETTINGS', x + w / 2, y + 11, 1, '#5c4632');
  drawSettingsCounters(c, x, w, y + ph, drawSettingsVersion(c, x, w, y + ph - 14));
  c.restore();
  drawSettingsRows(c, x, y, ph, rows, hover);
  drawSettingsScrollbar(c, x, y, ph);
}

// The version in the footer's last row, at x + 152; a newer one found by the
// update probe in gold and bold (one px wider) at x + 120. A text that would
// reach the card's outline (x + w - 3) ends at the right margin instead,
// never left of the left one (the clip cuts what still does not fit).
// Answers where it starts.
function drawSettingsVersion(c, x, w, ty) {
  const t = newVer ? 'NEW V' + newVer + '!' : 'V' + APP_VER;
  const tw = textW(t, 1) + (newVer ? 1 : 0);
  const at = newVer ? x + 120 : x + 152;
  const tx = at + tw <= x + w - 3 ? at : Math.max(x + 8, x + w - 8 - tw);
  if (newVer) drawText(c, t, tx, ty, 1, '#d4a017', null, true);
  else drawText(c, t, tx, ty, 1, '#b09a78');
  return tx;
}

// The footer's rows of counters, up from the card's bottom; the last is the
// version's row. Three counters do not fit left of the version, nor (with
// counts in the hundreds) on one line of the card, so the focus time has the
// version's row and the two lines above hold the rest.
const SET_FOOTER_ROWS = [32, 23, 14];
// Space kept between the focus time and the version.
const SET_VERSION_GAP = 6;

// The lifetime counters at x + 16 while they fit between the card's 8 px
// margins (x + 8 to x + w - 8), the focus time left of the version starting
// at versionX; a focus time that has no room there ends the second line.
// Lines that had to move start at the same x.
function drawSettingsCounters(c, x, w, bottom, versionX) {
  const s = stats;
  const focusMin = Math.floor(s.focusSec / 60);
  const focus = focusMin < 1000 ? ['FOCUS', focusMin, 'M'] : ['FOCUS', Math.floor(focusMin / 60), 'H'];
  const room = [x + 8, x + w - 8];
  const besideVersion = [x + 8, versionX - SET_VERSION_GAP];
  const alone = fitCounterLine(besideVersion, x + 16, [focus]);
  const focusFits = alone[1] + textW(alone[0], 1) <= besideVersion[1];
  const lines = [
    fitCounterLine(room, x + 16, [['PULLS', s.pulls, ''], ['BREEDS', s.breeds, ''], ['SHINY', s.shiny, '']]),
    fitCounterLine(room, x + 16, [['TREATS', s.treats, ''], ['PLAYS', s.plays, ''], ...(focusFits ? [] : [focus])]),
    ...(focusFits ? [alone] : []),
  ];
  const x0 = Math.min(...lines.map((line) => line[1]));
  lines.forEach(([t], i) => drawText(c, t, x0, bottom - SET_FOOTER_ROWS[i], 1, '#8a6b4a'));
}

// A count made short: 1234 as 1.2K (as 1K when `whole`), 56789 as 56K,
// 1234567 as 1.2M; rounded down, so a count never reads higher than it is.
function shortCount(n, whole) {
  const v = Math.max(0, Math.floor(Number(n) || 0));
  if (v < 1000) return String(v);
  for (const [unit, size] of [['K', 1e3], ['M', 1e6], ['B', 1e9], ['T', 1e12]]) {
    const q = v / size;
    if (q < 10 && !whole) return (Math.floor(q * 10) / 10) + unit;
    if (q < 1000) return Math.floor(q) + unit;
  }
  return '999T';
}

// One line of counters [label, count, unit] and where it starts: as
// written at x0 when it fits the room [left, right]; else with single
// spaces, ending at the right margin but never left of the left one; else
// with the counts made short, then shorter. (A line that still does not fit
// is cut by the card's clip.)
function fitCounterLine([left, right], x0, items) {
  const join = (gap, count) => items.map(([label, n, unit]) => label + ' ' + count(n) + unit).join(gap);
  let t = join('  ', String);
  if (x0 + textW(t, 1) <= right) return [t, x0];
  t = join(' ', String);
  if (textW(t, 1) > right - left) t = join(' ', (n) => shortCount(n, false));
  if (textW(t, 1) > right - left) t = join(' ', (n) => shortCount(n, true));
  return [t, Math.max(left, Math.min(x0, right - textW(t, 1)))];
}

// The rows clipped to their viewport; `hover` is the row under the pointer
// (-1: none).
function drawSettingsRows(c, x, y, ph, rows, hover) {
  const [top, bottom] = settingsView();
  c.save();
  c.beginPath();
  c.rect(x + 2, top, 186, ph - SET_VIEW_TOP - SET_VIEW_BOT);
  c.clip();
  c.lineWidth = 1;
  rows.forEach((r, i) => {
    const [rx, ry, rw, rh] = r;
    if (ry + rh < top || ry > bottom) return;
    const row = SETTINGS_ROWS[i];
    const red = settingsRowRed(row.id);
    c.fillStyle = red ? '#e05a6e' : i === hover ? '#efe0c2' : '#e3d0aa';
    c.fillRect(rx, ry, rw, rh);
    c.strokeStyle = '#8a6b4a';
    c.strokeRect(rx + 0.5, ry + 0.5, rw - 1, rh - 1);
    const label = row.label();
    drawText(c, label, Math.round(x + 95 - textW(label, 1) / 2), ry + 6, 1, red ? '#fff6e8' : '#5c4632');
    if (row.id === 'sound') drawVolumeSlider(c, r);
  });
  c.restore();
}

function drawVolumeSlider(c, [rx, ry, rw, rh]) {
  const tx = rx + 8;
  const ty = ry + rh - 5;
  const tw = rw - 16;
  c.fillStyle = '#8a6b4a';
  c.fillRect(tx, ty, tw, 3);
  if (!(vol > 0.001)) return;
  const fw = Math.round(tw * vol);
  c.fillStyle = '#e08a5a';
  c.fillRect(tx, ty, fw, 3);
  c.fillRect(tx + fw - 2, ty - 2, 4, 7);
}

function drawSettingsScrollbar(c, x, y, ph) {
  const max = setMaxScroll();
  if (max <= 0) return;
  const view = ph - SET_VIEW_TOP - SET_VIEW_BOT;
  const top = y + SET_VIEW_TOP;
  const bottom = top + view;
  const th = Math.max(18, view * view / (view + max));
  const thumbTop = top + (view - th) * setScroll / max;
  c.fillStyle = '#d8c49a';
  c.fillRect(x + 183, top, 3, view);
  c.fillStyle = '#8a6b4a';
  c.fillRect(x + 182, thumbTop, 5, th);
  for (let k = 0; k < 3; k++) {
    c.fillRect(x + 184 - k, top + 3 + k, 1 + 2 * k, 1);
    c.fillRect(x + 182 + k, bottom - 6 + k, 5 - 2 * k, 1);
  }
}
