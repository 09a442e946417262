'use strict';
// Catalogue rules over the constant tables: season windows, and the personality
// of every base species, set once at load before the save is read.

// True when the record (species or accessory) has no season, or today's local
// date lies inside its season window (both ends inclusive; a window may wrap
// the year end). A season key the table does not know counts as closed.
function seasonOpen(sp) {
  if (!sp || !sp.season) return true;
  const win = hasOwn(SEASONS, sp.season) ? SEASONS[sp.season] : null;
  if (!win) return false;
  const now = new Date(Date.now());
  const d = now.getMonth() * 100 + now.getDate();
  const lo = win[0][0] * 100 + win[0][1];
  const hi = win[1][0] * 100 + win[1][1];
  return lo <= hi ? (d >= lo && d <= hi) : (d >= lo || d <= hi);
}

// Base records only: hybrids are appended later and carry their own.
function assignBasePersonalities() {
  for (const sp of SPECIES) sp.ps = PSY_ASSIGN[sp.id];
}

assignBasePersonalities();
