'use strict';
// Companion accessory bits: a miniature routine of one or two beats that a
// companion's equipped accessory inspires now and then, played over the
// companion record (fields accAct {id, t0, step} and accCd, page clock).
//
// The companion update calls, for each companion p:
//   moraBitStep(p, now, dt)   once a frame while p is grounded and not riding
//                             (after its pointer play): start, step and end.
//   moraBitEndCheck(p, now)   every frame for every companion, airborne ones
//                             included: a bit that is not one of the hopping
//                             bits (MORA_FLY_BITS) ends once p is airborne,
//                             so a companion thrown mid-bit does not resume
//                             it when it lands.
// A grab, a nap, climbing onto another companion and recall cut a bit by
// setting p.accAct to null.

// Bits that launch their own hop, and so survive the companion being airborne.
const MORA_FLY_BITS = ['prop', 'stache', 'flower', 'wings', 'bow', 'ribbon', 'pumpkin'];

const bitFace = (p, now, face, ms) => {
  p.faceId = face;
  p.faceT = now + ms;
};

function bitLookAtPointer(p, now, ms) {
  if (curX > -9000) p.lookDir = curX < p.x ? -1 : 1;
  p.lookUntil = now + ms;
}

const bitFlip = (p) => {
  p.lookDir = p.lookDir < 0 ? 1 : -1;
};

// Airborne with velocity vy, and vx when given.
function bitHop(p, vy, vx) {
  p.fly = true;
  p.vy = vy;
  if (vx !== undefined) p.vx = vx;
}

const bitPop = (p, text, life) => popText(text, p.x, p.y - 64, life);

const BIT_CONFETTI = ['#e05a6e', '#5ac8f0', '#ffd75e'];

function headphoneBits(face, ms) {
  return [
    [0, (p, now) => bitFace(p, now, face, ms)],
    [400, (p) => {
      bitPop(p, '♪', 0.8);
      p.squashV += 1.5;
    }],
    [1100, (p) => {
      bitPop(p, '♫', 0.8);
      p.squashV += 1.5;
    }],
  ];
}

function crownBits() {
  return [[0, (p, now) => {
    bitFace(p, now, 'smug', 1800);
    fxPush(p.x, p.y - 54, 0, -14, 0.8, '#ffd75e', 'star5');
  }]];
}

function bowBits() {
  return [
    [0, (p) => {
      bitFlip(p);
      p.squashV += 1.5;
    }],
    [700, (p, now) => {
      bitHop(p, -90);
      bitFace(p, now, 'happy', 800);
    }],
  ];
}

