'use strict';
// Signature acts: the showpiece of an epic or legendary species, a scripted
// performance of a second or two, one step per frame. The behaviour chooser
// starts an act (sigId, sigT0 = now, sigInit = 0, then sigWow); the scripts
// (acts_*.js) register here by act id, and sigStep plays the running one and
// ends it. Cutting an act off elsewhere only clears sigT0 and sigId: the
// frame outputs below fall back to their resting values on the next frame.

// Scripts by act id: script(now, dt, e, t) plays one frame, e ms into the
// act at t = now / 1000 s, and answers true when the act is over.
const SIG_SCRIPTS = {};

// The entrance burst of an act started for species record sp at the feet
// (x, y): a gold ring and white sparks for a legendary, a small tan ring for
// any other rarity (a hybrid that inherited a legendary's act included).
function sigWow(now, sp, x, y) {
  const legendary = !!sp && sp.r === 3;
  const n = legendary ? 16 : 8;
  const v = legendary ? 190 : 120;
  fxRing(n, 0.6, legendary ? '#ffd75e' : '#c9a06c',
    (a) => [x, y - 26, Math.cos(a) * v, Math.sin(a) * v * 0.7], Math.PI * 2);
  if (!legendary) {
    sfx.pop();
    return;
  }
  for (let i = 0; i < 6; i++) fxPush(x + uPm(15), y - 30, uPm(20), -uRange(120, 200), 0.8, '#ffffff');
  sfx.reveal();
}

// The normal end of an act: shower's lucky glim, the act state cleared, and
// a calm beat before the chooser's next decision.
function sigEnd(now) {
  if (sigId === 'shower' && Math.random() < 0.25) {
    glim = addSavedInt(glim, 1);
    popText('LUCKY!', petX, overHead(30), 1.6);
    starUntil = now + 1200;
    sfx.heart();
    markDirty();
  }
  sigT0 = 0;
  sigId = null;
  sigInit = 0;
  petAlpha = 1;
  nextWander = Math.max(nextWander, now + uRange(900, 1800));
}

// One frame of the running act, after treat seeking and before the pet is
// drawn. The pet is opaque on every frame no act runs; while one runs, the
// body's opacity, stretch and tilt are the script's alone (0 unless it sets
// them). An id with no script ends at once.
function sigStep(now, dt) {
  petAlpha = 1;
  if (!sigT0) return;
  stretch = 0;
  angle = 0;
  const script = typeof sigId === 'string' && hasOwn(SIG_SCRIPTS, sigId) ? SIG_SCRIPTS[sigId] : null;
  if (!script || script(now, dt, now - sigT0, now / 1000)) sigEnd(now);
}

// The launch of a leaping act, once: airborne with the given velocity.
function sigLaunch(vx, vy) {
  sigInit = 1;
  flying = true;
  petVX = vx;
  petVY = vy;
}

// True on the first frame the pet stands again after the act's launch.
const sigLanded = () => sigInit === 1 && !flying;

// While singularity runs it lifts the standing pet off its support, and
// platform reports leave it where it is: the act's closing drop (its last
// frame) lands it.
const sigLifting = () => sigT0 !== 0 && sigId === 'singularity';
