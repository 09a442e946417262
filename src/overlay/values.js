'use strict';
// Small value helpers shared by the whole page.

// Whether k is o's own key (not one inherited from Object's prototype).
const hasOwn = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// v kept within [lo, hi].
const clampTo = (v, lo, hi) => Math.max(lo, Math.min(hi, v));
