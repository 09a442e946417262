// How soon the parked game answers: the real game parked from a save (deep
// idle, no animation frames asked for) under a virtual 1920x1080 display with
// a compositing manager. The pointer comes onto the menu circle, which the
// HUD lights (drawn opaque instead of faded); then Summon is chosen from the
// tray menu with the pointer at (700, 900). A watcher (region_watch.py) reads
// the circle's box, or the floor under the pointer, from the window's own
// picture back to back. Prints, over N rounds, the time from the pointer move
// to the first read showing the lit circle, and from the key press that
// chooses Summon to the first read showing the pet, with the time between
// reads (the figures' resolution).
// usage: node bench/wake_latency.mjs [rounds=5]
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  startX, stopX, launch, gameExe, privateDirs, waitFor, findWindow, windowGeometry, sleep, xcmd, visibleByClass,
  startTrayHost, openTrayMenu,
} from '../tests/e2e/lib/xsession.mjs';
import { windowPicture, petBox, petSized, placeSave } from '../tests/e2e/lib/pet_scene.mjs';

const rounds = Number(process.argv[2] || 5);
const watcher = path.join(path.dirname(fileURLToPath(import.meta.url)), 'region_watch.py');
const CIRCLE = [1920 - 28 - 17, 28 - 17, 35, 35];
const FLOOR = [620, 780, 160, 300];
const session = await startX({ width: 1920, height: 1080 });
const lights = [];
const summons = [];
const gaps = [];

// Starts the watcher on a box of window `id`; `until(act, done)` runs `act`
// and resolves with the ms from just before it to the first read after it
// for which `done({ sum, green })` holds.
function watch(id, [x, y, w, h]) {
  const child = spawn('python3', [watcher, id, String(x), String(y), String(w), String(h)],
    { env: { ...process.env, ...session.env }, stdio: ['ignore', 'pipe', 'inherit'] });
  let rest = '';
  let last = null;
  let latest = null;
  let waiter = null;
  child.stdout.on('data', (chunk) => {
    const lines = (rest + chunk).split('\n');
    rest = lines.pop();
    for (const line of lines) {
      const [stamp, sum, green] = line.split(' ').map(Number);
      if (last !== null) gaps.push(stamp - last);
      last = stamp;
      latest = { stamp, sum, green };
      if (waiter && stamp >= waiter.t0 && waiter.done(latest)) {
        waiter.resolve(stamp - waiter.t0);
        waiter = null;
      }
    }
  });
  const first = new Promise((resolve) => { child.stdout.once('data', resolve); });
  return {
    ready: first,
    latest: () => latest,
    until(act, done, what) {
      return new Promise((resolve, reject) => {
        const t0 = Date.now();
        const timer = setTimeout(() => reject(new Error(`no ${what} within 10 s; last read ${JSON.stringify(latest)}`)), 10000);
        waiter = { t0, done, resolve: (ms) => { clearTimeout(timer); resolve(ms); } };
        act();
      });
    },
    stop() { child.kill('SIGTERM'); },
  };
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
      // Deep idle settles in, the pointer far from the circle.
      xcmd(session, 'xdotool', ['mousemove', '300', '300']);
      await sleep(2000);
      const circle = watch(id, CIRCLE);
      await circle.ready;
      await sleep(300);
      const dim = circle.latest().sum;
      lights.push(await circle.until(() => xcmd(session, 'xdotool', ['mousemove', '1892', '28']),
        (r) => r.sum > 1.3 * dim, 'lit circle'));
      circle.stop();
      xcmd(session, 'xdotool', ['mousemove', '300', '300']);
      await sleep(2000);
      const menu = await openTrayMenu(session);
      xcmd(session, 'xdotool', ['mousemove', '700', '900']);
      await sleep(500);
      xcmd(session, 'xdotool', ['key', 'Down']);
      const floor = watch(id, FLOOR);
      await floor.ready;
      summons.push(await floor.until(() => xcmd(session, 'xdotool', ['key', 'Return']), (r) => r.green > 300, 'pet'));
      floor.stop();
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
  return `median ${a[Math.floor(a.length / 2)].toFixed(0)} ms, min ${a[0].toFixed(0)} ms, max ${a[a.length - 1].toFixed(0)} ms`;
};
console.log(`parked, pointer onto the menu circle to the lit circle in the window's picture (n=${rounds}): ${spread(lights)}`);
console.log(`parked, summon to the pet in the window's picture (n=${rounds}): ${spread(summons)}`);
console.log(`one read every ${mean(gaps).toFixed(1)} ms on average`);
