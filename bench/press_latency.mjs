// How presses on the pet land: the real game under a virtual 1920x1080
// display with a compositing manager. The pointer jumps from 250 px above
// onto the pet's body and the button goes down at once (one XTest gesture),
// 20 rounds with the pet standing still and 20 with it walking; a round
// counts when the page reports the hold (the tracker's record says
// "dragging"). Then, while the pet is held, the pointer jumps 600 px
// sideways: the time until the pet's drawing first moves toward the pointer
// (how late the page hears of the pointer) and until it is drawn at the
// pointer (the hold's own easing closes the rest over a few frames), in
// display frames of 16.7 ms.
// usage: node bench/press_latency.mjs [rounds=20]
import {
  startX, stopX, launch, gameExe, privateDirs, waitFor, sleep,
} from '../tests/e2e/lib/xsession.mjs';
import { petBox, petSized, placeSave } from '../tests/e2e/lib/pet_scene.mjs';
import { overlayCovering, holding, pressOnPet, clickRecord } from '../tests/e2e/lib/desk_day.mjs';
import { playGesture, windowReader } from '../tests/e2e/lib/x_direct.mjs';

const rounds = Number(process.argv[2] || 20);
const FRAME_MS = 1000 / 60;
const session = await startX({ width: 1920, height: 1080 });

try {
  const dirs = privateDirs(session, 'press');
  session.gameDirs = dirs;
  placeSave(dirs, { petHome: false });
  const game = launch(session, gameExe, { dirs, name: 'press' });
  const id = await overlayCovering(session);
  const reader = windowReader(session, id);
  // The pet in a band of rows (a whole picture takes too long to read to
  // time a frame), in window coordinates, with the time it was read.
  const look = async (y0 = 880, h = 200) => {
    const band = await reader.read(0, y0, 1920, h);
    const t = performance.now();
    const b = petBox(band);
    return petSized(b) ? { ...b, y: b.y + y0, bottom: b.bottom + y0, t } : null;
  };

  // The pet as two reads 120 ms apart show it: standing (moved at most a
  // pixel) or walking (moved 2 px or more along the floor), with its speed.
  async function petThat(walking) {
    return waitFor(async () => {
      const a = await look();
      await sleep(120);
      const b = await look();
      if (!a || !b || a.bottom !== b.bottom) return null;
      const moved = Math.abs(b.cx - a.cx);
      return (walking ? moved >= 2 : moved <= 1) ? { ...b, v: (b.cx - a.cx) / (b.t - a.t) } : null;
    }, { ms: 60000, every: 50, what: walking ? 'the pet walking' : 'the pet standing' });
  }

  async function pressRounds(walking) {
    let taken = 0;
    for (let i = 0; i < rounds; i++) {
      const b = await petThat(walking);
      // A walking pet goes on while the gesture starts: the press goes where
      // it will be when the button comes down (100 ms after the jump).
      const ahead = b.v * (performance.now() - b.t + 100);
      const at = [Math.round(b.cx + ahead), Math.round(b.y + b.h / 2)];
      playGesture(session, [[at[0], at[1] - 250], 100, at, 'down']);
      if (await holding(session, 2500)) taken++;
      else misses.push(`${walking ? 'walking' : 'standing'} at ${at}, pet ${Math.round(b.cx)},${b.bottom}, after: ${JSON.stringify(await look())}, record ${JSON.stringify(clickRecord(dirs))}`);
      playGesture(session, ['up', 50, [at[0], at[1] - 250]]);
      await sleep(1200);
    }
    return taken;
  }

  const misses = [];
  const standing = await pressRounds(false);
  const walking = await pressRounds(true);
  console.log(`presses taken at the pointer's arrival: standing ${standing}/${rounds}, walking ${walking}/${rounds}`);
  for (const m of misses) console.log('  not taken: ' + m);

  const starts = [];
  const arrivals = [];
  for (let i = 0; i < 3; i++) {
    const at = await pressOnPet(session, id, (p) => {
      const b = petBox(p);
      return petSized(b) ? b : null;
    }, { lift: 200 });
    await sleep(1500);
    const band = () => look(at[1] - 120, 240);
    const from = await band();
    const to = [at[0] > 960 ? at[0] - 600 : at[0] + 600, at[1]];
    // The gesture's helper takes a few hundred ms to start; the jump is its
    // only step, so the clock starts when it returns.
    playGesture(session, [to]);
    const t0 = performance.now();
    let start = null;
    let arrival = null;
    while (performance.now() - t0 < 3000 && arrival === null) {
      const b = await band();
      const t = performance.now() - t0;
      if (b && start === null && Math.abs(b.cx - from.cx) >= 3) start = t;
      if (b && Math.abs(b.cx - to[0]) <= 8) arrival = t;
    }
    playGesture(session, ['up']);
    if (start !== null) starts.push(start / FRAME_MS);
    if (arrival !== null) arrivals.push(arrival / FRAME_MS);
    await sleep(3000);
  }
  const fmt = (list) => list.map((f) => f.toFixed(1)).join(', ') || 'never';
  console.log(`carried pet after a 600 px jump, in frames: first move ${fmt(starts)}; at the pointer ${fmt(arrivals)}`);
  reader.close();
  game.child.kill('SIGTERM');
  await game.exited;
} finally {
  await stopX(session);
}
