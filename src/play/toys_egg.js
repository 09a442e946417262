'use strict';
// The daily mystery egg: once a local day (after the first run is over and
// 20 s into the page) it drops beside the pet; pecked open, or on its own
// after 150 s, it hatches a new species or pays a small glim prize.

const EGG_DROP_AFTER = 20000;
const EGG_SELF_HATCH = 150000;
const EGG_PRIZE = 60;

// Places today's egg on the pet's deck, 120..180 px toward its middle.
function dropEgg(now = performance.now()) {
  const deck = petDeck();
  if (!deck) return;
  const side = petX < deck.x + deck.w / 2 ? 1 : -1;
  const x = clampPlatformX(petX + side * (120 + 60 * Math.random()), deck, 50);
  egg = { x, y: deck.y, plat: deck, t0: now, wob: 5 * Math.random() };
  popText('!', x, deck.y - 44, 1.4);
  sfx.drop();
}

// What the egg can hatch: common, rare or epic base species that are not
// owned and are in season.
const eggPool = () => SPECIES.filter((sp) => sp.r <= 2 && !owned.includes(sp.id) && !sp.id.startsWith('hyb') &&
  seasonOpen(sp));

function hatchEgg() {
  if (!egg) return;
  const { x, y } = egg;
  egg = null;
  scatterFx(10, x, 10, y - 8, y - 22, 45, 0, -90, 0.7, '#f4ead8');
  const pool = eggPool();
  if (pool.length) {
    const sp = pool[Math.floor(Math.random() * pool.length)];
    owned.push(sp.id);
    popText('NEW!', x, y - 50, 2);
    setTimeout(() => {
      popText((spName(sp) || sp.id).toUpperCase(), x, y - 66, 1.6);
      wakeFrames();
    }, 500);
  } else {
    glim = addSavedInt(glim, EGG_PRIZE);
    popText('+' + EGG_PRIZE, x, y - 50, 1.6);
  }
  hearts.push({ x, y: y - 40, life: 1.2 });
  sfx.reveal();
  markDirty();
}

// Reading the local date is slow, and the answer only changes at local
// midnight: once lastEgg is known to name today, the date is read again at
// the next local midnight, or a minute later when that comes first (the
// clock or the time zone may be changed meanwhile).
const EGG_DAY_RECHECK_MS = 60000;
// The lastEgg value known to name today, and the wall-clock time until which
// that holds.
let eggDayKey = null;
let eggDayUntil = 0;

function nextLocalMidnight(d) {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1).getTime();
}

// Whether lastEgg names the local day of wall-clock time `wall`.
function eggSpentToday(wall) {
  if (eggDayKey === lastEgg && wall >= eggDayUntil - EGG_DAY_RECHECK_MS && wall < eggDayUntil) return true;
  const today = new Date(wall);
  if (!localDayKeyMatches(lastEgg, today)) return false;
  eggDayKey = lastEgg;
  eggDayUntil = Math.min(nextLocalMidnight(today), wall + EGG_DAY_RECHECK_MS);
  return true;
}

// Each frame: the day's drop, and the hatch when its time has come (a peck
// or old age). The day is spent at the drop.
function eggStep(now, dt) {
  if (egg) {
    if ((egg.hatchAt && now >= egg.hatchAt) || now - egg.t0 > EGG_SELF_HATCH) hatchEgg();
    return;
  }
  if (!seen || !(now > EGG_DROP_AFTER) || plats.length === 0) return;
  const wall = Date.now();
  if (eggSpentToday(wall)) return;
  lastEgg = localIsoDayKey(new Date(wall));
  markDirty();
  dropEgg(now);
}
