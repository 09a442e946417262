'use strict';
// Drawing of the accessories: the pixel figures of ACC_ART anchored to the
// top centre of the wearer, and the secondary motion that makes a worn piece
// follow a moving body.

// The wearer's motion of the current draw: {jig, lean, bob, sq, t, ph}, set
// by the drawer of a moving slime just before drawAcc and cleared right
// after; null for still pictures (panels, cards, shop, photos).
let accMV = null;

const ACC_BY_ID = new Map(ACCS.map((a) => [a.id, a]));

function fillAccRects(c, rects, x, ay, u) {
  for (const [colour, l, t, w, h, how] of rects) {
    if (how === 'line') {
      c.strokeStyle = colour;
      c.lineWidth = u;
      c.strokeRect(x + l * u, ay + t * u, w * u, h * u);
    } else {
      c.fillStyle = colour;
      c.fillRect(x + l * u, ay + t * u, w * u, h * u);
    }
  }
}

// The propeller's blades about (x, ay - 5u), turning at propSpin radians per
// second of the page clock: one solid bar at rest, a blurred cross in flight.
function drawPropBlades(c, x, ay, u) {
  const spinning = propSpin !== 0;
  const bar = spinning ? 'rgba(224,90,110,0.75)' : '#e05a6e';
  const tip = spinning ? 'rgba(90,200,240,0.8)' : '#5ac8f0';
  c.save();
  c.translate(x, ay - 5 * u);
  c.rotate(performance.now() / 1000 * propSpin);
  const rects = [[bar, -8, -1, 16, 2]];
  if (spinning) rects.push([bar, -1, -8, 2, 16]);
  rects.push([tip, -8, -1, 3, 2], [tip, 5, -1, 3, 2]);
  fillAccRects(c, rects, 0, 0, u);
  c.restore();
}

// A wing on each side of the head, each turned up about its inner lower
// corner; the left one is the mirror image of the right.
function drawAccWings(c, x, ay, u) {
  const img = wingImg(1, '#f2f6ff');
  const w = 12 * 0.9 * u;
  const h = 8 * 0.9 * u;
  c.imageSmoothingEnabled = false;
  for (const side of [1, -1]) {
    c.save();
    c.translate(x + side * 9 * u, ay + 4 * u);
    c.scale(side, 1);
    c.rotate(-0.15);
    c.drawImage(img, 0, -h, w, h);
    c.restore();
  }
}

// Accessory id for a wearer whose top centre is (x, y), at u pixels per
// accessory unit, without motion; an unknown id draws nothing.
function drawAccRaw(c, id, x, y, u) {
  const acc = ACC_BY_ID.get(id);
  if (!acc) return;
  const ay = y + acc.dy * u;
  if (id === 'halo') {
    const w = 15 * u;
    c.imageSmoothingEnabled = false;
    c.drawImage(haloImg(), x - 7.5 * u, ay - 0.17 * w, w, 0.33 * w);
  }
  if (id === 'wings') drawAccWings(c, x, ay, u);
  fillAccRects(c, ACC_ART[id] || [], x, ay, u);
  if (id === 'prop') drawPropBlades(c, x, ay, u);
}

// Offset [ox, oy] and turn of a worn accessory of motion class kind for the
// wearer's motion m at unit u.
function accSway(kind, m, u) {
  switch (kind) {
    case 'hat': return [0, 0.5 * m.sq * u - 0.22 * m.bob, 0.3 * m.lean + 0.55 * m.jig];
    case 'face': return [5 * m.jig, 0.3 * m.sq * u, 0.12 * m.jig];
    case 'tail': return [-3.5 * m.jig, 2 * Math.abs(m.jig) + 0.4 * m.sq * u, -0.7 * m.lean - 1.4 * m.jig];
    default: return [-2 * m.jig, Math.sin(2.1 * m.t + m.ph) * 0.7 * u - 0.45 * m.bob + 0.4 * m.sq * u, 0.2 * m.jig];
  }
}

// Accessory id as worn: with the wearer's motion accMV set (and motion not
// reduced) it turns about the anchor and lags by its class; else as drawn on
// a card. Leaves the context's transform as it found it.
function drawAcc(c, id, x, y, u) {
  const kind = hasOwn(ACC_MOTION, id) ? ACC_MOTION[id] : null;
  if (!accMV || !kind || reduceMotion) {
    drawAccRaw(c, id, x, y, u);
    return;
  }
  const [ox, oy, rot] = accSway(kind, accMV, u);
  c.save();
  c.translate(x, y);
  c.rotate(rot);
  c.translate(-x + ox, -y + oy);
  drawAccRaw(c, id, x, y, u);
  c.restore();
}
