'use strict';
// Gaining species with glim: pulls with their pity counters and the weekly
// spotlight, and breeding of hybrids with its cooldown.

const RARITY_W = [60, 28, 9.5, 2.5];
const BREED_COST = 20;
const BREED_CD = 18000000;
const PITY_RARE = 12;
const PITY_LEG = 50;

// Owned species ids, base and hybrid, in order of gain.
let owned = ['sprout'];
// Pulls since the last rare-or-better and since the last legendary.
let pityRare = 0;
let pityLeg = 0;
// Number of the next hybrid, and the wall clock from which breeding is allowed.
let hybSeq = 0;
let breedReadyAt = 0;

// The hybrid counter can go on: a safe integer below 2^53 - 1, and fewer
// hybrids than a load restores, so no bred hybrid is ever dropped at the
// next start.
function canMintHybrid() {
  if (!Number.isSafeInteger(hybSeq) || hybSeq < 0 || hybSeq >= Number.MAX_SAFE_INTEGER) return false;
  return SPECIES.filter((sp) => sp.id.startsWith('hyb')).length < MAX_SAVED_HYBRIDS;
}
