'use strict';
// Sanitizers of the saved profile: every value read from the save passes one
// of these, and a bad value gives its key's default. Pure except where they
// read the wall clock, the window size or the catalogue.

// Ceiling of every persisted counter: one below the largest safe integer, so
// a counter and its successor are always exact.
const MAX_SAVED_COUNTER = 9007199254740990;
// At most this many elements of a saved array, or entries of a saved object,
// are examined.
const MAX_SAVED_COLLECTION_SCAN = 4096;
const MAX_SAVED_HYBRIDS = 1000;
const MAX_HYBRID_TOP = 64;
const MAX_HYBRID_NAME = 16;

const HYB_PAL_FALLBACK = { o: '#5c4632', b: '#a8845c', l: '#f7ecd7', s: '#8a6b4a', e: '#23332c', w: '#ffffff', m: '#23332c', k: '#8a6b4a' };
const HYB_TOP_CHARS = ['o', 'b', 'l', 's', 'e', 'w', 'm', 'k', 'c', 'g', 'v', 'd'];
const HYB_KR = ['LOVES GLIM', 'REACTS TO TYPING'];

const isPlainObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);
const isFiniteNumber = (v) => typeof v === 'number' && Number.isFinite(v);

function sanitizeSavedInt(value, fallback = 0, max = MAX_SAVED_COUNTER) {
  if (!isFiniteNumber(value) || value < 0) return fallback;
  return Math.min(max, Math.floor(value));
}

// Every persisted counter grows through this: amounts that are not positive
// finite numbers add nothing, and the sum never passes max.
function addSavedInt(value, amount, max = MAX_SAVED_COUNTER) {
  const base = sanitizeSavedInt(value, 0, max);
  if (!isFiniteNumber(amount) || amount <= 0) return base;
  return Math.min(max, base + Math.floor(amount));
}

// As addSavedInt for non-negative real measures (focus seconds).
function addSavedMeasure(value, amount, max = MAX_SAVED_COUNTER) {
  const base = isFiniteNumber(value) && value >= 0 ? Math.min(max, value) : 0;
  if (!isFiniteNumber(amount) || amount <= 0) return base;
  return Math.min(max, base + amount);
}

function sanitizeSavedTimestamp(value) {
  if (!isFiniteNumber(value) || value <= 0) return 0;
  return Math.min(Math.floor(value), Date.now());
}

function sanitizeSavedDeadline(value, maxAhead) {
  if (!isFiniteNumber(value) || value <= 0) return 0;
  return Math.min(Math.floor(value), Date.now() + maxAhead);
}

function sanitizePropFill(value) {
  if (!isFiniteNumber(value)) return 2;
  return Math.max(0, Math.min(3, Math.floor(value)));
}

const pad2 = (n) => String(n).padStart(2, '0');

// The local date of d as YYYY-MM-DD.
function localIsoDayKey(d) {
  return String(d.getFullYear()).padStart(4, '0') + '-' + pad2(d.getMonth() + 1) + '-' + pad2(d.getDate());
}

const LOCAL_DAY_RE = /^(\d{4})-(\d{1,2})-(\d{1,2})$/;

// Day keys of older saves may leave month and day unpadded.
function sanitizeLocalDayKey(value) {
  return typeof value === 'string' && value.length <= 10 && LOCAL_DAY_RE.test(value) ? value : '';
}

function sanitizeIsoDayKey(value) {
  return typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value) ? value : '';
}

function localDayKeyMatches(value, d) {
  if (typeof value !== 'string') return false;
  const m = LOCAL_DAY_RE.exec(value);
  return !!m && Number(m[1]) === d.getFullYear() && Number(m[2]) === d.getMonth() + 1 && Number(m[3]) === d.getDate();
}

function dailySelfieDue(last, d) {
  return last !== localIsoDayKey(d);
}

// The own entries of a non-array object, in order, at most the scan limit.
function boundedSavedEntries(value) {
  const out = [];
  if (!isPlainObject(value)) return out;
  for (const k in value) {
    if (!hasOwn(value, k)) continue;
    if (out.length >= MAX_SAVED_COLLECTION_SCAN) break;
    out.push([k, value[k]]);
  }
  return out;
}

const boundedSavedArray = (value) => value.slice(0, MAX_SAVED_COLLECTION_SCAN);

function speciesIndexOf(id) {
  if (typeof id !== 'string') return -1;
  return SPECIES.findIndex((sp) => sp.id === id);
}

// Known texts of an array, each once, in order, from its first scanned elements.
function knownIds(list, known, limit = Infinity) {
  const out = [];
  const taken = new Set();
  for (const v of boundedSavedArray(list)) {
    if (out.length >= limit) break;
    if (typeof v !== 'string' || taken.has(v) || !known(v)) continue;
    taken.add(v);
    out.push(v);
  }
  return out;
}

function sanitizeOwnedList(value) {
  if (!Array.isArray(value) || value.length === 0) return ['sprout'];
  const ids = new Set(SPECIES.map((sp) => sp.id));
  const out = knownIds(value, (v) => ids.has(v));
  return out.length ? out : ['sprout'];
}

function sanitizeAccOwnedList(value) {
  const ids = new Set(ACCS.map((a) => a.id));
  return knownIds(value, (v) => ids.has(v));
}

const isOwnedSpecies = (id) => owned.includes(id) && speciesIndexOf(id) >= 0;

