// The real executable with the real page, the pointer driven through XTest
// on the real window: a click on the pet shows a heart or a pop-up above it
// and leaves it standing; a drag released while moving fast throws it, and
// it lands on the floor away from the release point; a drag held still for
// 0.5 s drops it straight down. The pet is found by its colour in the
// overlay window's own picture (transparent parts read black).
//
// The pointer rests by the pet between the checks, so the pet pauses and
// looks at it instead of wandering off between the picture that finds it
// and the press. Pictures come from one X connection (a fresh ImageMagick
// run per picture takes longer than a heart lives on a loaded machine), and
// gestures are timed by the X server (xdotool's moves each wait for a round
// trip, which on a busy display stretched a 500 px/s flick to under 200).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, xcmd, privateDirs, coveringWindow, sleep } from '../lib/xsession.mjs';
import { petBox, petSized, placeSave } from '../lib/pet_scene.mjs';
import { pointAt } from '../lib/pointer_scene.mjs';
import { windowReader, playGesture } from '../lib/x_direct.mjs';

const FLOOR = 1080;

let session;
let game;
let reader;
before(async () => {
  session = await startX();
  // A returning player's pet (a new one greets and may walk off).
  const dirs = privateDirs(session, 'input');
  placeSave(dirs, { petHome: false });
  game = launch(session, gameExe, { dirs, name: 'input' });
  reader = windowReader(session, await coveringWindow(session));
});
after(async () => {
  if (reader) reader.close();
  if (game) {
    game.child.kill('SIGTERM');
    await game.exited;
  }
  await stopX(session);
});

const picture = () => reader.picture();
const onFloor = (b) => petSized(b) && Math.abs(b.bottom - FLOOR) <= 1;

// The pet standing on the floor, seen at the same place on two pictures in
// a row (a bounce passes the floor row for one frame only).
async function standing(what, ms = 30000) {
  let last = null;
  let previous = null;
  try {
    return await waitFor(async () => {
      last = petBox(await picture());
      const ok = onFloor(last);
      const steady = ok && previous && Math.abs(previous.cx - last.cx) <= 2;
      previous = ok ? last : null;
      return steady ? last : null;
    }, { ms, every: 150, what });
  } catch (e) {
    e.message += `; the pet was last at ${JSON.stringify(last)}`;
    throw e;
  }
}

// The pointer rests on the standing pet, `fy` of its height down from its
// top, the window taking the mouse there, and a picture taken after that
// still shows the pet under it. A pet that moved meanwhile (a weight shift,
// a hop) is found and aimed at again. The first aim moves the pointer in
// from just above the pet, so the page hears of a pointer resting close by.
async function aim(fy, what) {
  const end = Date.now() + 60000;
  let why = '';
  while (Date.now() < end) {
    const pet = await standing(what);
    const at = [Math.round(pet.cx), pet.y + Math.round(pet.h * fy)];
    try {
      await pointAt(session, game.dirs, at, 5000);
    } catch (e) {
      why = e.message;
      continue;
    }
    const now = petBox(await picture());
    if (onFloor(now) && Math.abs(now.cx - pet.cx) <= 3) return { pet: now, at };
    why = `the pet moved from ${pet.cx} to ${now && now.cx} under the pointer`;
  }
  throw new Error(`could not rest the pointer on ${what}: ${why}`);
}

// Red pixels (hearts and pop-up texts, fading over black) in the band above
// the pet.
async function redAbove(b) {
  const x0 = Math.max(0, Math.round(b.cx) - 70);
  const y0 = Math.max(0, b.y - 110);
  const box = await reader.read(x0, y0, 140, b.y - y0);
  let n = 0;
  for (let p = 0; p < box.rgb.length; p += 3) {
    const [r, g, bl] = [box.rgb[p], box.rgb[p + 1], box.rgb[p + 2]];
    if (r > 40 && r > 2 * g && r > 1.6 * bl) n++;
  }
  return n;
}

// Where the pet first stands on the floor after a gesture lifted it: read
// at once, since a pet left away from the pointer may soon walk on. The
// server has played the gesture when playGesture returns, but a busy page
// may not have handled it yet: the pet is first seen well above the floor
// (held or in the air, the gestures lift it 400 px or more), so neither a
// picture of it still standing where it was taken nor a hop of its own (a
// press that missed can startle it) counts as the landing. Null when it was
// not seen lifted within 10 s: the press did not take it.
async function landing(what, ms = 30000) {
  const lifted = (b) => b && b.bottom < FLOOR - 150;
  try {
    await waitFor(async () => lifted(petBox(await picture())), { ms: 10000, every: 20, what: `${what}: the pet lifted` });
  } catch (_) {
    return null;
  }
  return waitFor(async () => {
    const b = petBox(await picture());
    return onFloor(b) ? b : null;
  }, { ms, every: 20, what });
}

