'use strict';
// Signature acts that leap: each launches the pet once and ends when it
// stands again (jingle when its feet are back near its platform).

// kitty: a tall crouch, then a pounce toward the pointer.
function actPounce(now, dt, e) {
  if (e < 300) {
    stretch = -0.18;
    return false;
  }
  if (!sigInit) {
    sigLaunch(240 * pointerSide(petX), -330);
    shockUntil = now + 250;
    return false;
  }
  return sigLanded();
}

// comet: a steep launch, spinning in the air with a fiery wake on the way
// up, and a splash of embers where it lands.
function actReentry(now, dt, e) {
  if (!sigInit) {
    sigLaunch(uPm(150), -640);
    return false;
  }
  if (flying) {
    angle = 0.016 * e;
    if (petVY < 0 && perSec(30, dt)) fxPush(petX, petY, 0, 60, 0.4, '#ff7a3f');
    return false;
  }
  for (let i = 0; i < 8; i++) fxPush(petX + uPm(20), petY - 4, uPm(80), -uRange(0, 60), 0.5, '#e85a2a');
  return true;
}

// Every companion that is not napping walks to a spot near the pet.
function decreeOrders(now) {
  for (const p of moras) {
    if (now < (p.restUntil || 0)) continue;
    const plat = p.plat || { x: 0, w: winW };
    p.walkT = clampPlatformX(petX + uPm(70), plat, moraEdge(p));
  }
}

// rex: a royal leap with a star, companions summoned, a pose at the apex,
// and a golden ring on landing.
function actDecree(now, dt) {
  if (!sigInit) {
    sigLaunch(0, -380);
    sfx.boing();
    decreeOrders(now);
    popText('★', petX, overHead(24), 1.4);
    return false;
  }
  if (flying) {
    if (petVY > -60) stretchUntil = now + 110;
    if (perSec(9, dt)) fxPush(petX + uPm(17), petY - 54, 0, -18, 0.6, '#ffd75e');
    return false;
  }
  fxRing(10, 0.6, '#ffd75e', (a) => [petX + 30 * Math.cos(a), petY - 10 + 10 * Math.sin(a),
    90 * Math.cos(a), 40 * Math.sin(a) - 30]);
  return true;
}

const LANDSLIDE_ROCKS = ['#8a7a66', '#a89478', '#68584a', '#c9b89a'];

// cliff: a crouch, a hop, and a slam that shakes rocks down around it.
function actLandslide(now, dt, e) {
  if (e < 380) {
    stretch = -0.2;
    return false;
  }
  if (!sigInit) {
    sigLaunch(0, -300);
    sfx.pop();
    return false;
  }
  if (!sigLanded()) return false;
  squashV += 12;
  sfx.drop();
  ripples.push({ x: petX, y: petY + 2, r: 14, life: 1.5 }, { x: petX, y: petY + 2, r: 6, life: 1.2 });
  popText('SLAM', petX, overHead(18), 1.3);
  for (let i = 0; i < 16; i++) {
    fxPush(petX + uPm(90), petY - uRange(110, 160), uPm(20), uRange(140, 300), 1.1, uPick(LANDSLIDE_ROCKS));
  }
  for (let i = 0; i < 10; i++) fxPush(petX + uPm(30), petY - 6, uPm(110), -uRange(0, 90), 0.6, '#d8c8ae');
  return true;
}

const JINGLE_COLOURS = ['#ffffff', '#d8ecfa', '#e0455a', '#4fbd63'];

// yule: a festive hop and sway under falling flakes, ending with a gold ring
// once its feet are back near its platform.
function actJingle(now, dt, e) {
  if (!sigInit) {
    sigLaunch(0, -280);
    sfx.boing();
  }
  if (e < 1100) {
    angle = 0.3 * Math.sin(e / 90);
    if (perSec(14, dt)) {
      fxPush(petX + uPm(25), petY - uRange(0, 50), uPm(15), uRange(40, 80), 0.9, uPick(JINGLE_COLOURS),
        Math.random() < 0.5 ? 'flake' : undefined);
    }
    if (perSec(6, dt)) squashV += 1.5;
    if (perSec(4, dt)) popText('♪', petX + uPm(20), petY - 60, 0.8);
    return false;
  }
  if (Math.abs(sup.y - petY) > 26) return false;
  fxRing(10, 0.6, '#ffd75e', (a) => [petX, petY - 24, 130 * Math.cos(a), 90 * Math.sin(a) - 40]);
  sfx.reveal();
  return true;
}

Object.assign(SIG_SCRIPTS, {
  pounce: actPounce, reentry: actReentry, decree: actDecree, landslide: actLandslide, jingle: actJingle,
});
