'use strict';
// Play scenes of the scene runner, chosen with $GLIMMORA_SCENE like the
// stand-ins of scene.js. Each runs on the real page with the save the check
// placed, and writes "PLAY ..." lines to the crash log (the moments the pet
// flourishes, starts an act or a routine, and what a check needs to know),
// so the check can wait for them:
//   smokebomb  the pet (a ninja) breaks into its smokebomb and is held in
//              the act's invisible middle; once the pet is pressed no new
//              act starts, so whatever the press does to the act shows.
//   flyby      while a window top stands well above the pet on its floor,
//              its next routine chance comes at once: the propeller it
//              wears starts the flyby through the page's own routine pass.
//   observe    nothing is changed; only the lines are written.
// Every play scene also writes how many frames ran in each 5 s.
let playScene = '';
let playPressed = false;
let playHidden = false;
let playFlybyArmed = 0;
let playFlyby = null;
let playFlybyFrames = 0;
let playFrames = 0;
let playFramesT0 = 0;

const playLog = (line) => logCrash('PLAY ' + line);

// Only the named scenes touch the page.
function playWrap() {
  const flair0 = legFlair;
  legFlair = function playFlair(sp, now) {
    playLog('flair ' + (sp && sp.id));
    return flair0(sp, now);
  };
  const wow0 = sigWow;
  sigWow = function playWow(now, sp, x, y) {
    playLog('act ' + sigId);
    return wow0(now, sp, x, y);
  };
  const start0 = startAccAct;
  startAccAct = function playStart(run, now) {
    playLog('routine ' + run);
    return start0(run, now);
  };
  const sigStep0 = sigStep;
  sigStep = function playSigStep(now, dt) {
    playFrames += 1;
    if (now - playFramesT0 >= 5000) {
      playLog('frames ' + playFrames + ' in ' + Math.round(now - playFramesT0) + ' ms');
      playFrames = 0;
      playFramesT0 = now;
    }
    if (playScene === 'smokebomb') smokebombHold(now);
    if (playScene === 'flyby') flybyArm(now);
    return sigStep0(now, dt);
  };
}

// Starts the smokebomb on a standing pet (as the behaviour chooser does)
// until the first press, and keeps a running one in its invisible middle.
function smokebombHold(now) {
  if (sigT0 === 0) {
    if (playPressed || !onGround || state !== 'idle' || now < 3000) return;
    sigId = activeSpecies().sig;
    sigT0 = now;
    sigInit = 0;
    walkTarget = hopTarget = null;
    hopWind = 0;
    sigWow(now, activeSpecies(), petX, petY);
    return;
  }
  if (sigId !== 'smokebomb' || now - sigT0 < 500) return;
  sigT0 = now - 400;
  if (!playHidden) {
    playHidden = true;
    playLog('hidden x=' + Math.round(petX) + ' y=' + Math.round(petY));
  }
}

// Arms the pet's next routine chance at once while it stands on a floor
// below a window top it could fly to. On a machine too busy to draw more
// than a few frames a second the flyby can run out of time on its way up
// (its deadline is on the page clock, its flight on capped frame steps):
// then it is armed again, up to five times.
function flybyArm(now) {
  if (accAct && accAct.id === 'flyby') {
    if (playFlyby !== accAct) playFlybyFrames = 0;
    playFlyby = accAct;
    playFlybyFrames += 1;
    return;
  }
  if (playFlyby) {
    playLog('flyby ended after ' + Math.round(now - playFlyby.t0) + ' ms (' + playFlybyFrames + ' frames) at x=' +
      Math.round(petX) + ' y=' + Math.round(petY) + ' target ' + Math.round(playFlyby.tx) + ',' + Math.round(playFlyby.ty));
    playFlyby = null;
  }
  if (playFlybyArmed >= 5 || !onGround || accActNext <= now || !monPlats.includes(sup)) return;
  if (!plats.some((p) => p.y > 80 && p.y < petY - 60 && p.w > 120)) return;
  playFlybyArmed += 1;
  accActNext = now;
  playLog('flyby armed');
}

window.addEventListener('pointerdown', () => {
  playPressed = true;
}, true);

invokeAsync('scene_name').then((name) => {
  playScene = String(name);
  if (!['smokebomb', 'flyby', 'observe'].includes(playScene)) return;
  playWrap();
  playLog('scene ' + playScene);
}).catch((e) => logCrash('SCENE ' + e));
