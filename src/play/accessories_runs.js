'use strict';
// The main pet's accessory routines: the base cool-down of each accessory
// that has one, the script each runs, and the scripts as timed steps.
// "Over the head" is (pet x, pet y - body height - 14).

// Base cool-down in ms by accessory id.
const ACC_ACTS = {
  prop: 130000, monocle: 90000, stache: 100000, phones: 100000, halo: 120000, antenna: 110000,
  leaf: 120000, scarf: 120000, shades: 120000, crown: 150000, tiara: 150000, wiz: 150000,
  flower: 140000, horns: 140000, party: 150000, specs: 140000, mohawk: 150000, wings: 130000,
};

// The script of each accessory; the propeller runs the flyby instead.
const ACC_RUN_ID = {
  monocle: 'inspect', specs: 'inspect', stache: 'strut', phones: 'jam', mohawk: 'jam', halo: 'bless',
  antenna: 'signal', leaf: 'bask', scarf: 'hero', shades: 'cool', crown: 'royal', tiara: 'royal',
  wiz: 'spell', flower: 'sniff', horns: 'stamp', party: 'party', wings: 'flutter',
};

// The last step of every script: once it is reached the routine is over.
const RUN_END = () => {};

const runOverHead = (text, life) => popText(text, petX, overHead(14), life);

function runLookAtPointer(now, ms) {
  lookDir = pointerSide(petX);
  lookUntil = now + ms;
}

function runFlipLook(now, ms) {
  lookDir = -lookSide();
  lookUntil = now + ms;
}

function runHop(vy, vx) {
  flying = true;
  petVY = vy;
  if (vx !== undefined) petVX = vx;
}

const RUN_CONFETTI = ['#e05a6e', '#5ac8f0', '#ffd75e'];

