'use strict';
// Small value helpers shared by the whole page.

// Whether k is o's own key (not one inherited from Object's prototype).
const hasOwn = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// v kept within [lo, hi].
const clampTo = (v, lo, hi) => Math.max(lo, Math.min(hi, v));

// Whether the point (px, py) lies in the box r = [x, y, w, h], edges included.
const inRect = (r, px, py) => px >= r[0] && px <= r[0] + r[2] && py >= r[1] && py <= r[1] + r[3];

// A tracked pointer velocity counts only while its last sample is fresh: a
// drag held still sends no moves, so a sample older than 200 ms means 0.
const FRESH_V_MS = 200;
const freshV = (v, lastT, now) => (now - lastT > FRESH_V_MS ? 0 : v);