function sanitizeAccEquip(value) {
  const out = {};
  for (const [k, v] of boundedSavedEntries(value)) {
    if (isOwnedSpecies(k) && typeof v === 'string' && accOwned.includes(v)) out[k] = v;
  }
  return out;
}

function sanitizeSavedMoras(value) {
  if (!Array.isArray(value)) return [];
  return knownIds(value, isOwnedSpecies, MAX_MORAS);
}

function sanitizeBond(value) {
  const out = {};
  for (const [k, v] of boundedSavedEntries(value)) {
    if (isOwnedSpecies(k) && isFiniteNumber(v) && v >= 0) out[k] = Math.min(MAX_SAVED_COUNTER, Math.floor(v));
  }
  return out;
}

const STAT_COUNTS = ['pulls', 'breeds', 'shiny', 'treats', 'plays'];

function sanitizeStats(value) {
  const out = { pulls: 0, breeds: 0, shiny: 0, treats: 0, plays: 0, focusSec: 0 };
  if (!isPlainObject(value)) return out;
  for (const k of STAT_COUNTS) out[k] = sanitizeSavedInt(value[k]);
  const f = value.focusSec;
  if (isFiniteNumber(f) && f >= 0) out.focusSec = Math.min(MAX_SAVED_COUNTER, f);
  return out;
}

function sanitizePanelPositions(value) {
  const res = winW + 'x' + winH;
  if (!isPlainObject(value) || value._res !== res) return {};
  const out = { _res: res };
  for (const k of ['ranch', 'nursery', 'card']) {
    const p = value[k];
    if (!isPlainObject(p) || !isFiniteNumber(p.x) || !isFiniteNumber(p.y)) continue;
    out[k] = { x: Math.round(Math.max(0, Math.min(winW, p.x))), y: Math.round(Math.max(0, Math.min(winH, p.y))) };
  }
  return out;
}

// A saved hybrid number: "hyb" and the exact decimal form of a safe integer
// below 2^53 - 1, so that its successor is still exact.
function hybridNumber(id) {
  if (typeof id !== 'string') return -1;
  const m = /^hyb(0|[1-9]\d*)$/.exec(id);
  if (!m) return -1;
  const n = Number(m[1]);
  return Number.isSafeInteger(n) && n < Number.MAX_SAFE_INTEGER && String(n) === m[1] ? n : -1;
}

const isHexColour = (v) => typeof v === 'string' && /^#[0-9a-fA-F]{6}$/.test(v);

function sanitizeHybridName(v) {
  if (typeof v !== 'string') return 'Hybrid';
  const name = v.trim().replace(/\s+/g, ' ').slice(0, MAX_HYBRID_NAME);
  return name && /^[A-Za-z0-9 ]+$/.test(name) ? name : 'Hybrid';
}

function sanitizeHybridTop(v) {
  if (!Array.isArray(v)) return [];
  const out = [];
  for (const px of v.slice(0, MAX_HYBRID_TOP)) {
    if (!Array.isArray(px) || px.length < 3) continue;
    const [x, y, code] = px;
    if (Number.isInteger(x) && x >= 0 && x <= 35 && Number.isInteger(y) && y >= 0 && y <= 25 && HYB_TOP_CHARS.includes(code)) {
      out.push([x, y, code]);
    }
  }
  return out;
}

// A restored hybrid record, or null. A palette that is not an object takes
// the fallback colours instead of losing the whole hybrid.
function sanitizeSavedHybrid(raw, seenIds) {
  if (!isPlainObject(raw)) return null;
  if (hybridNumber(raw.id) < 0 || seenIds.has(raw.id)) return null;
  const src = isPlainObject(raw.pal) ? raw.pal : {};
  const pal = {};
  for (const k of Object.keys(HYB_PAL_FALLBACK)) pal[k] = isHexColour(src[k]) ? src[k] : HYB_PAL_FALLBACK[k];
  const r = isFiniteNumber(raw.r) ? Math.max(0, Math.min(2, Math.trunc(raw.r))) : 0;
  const rec = {
    id: raw.id,
    name: sanitizeHybridName(raw.name),
    r,
    shape: typeof raw.shape === 'string' && hasOwn(SHAPES, raw.shape) ? raw.shape : 'round',
  };
  const optional = [['trait', TRAIT_INFO], ['mv', MV_INFO], ['sig', SIG_INFO], ['ps', PSYCH]];
  for (const [k, table] of optional) if (typeof raw[k] === 'string' && hasOwn(table, raw[k])) rec[k] = raw[k];
  if (HYB_KR.includes(raw.kr)) rec.kr = raw.kr;
  rec.bornAt = sanitizeSavedTimestamp(raw.bornAt);
  rec.pal = pal;
  rec.top = sanitizeHybridTop(raw.top);
  seenIds.add(raw.id);
  return rec;
}

function sanitizeCustomNames(value) {
  const out = {};
  for (const [k, v] of boundedSavedEntries(value)) {
    if (!isOwnedSpecies(k) || typeof v !== 'string') continue;
    const name = v.trim().replace(/\s+/g, ' ').toUpperCase().slice(0, 10);
    if (name && /^[A-Z0-9 ]+$/.test(name)) out[k] = name;
  }
  return out;
}

function sanitizeShinyOwned(value) {
  const out = {};
  for (const [k, v] of boundedSavedEntries(value)) if (isOwnedSpecies(k) && (v === true || v === 1)) out[k] = true;
  return out;
}
