// How soon the parked game answers: the real game parked from a save (deep
// idle, no animation frames asked for) under a virtual 1920x1080 display with
// a compositing manager; Summon is chosen from the tray menu and the window's
// own picture is read back to back until the pet shows. Prints, over N
// rounds, the time from the key press that chooses Summon to the first
// picture showing the pet, and how long one picture takes to read (the
// figure's resolution).
// usage: node bench/wake_latency.mjs [rounds=5]
import {
  startX, stopX, launch, gameExe, privateDirs, waitFor, findWindow, windowGeometry, sleep, xcmd, visibleByClass,
  startTrayHost, openTrayMenu,
} from '../tests/e2e/lib/xsession.mjs';
import { windowPicture, petBox, petSized, placeSave } from '../tests/e2e/lib/pet_scene.mjs';

const rounds = Number(process.argv[2] || 5);
const session = await startX({ width: 1920, height: 1080 });
const latencies = [];
const reads = [];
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
        empty = petBox(windowPicture(session, id)) ? 0 : empty + 1;
        return empty >= 5;
      }, { ms: 30000, every: 200, what: 'the pet parked' });
      // Deep idle settles in.
      await sleep(2000);
      const menu = await openTrayMenu(session);
      xcmd(session, 'xdotool', ['mousemove', '700', '900']);
      await sleep(500);
      xcmd(session, 'xdotool', ['key', 'Down']);
      const t0 = Date.now();
      xcmd(session, 'xdotool', ['key', 'Return']);
      for (;;) {
        const r0 = Date.now();
        const b = petBox(windowPicture(session, id));
        reads.push(Date.now() - r0);
        if (petSized(b)) break;
        if (Date.now() - t0 > 10000) throw new Error('no pet within 10 s');
      }
      latencies.push(Date.now() - t0);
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
latencies.sort((a, b) => a - b);
console.log(`summon from parked to the pet in the window's picture (n=${rounds}): median ${latencies[Math.floor(rounds / 2)]} ms, ` +
  `min ${latencies[0]} ms, max ${latencies[rounds - 1]} ms; one picture read takes ${mean(reads).toFixed(0)} ms on average`);
