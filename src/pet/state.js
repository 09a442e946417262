'use strict';
// The main pet's state: plain page globals read and written by the mood
// clock, the input handlers, the physics and the drawing. Only petX and
// petHome are saved. Times named ...Until are page-clock ms (0 = off).

// Mood and clocks.
/** @type {string} */
let state = 'idle';
/** @type {number} */
let awakeAt = Date.now();
let sleepMs = 0;
/** @type {number} */
let ignoreT = 0;
let energy = 0.6;
let energyDir = 1;
let hyperUntil = 0;
let noSleepUntil = 0;

// Face timers.
/** @type {number} */
let munchUntil = 0;
let blinkUntil = 0;
let nextBlink = performance.now() + 3000;
/** @type {number} */
let lookDir = 0;
/** @type {number} */
let lookUntil = 0;
let nextLook = performance.now() + 2500;
let tickleUntil = 0;
let tickleCd = 0;
/** @type {number} */
let petUntil = 0;
/** @type {number} */
let shockUntil = 0;
/** @type {number} */
let dizzyUntil = 0;
/** @type {number} */
let starUntil = 0;
/** @type {number} */
let winkUntil = 0;
/** @type {number} */
let cryUntil = 0;
/** @type {number} */
let poutUntil = 0;
let splatUntil = 0;
/** @type {number} */
let annoyedUntil = 0;
/** @type {number} */
let contentUntil = 0;
/** @type {number} */
let smugUntil = 0;
/** @type {number} */
let blepUntil = 0;
let cuddleUntil = 0;
let cuddleT = 0;
let lastFace = '';

// Body springs.
/** @type {number} */
let squash = 0;
/** @type {number} */
let squashV = 0;
let jigX = 0;
let jigV = 0;
let jigPX = 0;
let lastKick = 0;

// Position and motion (feet point; x is the body centre).
/** @type {number} */
let petX = window.innerWidth * 0.5;
/** @type {number} */
let petY = window.innerHeight;
/** @type {number} */
let petVX = 0;
/** @type {number} */
let petVY = 0;
/** @type {boolean} */
let held = false;
/** @type {boolean} */
let flying = false;
let petHome = false;
let landPeak = 0;
/** @type {boolean} */
let startleFall = false;

// Drag fields, written by the input handlers.
let grabDX = 0;
let grabDY = 0;
let lastMX = 0;
let lastMY = 0;
let lastMT = 0;
let dragVX = 0;
let dragVY = 0;
let downX = 0;
let downY = 0;
let downT = 0;
let heldSince = 0;
let lastRevX = null;
let lastClickT = 0;
let pokeStreak = 0;
let pokeLast = 0;
/** @type {number} */
let heldStretch = 0;
let heldStretchAng = 0;
let wiggleBuf = [];

// Walking, hopping and small acts.
/** @type {number|null} */
let walkTarget = null;
/** @type {{kind: string, tx: number}|null} */
let walkGoal = null;
/** @type {number} */
let walkSpd = 55;
let petSpd = 0;
let leanSm = 0;
/** @type {number|null} */
let hopTarget = null;
/** @type {number} */
let hopWind = 0;
/** @type {number} */
let sitUntil = 0;
let lookFlipT = 0;
/** @type {number} */
let stretchUntil = 0;
/** @type {number} */
let spinT0 = 0;
/** @type {number} */
let danceT0 = 0;
/** @type {number} */
let climbPhase = 0;
/** @type {number} */
let climbEdge = 0;
/** @type {boolean} */
let climbing = false;
let climbUntil = 0;
let blinkStepT = 0;
let turnPause = 0;
let walkDirPrev = 0;
let gaitPhase = 0;
let gaitStep = 0;
let stepDustT = 0;
let nextWander = performance.now() + 5000;
let followCd = 0;
let nextFidget = 0;
/** @type {number} */
let yawnT = 0;
let yawnNext = 0;
let nodPhase = 0;
let lastLookDir = 0;
let legFlairT = 0;

// Treats: the chomp snack, aiming, the flying and the landed treat.
/** @type {{x: number, y: number, kind: string, t0: number}|null} */
let snack = null;
/** @type {boolean} */
let treatAim = false;
/** @type {{x: number, y: number, vx: number, vy: number, kind: number}|null} */
let treatFly = null;
let treatFlySeen = false;
/** @type {{x: number, y: number, t0: number, kind: number}|null} */
let treat = null;

// Signature act.
/** @type {number} */
let sigT0 = 0;
/** @type {string|null} */
let sigId = null;
/** @type {number} */
let sigInit = 0;
let sigTx = 0;

// Silk line.
/** @type {boolean} */
let webbing = false;
/** @type {number} */
let webAng = 0;
/** @type {number} */
let webAngV = 0;
/** @type {number} */
let webUntil = 0;
let webCd = 0;
/** @type {boolean} */
let webHeld = false;
/** @type {number} */
let webT0 = 0;
/** @type {number} */
let webFromX = 0;
/** @type {number} */
let webFromY = 0;
/** @type {number} */
let webLen = 92;
/** @type {number} */
let webIdleT = 0;
let webTwirl = 0;

// Life layer.
let noticeT = 0;
let noticeCd = 0;
let begUntil = 0;
let stirT = 0;
/** @type {number} */
let huntT0 = 0;
let huntCd = 0;
/** @type {number} */
let huntScore = 0;
/** @type {boolean} */
let huntPounce = false;
let boopT = 0;
let rubDir = 0;
let rubCount = 0;
let rubCd = 0;
/** @type {number} */
let circScore = 0;
let circAng = null;
let circCd = 0;
let introDone = false;
let greeted = false;

// Pointer, written by the cursor listener. -9999 means no position yet.
let curX = -9999;
let curY = -9999;
let curV = 0;
let curVX = 0;
let lastCurX = -9999;
let lastCurY = -9999;
let lastCurT = 0;
// Page-clock time of the last real pointer movement; before the first one
// it counts as no recent movement.
let lastCurMove = -Infinity;

// Tuck-in.
/** @type {number} */
let blanketT0 = 0;
let blanketUntil = 0;
let blanketX = 0;
let blanketY = 0;
let blanketCd = 0;

// Window surf: the supporting platform's position on the last frame.
let prevSupX = 0;
let prevSupY = 0;

// Sleep letters and the sleep bubble.
let lastZzz = 0;
let bubble = 0;
let bubblePop = 0;

// A napping or hidden pet runs no life layer, behaviour, acts or fidgets.
const petBusy = (now) => now < cushionNap || now < boxHide;

// The pet's drawn width, height and scale: level and the size setting grow
// it, a baby hybrid is drawn at a little over half size.
function blobSize() {
  const scale = (1.3 + level * 0.4) * sizeMul * (isBaby(SPECIES[active]) ? 0.55 : 1);
  return { w: SW * scale, h: SH * scale, scale };
}

// Clickable box around the drawn body: 18 px each side, 20 px above and
// below, because a moving pet is hard to hit and the native click region
// trails the sprite by one report.
function petRect() {
  const { w, h } = blobSize();
  return [petX - w / 2 - 18, petY - h - 20, w + 36, h + 40];
}

// Whether a window point is on the pet; a parked or hidden pet has no body.
function hitTest(mx, my) {
  if (petHome || performance.now() < boxHide) return false;
  const [x, y, w, h] = petRect();
  return mx >= x && mx <= x + w && my >= y && my <= y + h;
}