// Accessory id -> [ms after the start, action(p, now)] in order.
const MORA_ACC_BITS = {
  monocle: [[0, (p, now) => bitLookAtPointer(p, now, 2000)], [1200, (p) => bitPop(p, '...', 1)]],
  specs: [[0, (p, now) => bitLookAtPointer(p, now, 1600)], [900, (p, now) => bitFace(p, now, 'smug', 1200)]],
  stache: [
    [0, (p, now) => {
      bitFace(p, now, 'smug', 2000);
      p.squashV += 2;
    }],
    [600, (p) => bitHop(p, -110, 40 * (p.lookDir < 0 ? -1 : 1))],
  ],
  phones: headphoneBits('happy', 2400),
  halo: [[0, (p) => {
    for (let i = 0; i < 5; i++) fxPush(p.x + uPm(14), p.y - uRange(40, 58), 0, -14, 0.8, '#ffe9a0');
    hearts.push({ x: p.x, y: p.y - 56, life: 1 });
  }]],
  antenna: [[0, (p, now) => bitFace(p, now, 'shock', 900)], [700, (p) => bitPop(p, '!', 0.9)]],
  leaf: [[0, (p, now) => bitFace(p, now, 'content', 2600)]],
  scarf: [[0, (p, now) => {
    bitFace(p, now, 'smug', 1800);
    bitFlip(p);
  }]],
  shades: [[0, (p, now) => bitFace(p, now, 'smug', 2200)]],
  crown: crownBits(),
  tiara: crownBits(),
  wiz: [[0, (p) => {
    for (let i = 0; i < 6; i++) {
      fxPush(p.x + uPm(11), p.y - uRange(48, 62), uPm(15), -uRange(18, 36), 0.7, '#b89af0');
    }
  }]],
  flower: [
    [0, (p) => { p.squashV += 1.5; }],
    [800, (p) => {
      bitPop(p, 'ACHOO', 0.9);
      bitHop(p, -100, uPm(30));
    }],
  ],
  horns: [
    [0, (p) => {
      p.squashV += 2.5;
      fxPush(p.x - 12, p.y - 4, -22, -16, 0.4, '#c8b8a0');
    }],
    [450, (p) => {
      p.squashV += 2.5;
      fxPush(p.x + 12, p.y - 4, 22, -16, 0.4, '#c8b8a0');
    }],
  ],
  party: [[0, (p, now) => {
    bitFace(p, now, 'happy', 2000);
    for (let i = 0; i < 8; i++) fxPush(p.x, p.y - 42, uPm(60), -uRange(50, 120), 0.8, BIT_CONFETTI[i % 3]);
  }]],
  wings: [[0, (p) => bitHop(p, -240, uPm(40))]],
  prop: [[0, (p, now) => {
    bitHop(p, -280, uPm(60));
    bitFace(p, now, 'happy', 1200);
  }]],
  mohawk: headphoneBits('happy', 2200),
  bow: bowBits(),
  ribbon: bowBits(),
  patch: [[0, (p, now) => {
    bitLookAtPointer(p, now, 1500);
    bitFace(p, now, 'smug', 1800);
  }]],
  pumpkin: [[0, (p, now) => {
    bitHop(p, -120);
    bitFace(p, now, 'happy', 1000);
  }]],
  santa: [[0, (p, now) => {
    bitFace(p, now, 'happy', 2000);
    for (let i = 0; i < 4; i++) fxPush(p.x + uPm(12), p.y - 44 - 6 * i, 0, -14, 0.7, '#f0f4ff');
  }]],
  cap: [[0, (p, now) => {
    bitLookAtPointer(p, now, 1200);
    p.squashV += 1.5;
  }]],
  beanie: [[0, (p, now) => bitFace(p, now, 'content', 2000)]],
  beret: [[0, (p, now) => {
    bitFace(p, now, 'smug', 1800);
    bitFlip(p);
  }]],
  tophat: [[0, (p, now) => {
    p.squashV += 2.5;
    bitFace(p, now, 'smug', 1800);
  }]],
  band: [[0, (p, now) => {
    bitFace(p, now, 'happy', 1800);
    p.squashV += 1.5;
  }]],
  clip: [[0, (p) => {
    bitFlip(p);
    p.squashV += 1;
  }]],
};

// The accessory worn by companion p's species, or null.
function moraAccessory(p) {
  const sp = SPECIES[p.sp];
  const id = sp && sp.id;
  return typeof id === 'string' && hasOwn(accEquip, id) ? accEquip[id] : null;
}

// Ends p's bit once it is airborne, unless the bit hops on purpose.
function moraBitEndCheck(p, now) {
  if (p.accAct && p.fly && !MORA_FLY_BITS.includes(p.accAct.id)) p.accAct = null;
}

// Whether p may start a bit: none running, no tag game, not napping or
// hidden, no errand, reduced motion off, its cool-down over.
function moraBitMayStart(p, now) {
  return !p.accAct && !p.tag && !(now < (p.restUntil || 0)) && !(now < (p.hideUntil || 0)) && !p.propGoal &&
    !reduceMotion && now > (p.accCd || 0);
}

// One frame of companion p's bit while it is grounded and not riding.
function moraBitStep(p, now, dt) {
  if (moraBitMayStart(p, now)) {
    const eq = moraAccessory(p);
    if (eq !== null && hasOwn(MORA_ACC_BITS, eq)) {
      p.accAct = { id: eq, t0: now, step: 0 };
      p.walkT = null;
    }
    const pace = psychOf(SPECIES[p.sp]).pace;
    p.accCd = now + uRange(100000, 200000) * (Number.isFinite(pace) ? pace : 1);
  }
  const bit = p.accAct;
  if (!bit) return;
  const steps = hasOwn(MORA_ACC_BITS, bit.id) ? MORA_ACC_BITS[bit.id] : [];
  const e = now - bit.t0;
  try {
    while (p.accAct === bit && bit.step < steps.length && steps[bit.step][0] <= e) {
      const action = steps[bit.step][1];
      bit.step += 1;
      action(p, now);
    }
  } catch (err) {
    p.accAct = null;
    return;
  }
  if (p.accAct === bit && bit.step >= steps.length) p.accAct = null;
  moraBitEndCheck(p, now);
}
