'use strict';
// Reading the profile once at start: the reply's parse, the load pipeline in
// its fixed order with each key through its sanitizer, the migrations of
// older save forms and the payouts the load makes. A step that restores a
// saved value and fails marks the load failed (saving stays blocked); a step
// that only starts something and fails is reported and the load goes on.

const OFFLINE_MAX = 20;
const LOAD_FAILED_LIFE = 4;

function parseLoadedState(txt) {
  if (typeof txt !== 'string') throw new Error('state response is not text');
  const v = JSON.parse(txt);
  if (v === null) return {};
  if (typeof v !== 'object' || Array.isArray(v)) throw new Error('state response root is not an object');
  return v;
}

// A failed load: nothing is saved for the rest of the run, and the save
// notice says why (`e`, what failed).
function handleLoadFailure(e) {
  saveReady = false;
  markDirty();
  noteLoadFailure(e);
  const t = 'LOAD FAILED';
  popText(t, Math.round(winW / 2 - textW(t, 2) / 2), 100, LOAD_FAILED_LIFE);
}

// Runs a step that only starts something; a throw is reported, not fatal.
function startStep(tag, fn) {
  try {
    fn();
  } catch (e) {
    logCrash('LOAD-STEP ' + tag + ' ' + String((e && e.message) || e).slice(0, 200));
  }
}

function restoreHybrids(list) {
  if (!Array.isArray(list)) return;
  const seenIds = new Set(SPECIES.map((sp) => sp.id));
  for (const raw of list.slice(0, MAX_SAVED_HYBRIDS)) {
    const rec = sanitizeSavedHybrid(raw, seenIds);
    if (!rec) continue;
    SPECIES.push(rec);
    startStep('slot', () => slotPh.push(Math.random() * 5));
  }
}

function nextHybridSeq() {
  let next = 0;
  for (const sp of SPECIES) {
    const n = hybridNumber(sp.id);
    if (n >= 0) next = Math.max(next, n + 1);
  }
  return next;
}

function applyOfflineCredit(savedAt) {
  if (!savedAt) return;
  const minsAway = (Date.now() - savedAt) / 60000;
  const credit = Math.min(OFFLINE_MAX, Math.floor(minsAway / 10));
  if (credit <= 0) return;
  glim = addSavedInt(glim, credit);
  markDirty();
  startStep('away', () => {
    awayReport = { mins: Math.floor(minsAway), gems: credit, until: performance.now() + 9000 };
    setTimeout(() => sfx.reveal(), 800);
  });
}

// Older saves kept only a step or a mute flag; all three forms stay coherent.
function applyVolume(s) {
  const wasMuted = s.muted === true;
  volStep = sanitizeSavedInt(s.volStep, 0, 3);
  if (wasMuted) volStep = 3;
  vol = isFiniteNumber(s.vol) ? Math.max(0, Math.min(1, s.vol)) : VOL_STEPS[volStep];
  muted = vol <= 0.001;
  volStep = Math.round((1 - vol) * 3);
}

function applyPomodoro(s) {
  pomo = s.pomo === true;
  if (POMO_FOCI.includes(s.pomoFocusMin)) pomoFocusMin = s.pomoFocusMin;
  if (POMO_BREAKS.includes(s.pomoBreakMin)) pomoBreakMin = s.pomoBreakMin;
  if (pomo) {
    startStep('pomo', () => {
      pomoPhase = 'focus';
      pomoLen = pomoFocusMin * 60000;
      pomoUntil = Date.now() + pomoLen;
    });
  }
}

function restoreFab(fab) {
  if (!Array.isArray(fab) || fab.length !== 2) return;
  const [x, y] = fab;
  if (!isFiniteNumber(x) || !isFiniteNumber(y) || x <= -9000 || y <= -9000) return;
  [fabX, fabY] = clampWorkPoint(x, y, 24);
}

