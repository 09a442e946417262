'use strict';
// The idle pet's attention to the pointer: looking and noticing, a quick
// glance at a fast sweep, a startle at a rush, pausing for a parked pointer,
// the boop, the scritch and the circle trick.

// Legendaries watch from farther away.
const lookRange = () => 280 + 70 * petR;

// Watches a pointer in range (straight above it looks ahead); a close and
// slow pointer that lingers gets one reaction, then none for 6 s. Out of
// range the pet glances about now and then.
function lookStep(now, dt) {
  if (cdist < lookRange()) {
    lookDir = Math.sign(curX - petX);
    lookUntil = now + 300;
    if (cdist < 150 && curV < 200) {
      noticeT += dt;
      if (noticeT > 1.1 && now > noticeCd) {
        noticeCd = now + 6000;
        noticeT = 0;
        noticeReaction();
      }
    } else {
      noticeT = Math.max(0, noticeT - 2 * dt);
    }
    return;
  }
  noticeT = 0;
  if (now >= nextLook) {
    lookDir = Math.random() < 0.5 ? -1 : 1;
    lookUntil = now + 900 + 900 * Math.random();
    nextLook = now + 3000 + 3000 * Math.random();
  }
}

// A curious bounce, a heart or a question; gleeful species lean to hearts.
function noticeReaction() {
  const n = Math.random() + (petProf.glee - 0.5) * 0.5;
  if (n < 0.4) {
    squashV += 3.5;
    sfx.pop();
  } else if (n < 0.7) {
    hearts.push({ x: petX + 16, y: petY - 66, life: 1 });
    sfx.heart();
  } else {
    popText('?', petX, petY - bh - 14, 0.9);
  }
}

// A fast sweep beyond the watching range draws a quick look its way.
function glanceStep(now) {
  if (cdist < lookRange() || cdist >= 620 || curV <= 900 || now <= lookUntil) return;
  if (curVX !== 0) lookDir = Math.sign(curVX);
  lookUntil = now + 400;
}

// A pointer rushing at the pet makes it hop away.
function startleStep(now) {
  if (sigT0 || curV <= 1400 / psStartle || cdist >= 180 || now <= shockUntil - 300) return;
  flying = true;
  petVX = (petX < curX ? -1 : 1) * (110 + 70 * Math.random());
  petVY = -(190 + 90 * Math.random());
  shockUntil = now + 700;
  walkTarget = null;
  sfx.shock();
}

// Walks that lead to the pointer or to something the pet wants are not
// stopped by a parked pointer: a landed treat, the tuck-in, a beg, an errand.
const walkOutlastsPause = (now) => treat !== null || blanketT0 !== 0 || now < begUntil || walkGoal !== null;

// The frame time at which a parked pointer last stopped the pet's walks.
let pausedAt = 0;

// A pointer resting close by: the pet stops and looks at it. In the frame
// it stops a walk the chooser starts no walk to follow it or flee (the walk
// would be stopped again before its first step: the pet would pace in place).
function pauseStep(now) {
  if (sigT0 || huntT0 || huntPounce || !onGround || now <= petUntil || cdist >= 140 || curV >= 120) return;
  if (!walkOutlastsPause(now)) {
    walkTarget = null;
    pausedAt = now;
  }
  hopTarget = null;
  hopWind = 0;
  lookAtPointer(now, 300);
}

// A pointer pressed slowly into the body: a wriggle, then a hop back.
function boopStep(now, dt) {
  if (!(cdist < 55 && curV > 30 && curV < 400 && state === 'idle' && !petBusy(now))) {
    boopT = Math.max(0, boopT - 2 * dt);
    return;
  }
  boopT += dt;
  squashV += Math.sin(now / 60) * 0.06;
  lookAtPointer(now, 200);
  if (boopT <= 1.2) return;
  boopT = 0;
  flying = true;
  petVY = -170;
  petVX = (Math.sign(petX - curX) || 1) * 140;
  poutUntil = now + 1300;
  popText('!', petX, petY - bh - 14, 0.9);
  sfx.pop();
}

// The pointer swept back and forth over the body: three direction changes
// make a pat. The count decays smoothly when the sweeping stops.
function scritchStep(now, dt) {
  if (!(cdist < 65 && curV > 150 && curV < 1400 && now > rubCd && state === 'idle' && !petBusy(now))) {
    rubCount = Math.max(0, rubCount - 2 * dt);
    if (rubCount === 0) rubDir = 0;
    return;
  }
  const d = Math.sign(curVX);
  if (d !== 0 && d !== rubDir) {
    rubDir = d;
    rubCount += 1;
  }
  if (rubCount < 3) return;
  rubCount = 0;
  rubCd = now + 3500;
  contentUntil = now + 2400;
  petUntil = now + 900;
  squashV += 4;
  hearts.push({ x: petX + 20 * Math.random() - 10, y: petY - 62, life: 1.1 });
  if (Math.random() < 0.4) popText('♪', petX, petY - bh - 12, 0.9);
  sfx.heart();
}

// The pointer circling the pet fast: about 300° either way makes it spin.
// Jumps of more than 1.2 rad between frames are teleports, not circling.
function circleStep(now, dt) {
  if (!(sigT0 === 0 && now > circCd && cdist > 90 && cdist < 300 && curV > 420)) {
    circAng = null;
    circScore *= Math.pow(0.1, dt);
    return;
  }
  const a = Math.atan2(curY - (petY - bh / 2), curX - petX);
  if (circAng !== null) {
    let da = a - circAng;
    if (da > Math.PI) da -= 2 * Math.PI;
    else if (da < -Math.PI) da += 2 * Math.PI;
    if (Math.abs(da) < 1.2) circScore += da;
    if (Math.abs(circScore) > 5.2) {
      circScore = 0;
      circCd = now + 9000;
      spinT0 = now;
      dizzyUntil = now + 1600;
      squashV += 5;
      popText('WHEE!', petX, petY - bh - 14, 1.3);
      sfx.boing();
    }
  }
  circAng = a;
}
