// The real executable with one companion out and the pet parked at home,
// the pointer driven by xdotool on the real window: the companion is taken
// by a press and follows the pointer up; let go while the pointer moves fast
// it is thrown and lands on the floor away from the release point; held
// still for 0.5 s it drops straight down; let go in the HOME slot it goes
// home and the save no longer has it out. It is found by its pink in the
// overlay window's own picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, waitFor, xcmd, privateDirs, coveringWindow } from '../lib/xsession.mjs';
import { windowPicture, petBox, placeSave } from '../lib/pet_scene.mjs';
import { BODIES, moraSized } from '../lib/mora_scene.mjs';
import { pointAt, moveSteps, savedWhere, drawnIn } from '../lib/pointer_scene.mjs';

const FLOOR = 1080;

let session;
let game;
let dirs;
let overlay;
before(async () => {
  session = await startX();
  dirs = privateDirs(session, 'throw');
  placeSave(dirs, { owned: ['sprout', 'berry'], moras: ['berry'], petHome: true });
  game = launch(session, gameExe, { dirs });
  overlay = await coveringWindow(session);
});
after(async () => {
  if (game) {
    game.child.kill('SIGTERM');
    await game.exited;
  }
  await stopX(session);
});

const berry = () => petBox(windowPicture(session, overlay), BODIES.berry);

// The first picture with the companion on the floor (it hops now and then,
// and walks on after a landing, so one picture is all that is asked for).
async function onFloor(what) {
  let last = null;
  try {
    return await waitFor(() => {
      last = berry();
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
    xcmd(session, 'xdotool', ['mousedown', '1', ...moveSteps(from, to, 10, 0.03)]);
    // The first press of a run also starts the sound system, which can hold
    // the page for a second or two.
    let m = null;
    const hanging = await waitFor(() => {
      m = berry();
      return moraSized(m) && Math.abs(m.cx - to[0]) < 30 && Math.abs(m.y + m.h / 2 - to[1]) < 40 ? m : null;
    }, { ms: 8000, what: 'the companion hanging from the pointer' }).catch(() => null);
    if (hanging) return hanging;
    tries.push(`pressed at ${from}, then seen at ${JSON.stringify(m)}`);
    xcmd(session, 'xdotool', ['mouseup', '1']);
  }
  throw new Error(`the companion was never taken: ${tries.join(' | ')}`);
}

test('released while moving fast the companion is thrown and lands on the floor away from the release point', async () => {
  await lift([300, 600]);
  // 600 px to the right in 600 ms, let go on the move. On a loaded machine
  // the page may be handed only a few of these moves (the toolkit merges
  // the moves that queue while the page is busy), so the flick lasts many
  // frames, and starts once the pictures taken for the lift are done.
  xcmd(session, 'xdotool', ['sleep', '1', ...moveSteps([300, 600], [900, 600], 30, 0.02), 'mouseup', '1']);
  const landed = await onFloor('the thrown companion on the floor');
  assert.ok(landed.cx - 900 > 150, `it flew on to the right of the release at x 900: landed at ${landed.cx}`);
});

test('held still for 0.5 s the companion drops straight down', async () => {
  await lift([1300, 550]);
  xcmd(session, 'xdotool', ['sleep', '0.5']);
  const hung = berry();
  xcmd(session, 'xdotool', ['mouseup', '1']);
  const landed = await onFloor('the dropped companion on the floor');
  // It may walk a few steps after landing before the picture; a throw with
  // the lift's stale speed (well over 1000 px/s) would land it hundreds of
  // px away.
  assert.ok(Math.abs(landed.cx - hung.cx) <= 60, `straight down from x ${hung.cx}: landed at ${landed.cx}`);
});

test('let go in the HOME slot the companion goes home and is saved as home', async () => {
  await lift([960, 250]);
  xcmd(session, 'xdotool', [...moveSteps([960, 250], [960, 30], 10, 0.03), 'sleep', '0.6']);
  // The slot is lit (pale green) under the pointer before the release.
  const paleGreen = () => {
    const pic = windowPicture(session, overlay);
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
  await waitFor(() => (green = paleGreen()) > 1000, { ms: 5000, what: 'the HOME slot lit' }).catch(() => {});
  assert.ok(green > 1000, `the HOME slot lit: ${green} pale green pixels; the companion at ${JSON.stringify(berry())}`);
  xcmd(session, 'xdotool', ['mouseup', '1']);
  await savedWhere(dirs, (s) => Array.isArray(s.moras) && s.moras.length === 0, 'the save with no companion out');
  const pic = windowPicture(session, overlay);
  assert.equal(moraSized(petBox(pic, BODIES.berry)), false, 'no companion drawn any more');
  assert.ok(drawnIn(pic, [900, 0, 120, 60]) < 200, 'the HOME slot gone with the hold');
});