// Script name -> [ms after the start, action(now)] in the order they run.
const ACC_RUNS = {
  inspect: [
    [0, (now) => runLookAtPointer(now, 2600)],
    [1400, () => runOverHead('HMM...', 1.4)],
    [2000, () => fxPush(petX + 13 * lookSide(), petY - 42, 0, -18, 0.7, '#ffffff', 'star5')],
    [2800, (now) => { smugUntil = now + 1500; }],
    [3000, RUN_END],
  ],
  strut: [
    [0, (now) => {
      runHop(-150);
      spinT0 = now;
      smugUntil = now + 2600;
    }],
    [700, () => runOverHead('HMPH!', 1.1)],
    [1200, () => fxPush(petX + 14, petY - 46, 0, -16, 0.7, '#ffd75e', 'star5')],
    [1600, RUN_END],
  ],
  jam: [
    [0, (now) => { contentUntil = now + 3200; }],
    [350, () => {
      squashV += 1.8;
      popText('♪', petX + 16, petY - 60, 0.8);
    }],
    [950, () => {
      squashV += 1.8;
      popText('♫', petX - 22, petY - 64, 0.8);
    }],
    [1550, () => {
      squashV += 2.2;
      popText('♪', petX + 18, petY - 64, 0.8);
    }],
    [2400, RUN_END],
  ],
  bless: [
    [0, () => {
      runHop(-140);
      for (let i = 0; i < 6; i++) fxPush(petX + uPm(17), petY - uRange(40, 62), 0, -14, 0.9, '#ffe9a0');
    }],
    [600, () => hearts.push({ x: petX, y: petY - 62, life: 1.1 })],
    [900, (now) => {
      for (const p of moras) {
        if (Math.abs(p.x - petX) > 220 || Math.abs(p.y - petY) > 60) continue;
        p.faceId = 'love';
        p.faceT = now + 1600;
      }
    }],
    [1500, RUN_END],
  ],
  signal: [
    [0, (now) => { shockUntil = now + 700; }],
    [800, () => {
      for (let i = 0; i < 3; i++) fxPush(petX, petY - bh - 16 - 8 * i, 0, -30, 0.5, '#5ac8f0');
    }],
    [1500, (now) => {
      runOverHead('!', 1);
      runLookAtPointer(now, 1400);
    }],
    [2100, RUN_END],
  ],
  bask: [
    [0, (now) => {
      sitUntil = now + 3000;
      contentUntil = now + 3000;
    }],
    [1200, () => fxPush(petX + 6, petY - 52, 0, -10, 0.9, '#9ed97a')],
    [2400, () => fxPush(petX - 8, petY - 50, 0, -10, 0.9, '#9ed97a')],
    [3200, RUN_END],
  ],
  hero: [
    [0, (now) => {
      runFlipLook(now, 2200);
      smugUntil = now + 2400;
    }],
    [300, () => fxPush(petX - 18 * lookSide(), petY - 34, -46 * lookSide(), -8, 0.6, '#e8dcc8')],
    [800, () => fxPush(petX - 20 * lookSide(), petY - 30, -52 * lookSide(), -10, 0.6, '#e8dcc8')],
    [1500, () => runOverHead('...', 1)],
    [2200, RUN_END],
  ],
  cool: [
    [0, (now) => {
      smugUntil = now + 2600;
      runHop(-60, 55 * lookSide());
    }],
    [900, () => fxPush(petX + 10, petY - 44, 0, -14, 0.6, '#ffffff', 'star5')],
    [1600, RUN_END],
  ],
  royal: [
    [0, (now) => {
      runLookAtPointer(now, 2400);
      smugUntil = now + 2600;
    }],
    [500, () => { squashV += 3; }],
    [900, () => fxPush(petX, petY - bh - 12, 0, -16, 0.9, '#ffd75e', 'star5')],
    [1200, (now) => {
      for (const p of moras) {
        if (Math.abs(p.x - petX) > 240) continue;
        p.lookDir = petX < p.x ? -1 : 1;
        p.lookUntil = now + 1400;
      }
    }],
    [1800, RUN_END],
  ],
  spell: [
    [0, (now) => {
      lookDir = 1;
      lookUntil = now + 1600;
    }],
    [600, () => {
      for (let i = 0; i < 7; i++) {
        fxPush(petX + uPm(13), petY - bh - uRange(8, 24), uPm(15), -uRange(16, 36), 0.8, '#b89af0');
      }
    }],
    [1300, () => runOverHead('✦', 1)],
    [1900, RUN_END],
  ],
  sniff: [
    [0, (now) => {
      squashV += 1.5;
      runFlipLook(now, 900);
    }],
    [800, () => { squashV += 1.5; }],
    [1500, () => {
      runHop(-130);
      runOverHead('ACHOO!', 1);
      for (let i = 0; i < 5; i++) fxPush(petX + uPm(10), petY - 44, uPm(30), -uRange(30, 60), 0.7, '#ffe9a0');
    }],
    [2200, RUN_END],
  ],
  stamp: [
    [0, () => {
      squashV += 3;
      fxPush(petX - 14, petY - 4, -26, -18, 0.4, '#c8b8a0');
    }],
    [500, () => {
      squashV += 3;
      fxPush(petX + 14, petY - 4, 26, -18, 0.4, '#c8b8a0');
      sfx.pop();
    }],
    [1100, (now) => { smugUntil = now + 1800; }],
    [1600, RUN_END],
  ],
  party: [
    [0, () => {
      runHop(-170);
      for (let i = 0; i < 10; i++) fxPush(petX, petY - 46, uPm(70), -uRange(50, 140), 0.9, RUN_CONFETTI[i % 3]);
    }],
    [400, (now) => {
      runOverHead('♪', 1);
      contentUntil = now + 2000;
    }],
    [1200, RUN_END],
  ],
  flutter: [
    [0, (now) => {
      runHop(-300);
      contentUntil = now + 1500;
    }],
    [500, () => {
      for (let i = 0; i < 4; i++) fxPush(petX - 12 * lookSide() + uPm(8), petY - 36, -20 * lookSide(), 12, 0.7, '#eef4ff');
    }],
    [1100, RUN_END],
  ],
};
