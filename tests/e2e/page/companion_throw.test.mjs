// The real executable with one companion out and the pet parked at home,
// the pointer driven through XTest on the real window: the companion is taken
// by a press and follows the pointer up; let go while the pointer moves fast
// it is thrown and lands on the floor away from the release point; held
// still for 0.5 s it drops straight down; let go in the HOME slot it goes
// home and the save no longer has it out. It is found by its pink in the
// overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, privateDirs, coveringWindow } from '../lib/xsession.mjs';
import { petBox, placeSave } from '../lib/pet_scene.mjs';
import { BODIES, moraSized } from '../lib/mora_scene.mjs';
import { pointAt, savedWhere, drawnIn } from '../lib/pointer_scene.mjs';
import { windowReader, playGesture } from '../lib/x_direct.mjs';

const FLOOR = 1080;

let session;
let game;
let dirs;
let reader;
before(async () => {
  session = await startX();
  dirs = privateDirs(session, 'throw');
  placeSave(dirs, { owned: ['sprout', 'berry'], moras: ['berry'], petHome: true });
  game = launch(session, gameExe, { dirs });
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

// Pictures over one X connection and gestures timed by the X server: a
// picture program's start and xdotool's pointer query before every move take
// long enough on a busy display to turn a flick into a slow drag.
const picture = () => reader.picture();
const berry = async () => petBox(await picture(), BODIES.berry);

// Moves from `from` to `to` in n steps, `ms` apart, as gesture steps.
function glide(from, to, n, ms) {
  const steps = [];
  for (let i = 1; i <= n; i++) steps.push(ms, [Math.round(from[0] + (to[0] - from[0]) * i / n), Math.round(from[1] + (to[1] - from[1]) * i / n)]);
  return steps;
}

// The first picture with the companion on the floor (it hops now and then,
// and walks on after a landing, so one picture is all that is asked for).
async function onFloor(what) {
  let last = null;
  try {
    return await waitFor(async () => {
      last = await berry();
      return moraSized(last) && Math.abs(last.bottom - FLOOR) <= 4 ? last : null;
    }, { ms: 30000, every: 150, what });
  } catch (e) {
    e.message += `; last seen ${JSON.stringify(last)}`;
    throw e;
  }
}

// Presses on the companion's middle and moves the pointer to `to` with the
// button held; answers once the companion hangs there. It may walk off
// between the picture and the press (the tracker reports about once a
// second): then it is looked for again, and a missed grab lets the button
// go and tries again.
async function lift(to) {
  const tries = [];
  for (let attempt = 0; attempt < 6; attempt++) {
    const b = await onFloor('the companion on the floor');
    const from = [Math.round(b.cx), b.y + Math.round(b.h / 2)];
    const missed = await pointAt(session, dirs, from, 4000).then(() => null, (e) => e.message);
    if (missed) {
      tries.push(missed);
      continue;
    }
    playGesture(session, ['down', ...glide(from, to, 10, 30)]);
    // The first press of a run also starts the sound system, which can hold
    // the page for a second or two.
    let m = null;
    const hanging = await waitFor(async () => {
      m = await berry();
      return moraSized(m) && Math.abs(m.cx - to[0]) < 30 && Math.abs(m.y + m.h / 2 - to[1]) < 40 ? m : null;
    }, { ms: 8000, what: 'the companion hanging from the pointer' }).catch(() => null);
    if (hanging) return hanging;
    tries.push(`pressed at ${from}, then seen at ${JSON.stringify(m)}`);
    playGesture(session, ['up']);
  }
  throw new Error(`the companion was never taken: ${tries.join(' | ')}`);
}

test('released while moving fast the companion is thrown and lands on the floor away from the release point', async () => {
  await lift([300, 600]);
  // 600 px to the right in 600 ms, let go on the move. On a loaded machine
  // the page may be handed only a few of these moves (the toolkit merges
  // the moves that queue while the page is busy), so the flick lasts many
  // frames.
  playGesture(session, [...glide([300, 600], [900, 600], 30, 20), 'up']);
  const landed = await onFloor('the thrown companion on the floor');
  assert.ok(landed.cx - 900 > 150, `it flew on to the right of the release at x 900: landed at ${landed.cx}`);
});

test('held still for 0.5 s the companion drops straight down', async () => {
  await lift([1300, 550]);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const hung = await berry();
  playGesture(session, ['up']);
  const landed = await onFloor('the dropped companion on the floor');
  // It may walk a few steps after landing before the picture; a throw with
  // the lift's stale speed (well over 1000 px/s) would land it hundreds of
  // px away.
  assert.ok(Math.abs(landed.cx - hung.cx) <= 60, `straight down from x ${hung.cx}: landed at ${landed.cx}`);
});

test('let go in the HOME slot the companion goes home and is saved as home', async () => {
  await lift([960, 250]);
  playGesture(session, glide([960, 250], [960, 30], 10, 30));
  await new Promise((resolve) => setTimeout(resolve, 600));
  // The slot is lit (pale green) under the pointer before the release.
  const paleGreen = async () => {
    const pic = await picture();
    let n = 0;
    for (let y = 10; y < 46; y++) {
      for (let x = 900; x < 1020; x++) {
        const p = (y * pic.w + x) * 3;
        if (pic.rgb[p + 1] > 200 && pic.rgb[p + 1] > pic.rgb[p] + 15 && pic.rgb[p + 1] > pic.rgb[p + 2] + 30) n++;
      }
    }
    return n;
  };
  let green = 0;
  await waitFor(async () => (green = await paleGreen()) > 1000, { ms: 5000, what: 'the HOME slot lit' }).catch(() => {});
  assert.ok(green > 1000, `the HOME slot lit: ${green} pale green pixels; the companion at ${JSON.stringify(await berry())}`);
  playGesture(session, ['up']);
  await savedWhere(dirs, (s) => Array.isArray(s.moras) && s.moras.length === 0, 'the save with no companion out');
  const pic = await picture();
  assert.equal(moraSized(petBox(pic, BODIES.berry)), false, 'no companion drawn any more');
  assert.ok(drawnIn(pic, [900, 0, 120, 60]) < 200, 'the HOME slot gone with the hold');
});
