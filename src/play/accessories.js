'use strict';
// Owned and equipped accessories, and the main pet's accessory routine: the
// rare, gentle routine its equipped accessory inspires (a scripted few
// steps, or the propeller's flyby to a window top), with its start rule, its
// aborts and its step player. The flyby's flight itself is the airborne
// step's (flight.js).

let accOwned = ['cap'];
// Species id to the accessory every slime of that species wears.
let accEquip = {};
// The running routine {id, t0, step} (the flyby adds tx, ty and until), or null.
/** @type {{id: string, t0: number, step: number}|null} */
let accAct = null;
// The propeller's blade speed in rad/s; 0 parks the blades.
/** @type {number} */
let propSpin = 0;
// Page-clock time of the next chance to start a routine: the first comes
// 50 s after the page loads.
let accActNext = 50000;

// Without an accessory of its own cool-down, the next chance comes this much
// later (before the random factor and the pace).
const ACC_IDLE_MS = 40000;
const ACC_FAST_POINTER = 700;

function endAccAct() {
  accAct = null;
  propSpin = 0;
}

// The flyby's target: a random window top well above the pet and wide
// enough to land on, else a spot in the air 300 px toward the window's middle.
function flybyTarget() {
  const tops = plats.filter((p) => p.y > 80 && p.y < petY - 60 && p.w > 120);
  if (tops.length) {
    const p = uPick(tops);
    return { x: p.x, top: p.y, w: p.w };
  }
  return { x: petX < winW / 2 ? petX + 300 : petX - 300, top: Math.max(120, petY - 320), w: 200 };
}

// Starts routine `run` ("flyby" or a script of ACC_RUNS). A routine may
// interrupt a stroll: the walk, its errand and a hop are dropped.
function startAccAct(run, now) {
  accAct = { id: run, t0: now, step: 0 };
  walkTarget = walkGoal = hopTarget = null;
  if (run !== 'flyby') return;
  const target = flybyTarget();
  accAct.tx = target.x + target.w / 2;
  accAct.ty = Math.max(70, target.top - 48);
  accAct.until = now + 6000;
  flying = true;
  petVY = -60;
  popText('♪', petX, overHead(14), 1);
  sfx.boing();
}

// Runs every step that is due, in order; an action that throws ends the
// routine, and so does reaching the last step.
function stepAccAct(now) {
  const steps = hasOwn(ACC_RUNS, accAct.id) ? ACC_RUNS[accAct.id] : [];
  const e = now - accAct.t0;
  try {
    while (accAct && accAct.step < steps.length && steps[accAct.step][0] <= e) {
      const action = steps[accAct.step][1];
      accAct.step += 1;
      action(now);
    }
  } catch (err) {
    endAccAct();
    return;
  }
  if (accAct && accAct.step >= steps.length) endAccAct();
}

// Whether the pet may start a routine now: standing idle and awake on the
// desktop, no act, a calm pointer, not parked on the cushion or in the box.
function accMayStart(now) {
  return !accAct && !held && !flying && !webbing && !climbing && !petHome && state === 'idle' && !sigT0 &&
    curV < ACC_FAST_POINTER && now > accActNext && !petBusy(now);
}

// The pet's routine pass, once a frame before its physics: abort, start, step.
function accActStep(now, dt) {
  if (accAct && (held || sigT0 || petHome || climbing || settingsOpen || ranchOpen)) endAccAct();
  if (accMayStart(now)) {
    const sp = activeSpecies();
    const eq = typeof sp.id === 'string' && hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null;
    const run = eq === 'prop' ? 'flyby' : eq !== null && hasOwn(ACC_RUN_ID, eq) ? ACC_RUN_ID[eq] : null;
    const known = eq !== null && hasOwn(ACC_ACTS, eq);
    if (run && known && !reduceMotion) startAccAct(run, now);
    const pace = psychOf(sp).pace;
    accActNext = now + (known ? ACC_ACTS[eq] : ACC_IDLE_MS) * uRange(0.8, 1.3) * (Number.isFinite(pace) ? pace : 1);
  }
  if (accAct && accAct.id !== 'flyby') stepAccAct(now);
}
