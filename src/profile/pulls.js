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

const SPOT_BOOST = 0.15;
const SHINY_P = 0.08;
const ACC_DROP_P = 0.18;
const BREED_SHINY_P = 0.15;

const isHybridId = (id) => id.startsWith('hyb');
const baseSpecies = () => SPECIES.filter((sp) => !isHybridId(sp.id));
const pickOne = (list) => list[Math.floor(Math.random() * list.length)];

// This week's spotlight: a 32-bit string hash of the week key over the base
// species (worked out again when the day or the catalogue changed).
let spotMemo = { key: '', sp: null };
function spotIdx() {
  const key = SPECIES.length + '|' + localDayNow();
  if (key === spotMemo.key) return spotMemo.sp;
  const base = baseSpecies();
  let h = 0;
  for (const ch of weekKey()) h = (h * 31 + ch.charCodeAt(0)) | 0;
  spotMemo = { key, sp: base[Math.abs(h) % base.length] };
  return spotMemo.sp;
}

// Draws one species, updating the pity counters.
function rollSpecies() {
  pityRare += 1;
  pityLeg += 1;
  let rarity = RARITY_W.length - 1;
  if (pityLeg < PITY_LEG) {
    let x = Math.random() * 100;
    for (let i = 0; i < RARITY_W.length; i++) {
      x -= RARITY_W[i];
      if (x <= 0) {
        rarity = i;
        break;
      }
    }
    if (rarity === 0 && pityRare >= PITY_RARE) rarity = 1;
  }
  if (rarity >= 1) pityRare = 0;
  if (rarity === 3) pityLeg = 0;
  const base = baseSpecies();
  let pool = base.filter((sp) => sp.r === rarity && seasonOpen(sp));
  if (!pool.length) pool = base.filter(seasonOpen);
  if (!pool.length) pool = base;
  const spot = spotIdx();
  if (pool.includes(spot) && Math.random() < SPOT_BOOST) return spot;
  return pickOne(pool);
}

// Applies one pulled species: new ones are owned (and may be shiny),
// duplicates refund; any pull may drop a locked accessory.
function pullApply(sp) {
  const isNew = !owned.includes(sp.id);
  let shiny = false;
  if (isNew) {
    owned.push(sp.id);
    if (Math.random() < SHINY_P) {
      shiny = true;
      shinyOwned[sp.id] = true;
      stats.shiny = addSavedInt(stats.shiny, 1);
    }
  } else {
    glim = addSavedInt(glim, DUP_REFUND);
  }
  let acc = null;
  const locked = ACCS.filter((a) => !accOwned.includes(a.id));
  if (locked.length && Math.random() < ACC_DROP_P) {
    acc = pickOne(locked).id;
    accOwned.push(acc);
  }
  return { idx: SPECIES.indexOf(sp), isNew, shiny, acc };
}

const revealOpen = () => pullAnim !== null || pullResults !== null;

function doPull() {
  if (glim < PULL_COST || revealOpen()) return false;
  glim -= PULL_COST;
  stats.pulls = addSavedInt(stats.pulls, 1);
  const res = pullApply(rollSpecies());
  markDirty();
  checkDex();
  pullAnim = { t0: performance.now(), idx: res.idx, isNew: res.isNew, acc: res.acc, shiny: res.shiny };
  sfx.drop();
  setTimeout(() => sfx.reveal(), 700);
  return true;
}

// Ten pulls; a sheet of ten commons gets one rare-or-better in place of a
// pick, without touching the pity counters or the spotlight.
function doPull10() {
  if (glim < 10 * PULL_COST || revealOpen()) return false;
  glim -= 10 * PULL_COST;
  stats.pulls = addSavedInt(stats.pulls, 10);
  const picks = [];
  for (let i = 0; i < 10; i++) picks.push(rollSpecies());
  if (!picks.some((sp) => sp.r >= 1)) {
    const j = Math.floor(Math.random() * 10);
    const better = baseSpecies().filter((sp) => sp.r >= 1);
    const open = better.filter(seasonOpen);
    picks[j] = pickOne(open.length ? open : better);
  }
  const list = picks.map(pullApply);
  const refunded = DUP_REFUND * list.filter((r) => !r.isNew).length;
  markDirty();
  checkDex();
  const t0 = performance.now();
  pullResults = { t0, list, refunded };
  if (list.some((r) => r.isNew || r.shiny)) starUntil = t0 + 1400;
  sfx.drop();
  setTimeout(() => sfx.reveal(), 500);
  return true;
}

// Channel-wise average of two colours, halves rounded up.
function mixHex(h1, h2) {
  const a = hexRgb(h1);
  const b = hexRgb(h2);
  return '#' + a.map((v, i) => Math.floor((v + b[i] + 1) / 2).toString(16).padStart(2, '0')).join('');
}

function hybridName(a, b) {
  const raw = a.slice(0, Math.ceil(a.length / 2)) + b.slice(Math.floor(b.length / 2));
  return raw.charAt(0).toUpperCase() + raw.slice(1).toLowerCase();
}

// A new hybrid of A and B, or null when the hybrid counter is exhausted.
function makeHybrid(A, B) {
  if (!canMintHybrid()) return null;
  const pal = {};
  for (const k of ['o', 'b', 'l', 's', 'e', 'w', 'm', 'k']) pal[k] = mixHex(A.pal[k], B.pal[k]);
  pal.e = '#23332c';
  pal.w = '#ffffff';
  pal.m = '#23332c';
  const bump = A.r === B.r && Math.random() < 0.1 ? 1 : 0;
  const rec = { id: '', name: hybridName(A.name, B.name), r: Math.min(2, Math.max(A.r, B.r) + bump) };
  const from = () => (Math.random() < 0.5 ? A : B);
  rec.shape = from().shape;
  for (const k of ['trait', 'mv', 'sig']) {
    const v = from()[k];
    if (v !== undefined) rec[k] = v;
  }
  if (A.kr || B.kr) rec.kr = 'LOVES GLIM';
  const ps = from().ps;
  if (ps !== undefined) rec.ps = ps;
  rec.pal = pal;
  rec.top = (from().top || []).map((px) => px.slice());
  rec.bornAt = Date.now();
  rec.id = 'hyb' + hybSeq;
  hybSeq += 1;
  return rec;
}

// Breeds the two picked species into a new hybrid, born a baby.
function doBreed() {
  if (breedSel.length !== 2 || glim < BREED_COST || Date.now() < breedReadyAt || !canMintHybrid()) return false;
  const A = SPECIES[breedSel[0]];
  const B = SPECIES[breedSel[1]];
  if (!A || !B) return false;
  const child = makeHybrid(A, B);
  if (!child) return false;
  glim -= BREED_COST;
  stats.breeds = addSavedInt(stats.breeds, 1);
  breedReadyAt = Date.now() + BREED_CD;
  SPECIES.push(child);
  slotPh.push(Math.random() * 5);
  fitRanch();
  owned.push(child.id);
  let shiny = false;
  if ((shinyOwned[A.id] || shinyOwned[B.id]) && Math.random() < BREED_SHINY_P) {
    shiny = true;
    shinyOwned[child.id] = true;
    stats.shiny = addSavedInt(stats.shiny, 1);
  }
  breedMode = false;
  breedSel = [];
  markDirty();
  checkDex();
  pullAnim = { t0: performance.now(), idx: SPECIES.length - 1, isNew: true, egg: true, shiny };
  sfx.drop();
  setTimeout(() => sfx.reveal(), 700);
  toggleNursery(true);
  return true;
}
