'use strict';
// Writing the profile: the SaveState object in its fixed key order, the save
// call and the 5 s autosave. Nothing is saved before a load has succeeded, so
// defaults can never replace a stored profile.

// The profile has unsaved changes (markDirty); a load has succeeded.
/** @type {boolean} */
let dirty = false;
let saveReady = false;

// The profile changed: the next autosave tick writes it.
function markDirty() {
  dirty = true;
}

const SAVE_VER = 2;
const AUTOSAVE_MS = 5000;
const PROP_KINDS = ['bowl', 'cushion', 'box', 'plant', 'music', 'mirror', 'mat', 'jar'];
const HYBRID_FIELDS = ['id', 'name', 'r', 'shape', 'trait', 'mv', 'sig', 'kr', 'ps', 'pal', 'top', 'bornAt'];

function savedProp(kind, prop) {
  if (!prop) return null;
  const out = { x: prop.x, y: prop.y };
  if (kind === 'bowl' || kind === 'jar') out.fill = propFill(prop);
  return out;
}

function savedHybrid(sp) {
  const out = {};
  for (const k of HYBRID_FIELDS) if (sp[k] !== undefined) out[k] = sp[k];
  return out;
}

// The whole profile, keys in the order the save format fixes.
function saveStateObject() {
  const props = {};
  for (const [kind, prop] of propsInOrder()) props[kind] = savedProp(kind, prop);
  const sp = SPECIES[active];
  return {
    ver: SAVE_VER, xp, x: petX, glim, owned, active: sp ? sp.id : SPECIES[0].id, pityRare, pityLeg, hybSeq,
    accOwned, accEquip, breedReadyAt, muted, vol, sizeMul, seen, savedAt: Date.now(), reduceMotion, treatKind,
    stats, volStep, pomo, dexMile, lastDaily, dailyStreak, lastWeekly, pomoFocusMin, pomoBreakMin, panelPos,
    petHome, weatherOn, bootOn, lastSelfie, hints: hintsSeen, props, bond, lastEgg, fab: [fabX, fabY],
    names: customNames, shiny: shinyOwned,
    moras: moras.filter((p) => SPECIES[p.sp]).map((p) => SPECIES[p.sp].id),
    hybrids: SPECIES.filter((s) => s.id.startsWith('hyb')).map(savedHybrid),
  };
}

// Writes the profile; settles with the native reply. A refused or failed
// save leaves the profile dirty for the next tick; the save notice says so
// until a save goes through.
function persist() {
  if (!saveReady) {
    dirty = true;
    return Promise.reject('save blocked until state load succeeds');
  }
  dirty = false;
  let call;
  try {
    call = invokeAsync('save_state', { json: JSON.stringify(saveStateObject()) });
  } catch (e) {
    dirty = true;
    noteSaveResult((e && e.message) || e);
    return Promise.reject(e);
  }
  return call.then((reply) => {
    noteSaveResult(null);
    return reply;
  }, (e) => {
    dirty = true;
    noteSaveResult(e);
    throw e;
  });
}

function autosaveTick() {
  if (dirty && saveReady) persist().catch(() => {});
}
