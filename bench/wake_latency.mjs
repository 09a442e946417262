// How soon the parked game answers: the real game parked from a save (deep
// idle, no animation frames asked for) under a virtual 1920x1080 display with
// a compositing manager; Summon is chosen from the tray menu and the window's
// own picture is read back to back until the pet shows. Before that the
// pointer comes onto the menu circle, which the HUD lights (drawn opaque
// instead of faded). Prints, over N rounds, the time from the pointer move
// to the first picture showing the lit circle, from the key press that
// chooses Summon to the first picture showing the pet, and how long one
// picture takes to read (the figures' resolution).
// usage: node bench/wake_latency.mjs [rounds=5]
import {
  startX, stopX, launch, gameExe, privateDirs, waitFor, findWindow, windowGeometry, sleep, xcmd, visibleByClass,
  startTrayHost, openTrayMenu,
} from '../tests/e2e/lib/xsession.mjs';
import { windowPicture, petBox, petSized, placeSave } from '../tests/e2e/lib/pet_scene.mjs';

const rounds = Number(process.argv[2] || 5);
const session = await startX({ width: 1920, height: 1080 });
const latencies = [];
const lights = [];
const reads = [];

// Brightness (sum of RGB) of the menu circle's box at the top right.
function circleLight(picture) {
  const { w, rgb } = picture;
  const [fx, fy] = [w - 28, 28];
  let sum = 0;
  for (let y = fy - 17; y <= fy + 17; y++) {
    for (let x = fx - 17; x <= fx + 17; x++) {
      const p = (y * w + x) * 3;
      sum += rgb[p] + rgb[p + 1] + rgb[p + 2];
    }
  }
  return sum;
}

// Runs `act`, then reads the window's picture back to back until `done`
// holds for one; the time from just before `act`.
function timeUntil(id, act, done, what) {
  const t0 = Date.now();
  act();
  for (;;) {
    const r0 = Date.now();
    const picture = windowPicture(session, id);
    reads.push(Date.now() - r0);
    if (done(picture)) return Date.now() - t0;
    if (Date.now() - t0 > 10000) throw new Error(`no ${what} within 10 s`);
  }
}
try {
  startTrayHost(session);
  for (let i = 0; i < rounds; i++) {
    const dirs = privateDirs(session, 'wake');
    placeSave(dirs, { petHome: true });
    const game = launch(session, gameExe, { dirs, name: 'wake' });
    try {
      const id = await waitFor(() => findWindow(session), { ms: 30000, what: 'the window' });
      await waitFor(() => windowGeometry(session, id).w === 1920, { what: 'the window covering the display' });
      let empty = 0;
      await waitFor(() => {
        empty = petSized(petBox(windowPicture(session, id))) ? 0 : empty + 1;
        return empty >= 5;
      }, { ms: 30000, every: 200, what: 'the pet parked' });
      // Deep idle settles in.
      xcmd(session, 'xdotool', ['mousemove', '300', '300']);
      await sleep(2000);
      const dim = circleLight(windowPicture(session, id));
      lights.push(timeUntil(id, () => xcmd(session, 'xdotool', ['mousemove', '1892', '28']), (p) => circleLight(p) > 1.3 * dim, 'lit circle'));
      xcmd(session, 'xdotool', ['mousemove', '300', '300']);
      await sleep(2000);
      const menu = await openTrayMenu(session);
      xcmd(session, 'xdotool', ['mousemove', '700', '900']);
      await sleep(500);
      xcmd(session, 'xdotool', ['key', 'Down']);
      latencies.push(timeUntil(id, () => xcmd(session, 'xdotool', ['key', 'Return']), (p) => petSized(petBox(p)), 'pet'));
      await waitFor(() => !visibleByClass(session, '^glimmora').includes(menu), { what: 'the tray menu closed' });
    } finally {
      game.child.kill('SIGTERM');
      await game.exited;
    }
  }
} finally {
  await stopX(session);
}
const mean = (a) => a.reduce((s, v) => s + v, 0) / a.length;
const spread = (a) => {
  a.sort((x, y) => x - y);
  return `median ${a[Math.floor(a.length / 2)]} ms, min ${a[0]} ms, max ${a[a.length - 1]} ms`;
};
console.log(`parked, pointer onto the menu circle to the lit circle in the window's picture (n=${rounds}): ${spread(lights)}`);
console.log(`parked, summon to the pet in the window's picture (n=${rounds}): ${spread(latencies)}`);
console.log(`one picture read takes ${mean(reads).toFixed(0)} ms on average`);
