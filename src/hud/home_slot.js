'use strict';
// The HOME slot at the top middle of the display under the pointer: shown
// while something is held, a release in it sends the pet or a companion
// home and puts the ball or furniture away. One test decides both the
// highlight and the release, so what lights up is what counts.

const HOME_HALF_W = 66;
const HOME_REACH = 50;

// The slot's display: the one under the pointer, else the one at the
// window's top middle.
function homeSlotArea(mx, my) {
  return mx > -9000 && my > -9000 ? displayArea(mx, my) : displayArea(winW / 2, 0);
}

// Whether a release at (mx, my) lands in the slot. No lower bound: a pointer
// thrown upward stops at the display's top edge, and that counts.
function inHomeSlot(mx, my) {
  const a = homeSlotArea(mx, my);
  return my - a.top <= HOME_REACH && Math.abs(mx - a.cx) <= HOME_HALF_W;
}

// The ball or a piece of furniture (kind) dropped into the slot at (mx, my);
// without my, the pointer's height picks the display.
function putAway(kind, mx, my = curY) {
  if (!takeToyAway(kind)) return;
  popText('PUT AWAY', mx, homeSlotArea(mx, my).top + 62, 1.2);
  sfx.pop();
  markDirty();
}

const somethingHeld = () => held || !!moraHeld || propHeld !== null || ballHeld;

function drawHomeSlot() {
  if (!somethingHeld()) return;
  const c = ctx;
  const a = homeSlotArea(curX, curY);
  const hx = Math.round(a.cx - HOME_HALF_W);
  const top = a.top;
  const hot = curX > -9000 && inHomeSlot(curX, curY);
  const line = hot ? '#4c9e50' : '#8a6b4a';
  c.globalAlpha = hot ? 0.98 : 0.85;
  c.fillStyle = hot ? '#cfe8b8' : '#f3e6cd';
  c.fillRect(hx, top + 6, 132, 42);
  c.strokeStyle = line;
  c.lineWidth = 2;
  c.strokeRect(hx + 2, top + 8, 128, 38);
  drawSpr(c, 'house', hx + 24, top + 28, 3, line);
  const label = propHeld !== null || ballHeld ? 'PUT AWAY' : 'SEND HOME';
  drawText(c, label, hx + 44, top + 25, 1, hot ? '#2f7a36' : '#5c4632', null, true);
  c.globalAlpha = 1;
}
