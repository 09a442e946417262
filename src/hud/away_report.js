'use strict';
// The away report: after a launch that paid glim for the time away, a small
// panel on the menu circle's display for 9 s or until it is clicked.

// null or {mins, gems, until (page clock)}; made by the profile load.
let awayReport = null;

function awayReportRect() {
  const a = fabArea();
  return [Math.round(a.cx - 95), a.top + 54, 190, 78];
}

// A press on the report dismisses it; true when it took the press.
function awayReportPress(mx, my) {
  if (!awayReport) return false;
  const a = fabArea();
  if (!(Math.abs(mx - a.cx) < 95 && my >= a.top + 54 && my <= a.top + 132)) return false;
  awayReport = null;
  return true;
}

function drawAwayReport(now) {
  if (awayReport && now > awayReport.until) awayReport = null;
  if (!awayReport) return;
  const c = ctx;
  const [x, y, w, h] = awayReportRect();
  const mid = x + w / 2;
  const centred = (t, ty, colour, s = 1) => drawText(c, t, Math.round(mid - textW(t, s) / 2), ty, s, colour);
  c.fillStyle = '#f7ecd7';
  c.fillRect(x, y, w, h);
  c.strokeStyle = '#8a6b4a';
  c.lineWidth = 2;
  c.strokeRect(x + 2, y + 2, w - 4, h - 4);
  centred('AWAY REPORT', y + 8, '#5c4632');
  centred(awayReport.mins + ' MIN AWAY', y + 22, '#8a6b4a');
  const gems = '+' + awayReport.gems;
  const gx = Math.round(mid - 8 - textW(gems, 2) / 2);
  drawText(c, gems, gx, y + 38, 2, '#2f9e63');
  bubbleIcon(c, gx + textW(gems, 2) + 2 + 6, y + 45);
  centred('WELCOME BACK', y + 64, '#b09468');
}
