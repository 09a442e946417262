'use strict';
// The economy of the profile: experience and levels, glim and its passive
// drip, lifetime counters, the daily and weekly payouts, collection
// milestones, bond points and the baby window of newborn hybrids.

const SLEEP_AFTER = 300000;
const RETURN_GRUMPY = 1200000;
const XP_PER_LEVEL = 300;
const PULL_COST = 50;
const DUP_REFUND = 15;
const START_GLIM = 500;
const DRIP_MS = 300000;
const DRIP_TICK_MS = 30000;
const BABY_MS = 3600000;
const MAX_STREAK = 36500;
const BOND_LVS = [0, 30, 90, 200, 400];
const BOND_NAMES = ['SHY', 'FRIEND', 'BUDDY', 'MORA', 'BESTIE'];
// [owned base species, glim reward]
const DEX_MILES = [[10, 15], [20, 25], [30, 40], [40, 60], [50, 80], [58, 150], [62, 200]];

// Throwable treats in menu order; treatKind indexes them.
const TREATS = [{ id: 'cookie', xp: 60 }, { id: 'cake', xp: 200 }, { id: 'chili', xp: 60 }, { id: 'coffee', xp: 40 }];

let xp = 0;
let level = 0;
/** @type {number} */
let glim = START_GLIM;
let stats = { pulls: 0, breeds: 0, shiny: 0, treats: 0, plays: 0, focusSec: 0 };
let dexMile = 0;
let lastDaily = '';
let dailyStreak = 0;
let lastWeekly = '';
let bond = {};
// Page clock of the earliest next bond gain; wall clock of the next drip.
let bondLast = 0;
let dripAt = Date.now() + DRIP_MS;

// A short pop-up text; life is how long it shows, in the effect layer's units.
function popText(t, x, y, life) {
  bangs.push({ x, y, life, t });
}

const activeSpecies = () => SPECIES[active] || SPECIES[0];
const petShown = () => !petHome && performance.now() >= boxHide;

function gainXp(n, bx, by) {
  const previous = xp;
  xp = addSavedInt(xp, n);
  if (!seen && xp >= 50) seen = true;
  const every = activeSpecies().r === 3 ? 300 : 600;
  if (Math.floor(xp / every) > Math.floor(previous / every)) {
    glim = addSavedInt(glim, 1);
    if (bx !== null && bx !== undefined && petShown()) {
      popText('💎', bx, by, 1);
      starUntil = performance.now() + 900;
      sfx.heart();
    }
  }
  level = Math.min(3, Math.floor(xp / XP_PER_LEVEL));
  markDirty();
}

// The passive drip, checked every 30 s; a long pause of the machine pays
// once, not a batch.
function dripTick() {
  const now = Date.now();
  if (now < dripAt) return false;
  dripAt = now + DRIP_MS;
  const lucky = Math.random() < 0.02;
  glim = addSavedInt(glim, lucky ? 30 : 3);
  gainXp(15, null);
  if (lucky && petShown()) {
    const t = performance.now();
    popText('LUCKY +30!', petX, petY - 100, 2.5);
    starUntil = t + 1200;
    sfx.reveal();
    if (activeSpecies().kr) munchUntil = t + 500;
    for (const p of moras) {
      const sp = SPECIES[p.sp];
      if (sp && sp.kr) {
        p.faceId = 'munch';
        p.faceT = t + 500;
      }
    }
  }
  return true;
}

// Pays every collection milestone the owned base species have reached.
function checkDex() {
  const n = owned.filter((id) => !id.startsWith('hyb')).length;
  while (dexMile < DEX_MILES.length && n >= DEX_MILES[dexMile][0]) {
    const [count, reward] = DEX_MILES[dexMile];
    glim = addSavedInt(glim, reward);
    dexMile += 1;
    startStep('dex', () => {
      popText('DEX ' + count + '! +' + reward, petX, petY - 120, 2);
      sfx.reveal();
    });
    markDirty();
  }
}

// The stipend of a day in a streak: 10, 13, ... 28 from the seventh day.
const dailyGift = (streak) => 10 + 3 * Math.min(6, streak - 1);

function bondLvl(id) {
  const pts = hasOwn(bond, id) ? bond[id] : 0;
  return BOND_LVS.filter((t) => pts >= t).length;
}

function bondGain(id, n) {
  const now = performance.now();
  if (!id || now < bondLast) return;
  bondLast = now + 12000;
  bond[id] = addSavedInt(hasOwn(bond, id) ? bond[id] : 0, n);
  markDirty();
}

function isBaby(sp) {
  return !!sp && typeof sp.id === 'string' && sp.id.startsWith('hyb') && !!sp.bornAt && Date.now() - sp.bornAt < BABY_MS;
}

function drawPaci(c, x, y, u) {
  c.fillStyle = '#7db8e8';
  c.fillRect(x - 2.5 * u, y - 1.5 * u, 5 * u, 4 * u);
  c.fillStyle = '#ffd75e';
  c.fillRect(x - 1.5 * u, y - 0.5 * u, 3 * u, 3 * u);
}

const DAY_MS = 86400000;

// The local day of the wall clock as a key (YYYY-MM-DD), read from the clock
// at most once a second: what depends only on the day (the seasons, the
// week's spotlight) is worked out again when the day changed, not on every
// frame that draws it.
let dayNow = { at: -Infinity, key: '' };
function localDayNow() {
  const wall = Date.now();
  if (!(Math.abs(wall - dayNow.at) < 1000)) dayNow = { at: wall, key: localIsoDayKey(new Date(wall)) };
  return dayNow.key;
}

// ISO week of the local calendar date of d, counted in UTC days so that a
// daylight-saving change cannot stretch a week.
function weekKey(d = new Date()) {
  const date = d instanceof Date ? d : new Date(d);
  const utc = Date.UTC(date.getFullYear(), date.getMonth(), date.getDate());
  const weekday = new Date(utc).getUTCDay() || 7;
  const thursday = new Date(utc + (4 - weekday) * DAY_MS);
  const year = thursday.getUTCFullYear();
  const week = Math.ceil(((thursday.getTime() - Date.UTC(year, 0, 1)) / DAY_MS + 1) / 7);
  return year + '-W' + pad2(week);
}

// The week key older saves wrote.
function legacyWeekKey(d) {
  const date = d instanceof Date ? d : new Date(d);
  const jan1 = new Date(date.getFullYear(), 0, 1);
  const days = (date.getTime() - jan1.getTime()) / DAY_MS;
  return date.getFullYear() + 'W' + Math.ceil((days + jan1.getDay() + 1) / 7);
}

// A legacy key counts as this week only when the save itself was made this ISO week.
function weeklyKeyMatches(value, now, savedAt) {
  if (value === weekKey(new Date(now))) return true;
  if (typeof value !== 'string' || !/^\d{4}W\d{1,2}$/.test(value)) return false;
  if (!isFiniteNumber(savedAt) || savedAt <= 0) return false;
  const at = new Date(savedAt);
  return legacyWeekKey(at) === value && weekKey(at) === weekKey(new Date(now));
}
