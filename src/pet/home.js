'use strict';
// Holds, parking the pet in its ranch room, bringing it back, and the summon
// that drops the pet and its companions at the pointer.

// Ends a hold of the pet or of its silk line; the pet drops where it is.
// True when one was held. The caller restores the pointer and the drag flag.
function cancelPetDrag() {
  if (!held && !webHeld) return false;
  held = false;
  heldStretch = 0;
  if (webHeld) {
    webHeld = false;
    webbing = false;
  }
  flying = true;
  petVY = 0;
  return true;
}

function puffFx(n, spread, dyOf, vxSpan, vyOf, life, color) {
  for (let i = 0; i < n; i++) {
    fx.push({
      x: petX + spread * Math.random() - spread / 2, y: petY + dyOf(Math.random()),
      vx: vxSpan * Math.random() - vxSpan / 2, vy: vyOf(Math.random()), life, c: color,
    });
  }
}

// The face timers a return or a summon clears (the grumpy and shock faces
// are handled by each caller).
function clearFaceTimers() {
  munchUntil = starUntil = winkUntil = smugUntil = blepUntil = contentUntil = 0;
  splatUntil = dizzyUntil = poutUntil = cryUntil = tickleUntil = petUntil = 0;
  wiggleBuf = [];
  rubDir = rubCount = yawnT = stretchUntil = begUntil = 0;
}

// Acts, errands and treats shared by parking and the summon.
function clearActs() {
  held = false;
  cuddleT = cuddleUntil = 0;
  startleFall = false;
  landPeak = 0;
  climbing = false;
  climbPhase = 0;
  accAct = null;
  propSpin = 0;
  webbing = webHeld = false;
  sigT0 = 0;
  sigId = null;
  danceT0 = huntT0 = huntScore = circScore = 0;
  huntPounce = false;
  circAng = null;
  boopT = noticeT = pokeStreak = pokeLast = lastClickT = blanketT0 = spinT0 = 0;
  walkTarget = walkGoal = hopTarget = null;
  hopWind = 0;
  snack = treat = treatFly = null;
  treatAim = false;
}

// Parks the pet in its ranch room: it leaves the desktop until brought back.
function sendPetHome() {
  puffFx(12, 40, (u) => -50 * u - 8, 80, (u) => -70 * u - 10, 0.8, '#e8e0c8');
  popText('BYE!', petX, petY - 76, 1.4);
  clearActs();
  petHome = true;
  flying = false;
  climbEdge = 0;
  clearFaceTimers();
  shockUntil = annoyedUntil = 0;
  treatFlySeen = false;
  sfx.drop();
  markDirty();
}

// x under the pointer when it is known, else the window's middle.
const pointerX = (margin) => Math.max(margin, Math.min(winW - margin, curX > -9000 ? curX : winW / 2));

// Unparks the pet: a fresh airborne entrance under the pointer.
function bringPetHome() {
  petHome = false;
  state = 'idle';
  climbing = false;
  climbPhase = climbEdge = 0;
  accAct = null;
  propSpin = 0;
  cushionNap = cushionNapW = sitUntil = boxHide = 0;
  petX = pointerX(60);
  petY = 60;
  petVX = 0;
  petVY = 120;
  flying = true;
  awakeAt = Date.now();
  ignoreT = 0;
  puffFx(10, 40, (u) => -30 * u, 60, (u) => -40 * u, 0.7, '#e8e0c8');
  popText('HI!', petX, petY - 50, 1.4);
  contentUntil = performance.now() + 1500;
  sfx.reveal();
  markDirty();
}

// Where the first three companions land around the pet.
const RECALL_OFFSETS = [120, -120, 180];

function recallMora(p, x) {
  Object.assign(p, {
    x: Math.max(50, Math.min(winW - 50, x)), y: 60, vx: 0, vy: 120, fallPk: 0, squash: 0, squashV: 0, fly: true,
    plat: null, stackOn: null, walkT: null, walkV: 0, hopWind: 0, propGoal: null, tag: null, sigT: 0, sigId: null,
    sigDid: 0, accAct: null, boopT: 0, rubDir: 0, rubCount: 0, faceId: null, faceT: 0, lookUntil: 0, web: 0,
    webA: 0, webAV: 0, hideUntil: 0, restUntil: 0,
  });
}

// Summons the pet and every companion to the pointer.
function recall() {
  annoyedUntil = 0;
  touch();
  const petReleased = cancelPetDrag();
  const moraReleased = cancelMoraDrag();
  if (petReleased || moraReleased) {
    inputEl.style.cursor = 'default';
    invokeQuiet('set_dragging', { on: false });
  }
  if (petHome) bringPetHome();
  state = 'idle';
  clearActs();
  flying = true;
  cushionNap = cushionNapW = sitUntil = boxHide = 0;
  clearFaceTimers();
  petX = pointerX(70);
  petY = 70;
  petVX = 0;
  petVY = 90;
  moras.slice(0, RECALL_OFFSETS.length).forEach((p, i) => recallMora(p, petX + RECALL_OFFSETS[i]));
  shockUntil = performance.now() + 350;
  puffFx(10, 36, (u) => 24 * u - 12, 90, (u) => 60 * u - 40, 0.7, '#ffffff');
  sfx.shock();
  markDirty();
}
