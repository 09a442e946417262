'use strict';
// How still the scene is, which sets how frames come (frame_loop.js): deep
// idle (the pet parked, nothing out, moving or open: one body per four
// display frames) and the still scene (nothing out, moving or open but the
// pet standing or asleep, or parked, the menu circle and its badge, the save
// notice, the daily egg and sleep letters: a body whose still picture is the
// one already drawn draws nothing). Both are built from one list of what
// keeps the scene from resting, and the loop's wakes from its record lists;
// tests/page/overlay/resting_list.test.js finds the page's open flags and
// the record lists its drawing reads and fails on one that neither ends
// the resting scene nor shows under the still picture's key. Also what ends
// deep idle from outside a frame, wired to wake the loop.

// The record lists drawn while they hold any: the effect layers and the
// companions. The scene rests only with all of them empty, and a push into
// one wakes the loop (installFrameWakes), as one into the sleep letters
// does, which the still scene shows under its key.
const restlessLists = [crumbs, bangs, hearts, fx, ripples, gravRings, moras];
const listEmpty = (list) => list.length === 0;

// Nothing out, moving or open that keeps the scene from resting, but the
// pet itself and the sleep letters.
function nothingOut() {
  return restlessLists.every(listEmpty) && !ball && !snack && !treat && !treatFly && sigT0 === 0 &&
    !settingsOpen && !ranchOpen && !albumOpen && !cardTarget && !nurseryOpen && !awayReport && !treatAim;
}

// Parked, and nothing out, moving or open.
const restingScene = () => petHome && zzzs.length === 0 && nothingOut();

// Nothing out, moving or open, and no egg: the body then runs one frame in four.
const deepIdle = () => restingScene() && !egg;

// Whether only the pet (parked, standing or asleep), the menu circle with its
// badge, the save notice, the egg and sleep letters may be drawn.
function stillScene(now) {
  if (!nothingOut() || photoHide || infoPick !== null) return false;
  if (fabOpen || fabDrag || now < blanketUntil || (hintText && now < hintUntil)) return false;
  if (!seen && Date.now() - bootT < FIRST_RUN_MS) return false;
  for (const [, prop] of propsInOrder()) if (prop) return false;
  return true;
}

// The sleep letters as drawn this step.
function lettersKey() {
  let key = '';
  for (const z of zzzs) key += z.sx + ',' + z.sy + ',' + z.sa + ';';
  return key;
}

// The picture of the still scene, as a key, or null when something else may
// be drawn. Drawing on a canvas, even one that shows the same picture again,
// has the engine schedule a rendering update, and those keep its display
// refresh and the host's IPC busy: a body whose still picture is the one
// already drawn draws nothing.
function stillPictureKey(now) {
  if (!stillScene(now)) return null;
  let key = fabBadgeKey(now) + '|' + saveNoticeKey(now);
  if (egg) key += '|' + eggPictureKey(now);
  if (zzzs.length) key += '|' + lettersKey();
  if (petHome) return key;
  const pet = petPictureKey(now);
  return pet === null ? null : key + '|' + pet;
}

// How the next frame comes (frame_loop.js): 'idle' in deep idle, 'timer'
// while the pet is parked with only the daily egg out (a body every display
// frame, from a timer), 'raf' otherwise.
function framePacing() {
  if (deepIdle()) return 'idle';
  return egg && petHome && zzzs.length === 0 && stillScene(performance.now()) ? 'timer' : 'raf';
}

// A pointer this close to a rectangle the window takes clicks in may change
// what the HUD shows; farther off, deep idle reads it at its own pace.
const CURSOR_WAKE_PX = 32;
const cursorWakes = () => nearClickable(curX, curY, CURSOR_WAKE_PX);

// What can end deep idle from outside a frame wakes the loop without each
// caller remembering to: a push into an effect list or the companions,
// input on the page and a resize; a panel shown, hidden or moved wakes it
// itself (panelsChanged). Host events wake it through their listeners
// (listenQuiet).
function installFrameWakes() {
  for (const list of restlessLists.concat([zzzs])) {
    Object.defineProperty(list, 'push', {
      configurable: true, writable: true,
      value(...items) {
        wakeFrames();
        return Array.prototype.push.apply(this, items);
      },
    });
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'wheel', 'keydown', 'keyup', 'resize']) {
    window.addEventListener(type, wakeFrames, { capture: true, passive: true });
  }
}