// The daily stipend and the weekly bonus; each rule reads the date once.
function applyDailyAndWeekly(s, savedAt) {
  const today = new Date();
  const savedStreak = sanitizeSavedInt(s.dailyStreak, 0, MAX_STREAK);
  if (!savedAt) {
    // A fresh profile, or one without a usable save time: no payouts, and
    // the saved streak is kept.
    dailyStreak = savedStreak;
    lastDaily = localIsoDayKey(today);
    lastWeekly = weekKey(new Date());
    markDirty();
    return;
  }
  if (!localDayKeyMatches(s.lastDaily, today)) {
    const yesterday = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 1);
    const streak = localDayKeyMatches(s.lastDaily, yesterday) ? Math.min(MAX_STREAK, savedStreak + 1) : 1;
    const gift = dailyGift(streak);
    dailyStreak = streak;
    lastDaily = localIsoDayKey(today);
    glim = addSavedInt(glim, gift);
    markDirty();
    startStep('daily', () => {
      popText('DAY ' + streak + '! +' + gift, petX, petY - 110, 2.4);
      setTimeout(() => sfx.reveal(), 400);
    });
  } else {
    dailyStreak = savedStreak;
    lastDaily = localIsoDayKey(today);
  }
  const now = Date.now();
  if (!weeklyKeyMatches(s.lastWeekly, now, savedAt)) {
    glim = addSavedInt(glim, 30);
    markDirty();
    startStep('weekly', () => popText('WEEK +30', petX, petY - 130, 2.6));
  }
  lastWeekly = weekKey(new Date(now));
}

// Applies a parsed save to the page; throws when a restoring step fails.
function applySaveState(s) {
  saveReady = true;
  xp = sanitizeSavedInt(s.xp);
  level = Math.min(3, Math.floor(xp / XP_PER_LEVEL));
  if (typeof s.glim === 'number') glim = sanitizeSavedInt(s.glim, START_GLIM);
  pityRare = sanitizeSavedInt(s.pityRare, 0, PITY_RARE);
  pityLeg = sanitizeSavedInt(s.pityLeg, 0, PITY_LEG);
  hybSeq = 0;
  restoreHybrids(s.hybrids);
  hybSeq = nextHybridSeq();
  owned = sanitizeOwnedList(s.owned);
  if (Array.isArray(s.accOwned)) accOwned = sanitizeAccOwnedList(s.accOwned);
  accEquip = sanitizeAccEquip(s.accEquip);
  breedReadyAt = sanitizeSavedDeadline(s.breedReadyAt, BREED_CD);
  const savedAt = sanitizeSavedTimestamp(s.savedAt);
  applyOfflineCredit(savedAt);
  applyVolume(s);
  applyPomodoro(s);
  if (SIZE_STEPS.includes(s.sizeMul)) sizeMul = s.sizeMul;
  reduceMotion = s.reduceMotion === true;
  treatKind = sanitizeSavedInt(s.treatKind, 0, TREATS.length - 1);
  stats = sanitizeStats(s.stats);
  dexMile = sanitizeSavedInt(s.dexMile, 0, DEX_MILES.length);
  seen = s.seen === true;
  hintsSeen = sanitizeHints(s.hints);
  panelPos = sanitizePanelPositions(s.panelPos);
  customNames = sanitizeCustomNames(s.names);
  shinyOwned = sanitizeShinyOwned(s.shiny);
  weatherOn = !hasOwn(s, 'weatherOn') || s.weatherOn === true;
  if (!weatherBootProbeWaiting) startStep('weather', () => pollWeather());
  bootOn = s.bootOn === true;
  bootConfirmed = bootOn;
  lastSelfie = sanitizeIsoDayKey(s.lastSelfie);
  if (bootOn) startStep('boot', () => requestAutostart(true, false, false));
  if (dailySelfieDue(lastSelfie, new Date())) {
    startStep('selfie', () => setTimeout(() => {
      if (dailySelfieDue(lastSelfie, new Date())) dailySelfie();
    }, 12000));
  }
  if (isFiniteNumber(s.x)) petX = Math.max(60, Math.min(winW - 60, s.x));
  // An active species that is not owned falls back to the first owned one.
  const act = speciesIndexOf(s.active);
  active = act >= 0 && owned.includes(s.active) ? act : Math.max(0, speciesIndexOf(owned[0]));
  petHome = s.petHome === true;
  restoreProps(s.props);
  bond = sanitizeBond(s.bond);
  lastEgg = sanitizeLocalDayKey(s.lastEgg);
  restoreFab(s.fab);
  for (const id of sanitizeSavedMoras(s.moras)) spawnMora(speciesIndexOf(id));
  checkDex();
  applyDailyAndWeekly(s, savedAt);
}

// The load at start: one load_state call. Any failure to reach the store,
// parse the reply or restore a value blocks saving for the rest of the run.
function loadProfile() {
  return invokeAsync('load_state').then((txt) => applySaveState(parseLoadedState(txt))).catch((e) => handleLoadFailure(e));
}