// Aims at the pet (`fy` down its height), lifts it with the `lift` steps
// that `make(pet, at)` gives (ending at `hold`, the button still down), and
// once a picture shows it hanging there plays the `rest` steps and returns
// where it landed, with what `make` returned. A busy page can handle a hold
// a second after it was made: the moves that matter (a flick, a stillness)
// go out only once the page is seen holding the pet. A press that did not
// take it (seen standing still on a loaded machine; the cause is not known)
// is let go and played again, up to three times in all.
async function liftAndLand(fy, what, make) {
  for (let attempt = 1; ; attempt++) {
    const { pet, at } = await aim(fy, 'the pet on the floor');
    const plan = make(pet, at);
    playGesture(session, plan.lift);
    const hanging = await waitFor(async () => {
      const b = petBox(await picture());
      return b && Math.abs(b.cx - plan.hold[0]) <= 60 && b.bottom < FLOOR - 150 && Math.abs(b.y - plan.hold[1]) <= 80;
    }, { ms: 5000, every: 50, what: 'the pet hanging from the pointer' }).catch(() => false);
    if (hanging) {
      playGesture(session, plan.rest);
      const landed = await landing(what);
      if (landed) return { landed, ...plan };
    } else {
      playGesture(session, ['up']);
    }
    if (attempt === 3) throw new Error(`${what}: three presses on the pet at ${at} never lifted it`);
  }
}

// Straight-line moves from `a` to `b` in n steps `ms` apart.
function stepsTo(a, b, n, ms) {
  const steps = [];
  for (let i = 1; i <= n; i++) steps.push(ms, [Math.round(a[0] + (b[0] - a[0]) * i / n), Math.round(a[1] + (b[1] - a[1]) * i / n)]);
  return steps;
}

test('a click on the pet shows a heart or a pop-up above it, and it stays standing', async () => {
  // Just above the pet first: the pointer then rests close by.
  const first = await standing('the pet on the floor');
  xcmd(session, 'xdotool', ['mousemove', String(Math.round(first.cx)), String(first.y - 60)]);
  // On the face: a boop, with a heart and a "BOOP". The heart lives about a
  // second; a click that was not seen is tried again 3 s later (never a
  // double tap). The first press also starts the sound system, which can
  // hold the page for a second or two.
  let seen = 0;
  let pet = null;
  for (let attempt = 0; attempt < 4 && !seen; attempt++) {
    ({ pet } = await aim(0.35, 'the pet on the floor'));
    playGesture(session, ['down', 40, 'up']);
    const end = Date.now() + 3000 * (attempt === 0 ? 2 : 1);
    while (!seen && Date.now() < end) {
      const n = await redAbove(pet);
      if (n > 8) seen = n;
    }
  }
  assert.ok(seen, 'a heart or a pop-up above the pet');
  const after = await standing('the pet on the floor after the click');
  // An idle weight shift or a step toward the pointer moves it a little.
  assert.ok(Math.abs(after.cx - pet.cx) <= 30, `it stayed where it was: ${pet.cx} then ${after.cx}`);
});

// On a starved machine the virtual display itself falls behind (each frame
// of the held pet is a full-window present it composites): the moves of a
// flick planned 20 ms apart have been stamped 60-130 ms apart, a 750 px/s
// flick reaching the page at some 250 px/s, which rightly drops the pet (a
// throw needs 400 px/s). So the flick is planned at 1500 px/s, a throw
// still when stretched three times over, and it is played again, up to
// three times, when the pet lands short: a game that never throws fails
// all three.
test('released while moving fast the pet is thrown and lands on the floor away from the release point', async () => {
  // Lifted to y 600 at a walk, held there a moment, then flicked 300 px
  // sideways in 200 ms (toward the wider side) and let go on the move.
  const seen = [];
  for (let attempt = 0; attempt < 3; attempt++) {
    const { landed, dir, release } = await liftAndLand(0.7, 'the thrown pet on the floor', (pet, at) => {
      const dir = pet.cx < 960 ? 1 : -1;
      const top = [at[0], 600];
      const release = [top[0] + dir * 300, 600];
      return { dir, release, hold: top, lift: ['down', ...stepsTo(at, top, 10, 60)], rest: [250, ...stepsTo(top, release, 10, 20), 20, 'up'] };
    });
    // 0.6 of the release speed for the 0.85 s down to the floor: 255 px on
    // at 500 px/s; at full speed the window's edge, 660 px past the release
    // at the least, turns it back at half speed for a moment.
    if (dir * (landed.cx - release[0]) > 150) return;
    seen.push(`released at x ${release[0]}, landed at ${landed.cx}`);
  }
  assert.fail(`it never flew on past the release: ${seen.join('; ')}`);
});

test('a drag held still for 0.5 s drops the pet straight down', async () => {
  const { landed, to } = await liftAndLand(0.7, 'the dropped pet on the floor', (pet, at) => {
    const to = [at[0] > 960 ? at[0] - 300 : at[0] + 300, 500];
    return { to, hold: to, lift: ['down', ...stepsTo(at, to, 8, 15)], rest: [500, 'up'] };
  });
  // It hangs from the point where it was taken (its middle) and trails the
  // pointer frame by frame, so on a busy page it may not quite have caught
  // up when let go; a throw with the drag's stale 2500 px/s would carry it
  // hundreds of px on.
  assert.ok(Math.abs(landed.cx - to[0]) <= 60, `straight down from x ${to[0]}: landed at ${landed.cx}`);
  // The pointer goes back to rest by the pet.
  xcmd(session, 'xdotool', ['mousemove', String(Math.round(landed.cx)), String(landed.y - 60)]);
  await sleep(100);
});
