// CPU and memory of the whole running game (the native process and WebKit's
// processes) under a virtual 1920x1080 display, read from /proc over a window
// of time, the window covering the display. Each figure comes with the X
// server's CPU (Xvfb draws what the game presents, and that grows with the
// window) and the compositing manager's (xcompmgr, when one runs), and their
// sum. Two kinds of scene:
// - the real game with the real pet, from a returning player's save placed
//   before the launch: pet-awake (standing on the floor, breathing and
//   blinking, the pointer resting beside it so it pauses there), pet-walking
//   (the pointer far away: the pet wanders on its own; its note says on how
//   many pictures, one every 2 s, it had moved), pet-riding (summoned onto an
//   xterm that is moved 20 px every 600 ms, back and forth), pet-asleep (a
//   sleepy species asleep on the floor, its sleep letters rising over it,
//   the pointer resting in the top-left corner), moras-awake (the
//   pet and three companions out, living their lives on the floor),
//   ranch-open (the ranch opened over the pet), ranch-full, nursery-open,
//   card-open, settings-open and album-open (a full page of twelve species
//   in the ranch, the nursery over it, the pet's status card, the settings,
//   the album, each opened over the pet standing still), pet-treat-big (size 1.2, a treat thrown
//   across the floor every 8 s), pet-parked (the save has the pet at home and today's egg spent: deep
//   idle, measured from 40 s after the launch, once start-up is over; the pointer rests in the
//   top-left corner), pet-parked-focus
//   (parked with a pomodoro focus phase running), pet-parked-pointer (parked while the pointer moves about the
//   desktop, away from the menu button, every 50 ms; both from 40 s too), pet-parked-egg
//   (parked with today's egg out: measured from 25 s after the launch, the
//   egg dropping at 20 s), pet-parked-sound (parked, once two clicks on the
//   menu button played their sounds: the note gives the audio threads'
//   share from 3 s after the last one); each parked scene saves today's egg
//   as spent unless it says otherwise, so its figures repeat; each runs
//   without and/or with a compositing manager (without one the window stays
//   hidden);
// - the scene runner's stand-ins on the real page and frame loop (see
//   tests/scenes/page/scene.js), with a compositing manager: walk (a moving
//   sprite), parked, busy (particle lists at their caps).
// usage: node bench/process_tree.mjs [--baseline BUILD_DIR] [seconds=30] [scene...]
// With --baseline every scene runs twice in turn, first with the executables
// of BUILD_DIR (e.g. a build of an earlier commit), then with this build.
// Prints figures only.
import fs from 'node:fs';
import path from 'node:path';
import {
  startX, stopX, launch, buildDir, privateDirs, waitFor, findWindow, findOtherWindow, windowGeometry, sleep, xcmd,
  startClient, frameBox, startTrayHost, startCompositor, stopCompositor,
} from '../tests/e2e/lib/xsession.mjs';
import { windowPicture, petBox, petSized, summonAt, placeSave } from '../tests/e2e/lib/pet_scene.mjs';
import { MORA_SAVE, morasStanding } from '../tests/e2e/lib/mora_scene.mjs';
import { gameTree, pssKiB } from '../tests/e2e/lib/desk_day.mjs';
import { localDay, collectionSave } from '../tests/e2e/lib/panel_save.mjs';

const args = process.argv.slice(2);
let baseline = null;
if (args[0] === '--baseline') {
  baseline = path.resolve(args[1]);
  args.splice(0, 2);
}
const seconds = Number(args[0] || 30);
const ticks = 100; // USER_HZ
const HIDDEN_LINE = 'no compositing manager is running: the pet is hidden until one starts';

function cpuTicks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(f[11]) + Number(f[12]);
  } catch (_) { return 0; }
}

// The pet's body standing on row y of the window, seen on two pictures in a
// row.
async function petStandsOn(session, y, what) {
  let previous = null;
  await waitFor(() => {
    const b = petBox(windowPicture(session, findWindow(session)));
    const ok = petSized(b) && Math.abs(b.bottom - y) <= 1;
    const steady = ok && previous;
    previous = ok ? b : null;
    return steady;
  }, { ms: 30000, every: 200, what });
}

// The sleep letters' colour (#7b95a8) somewhere in the picture.
function sleepLettersShown({ rgb }) {
  for (let p = 0; p < rgb.length; p += 3) {
    if (Math.abs(rgb[p] - 0x7b) <= 2 && Math.abs(rgb[p + 1] - 0x95) <= 2 && Math.abs(rgb[p + 2] - 0xa8) <= 2) return true;
  }
  return false;
}

const standIn = (scene) => ({
  start: (session, exes) => launch(session, exes.scenes, { name: `bench-${scene}`, env: { GLIMMORA_SCENE: scene } }),
});

function realGame(fields) {
  return (session, exes, scene) => {
    const dirs = privateDirs(session, 'bench-game');
    placeSave(dirs, fields);
    scene.launchedAt = Date.now();
    return launch(session, exes.game, { dirs, name: 'bench-game' });
  };
}

// A parked save: the pet at home and, unless the fields say otherwise,
// today's egg already spent (else the egg drops 20 s after the launch and
// the page leaves deep idle until it hatches).
const parkedGame = (fields = {}) => realGame({ petHome: true, lastEgg: localDay(new Date()), ...fields });

// CPU ticks of each thread of processes `pids` whose name matches `re`.
function threadTicks(pids, re) {
  const out = new Map();
  for (const p of pids) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${p}/task`);
    } catch (_) { /* gone */ }
    for (const t of tasks) {
      try {
        if (re.test(fs.readFileSync(`/proc/${p}/task/${t}/comm`, 'utf8').trim())) out.set(t, cpuTicks(`${p}/task/${t}`));
      } catch (_) { /* gone */ }
    }
  }
  return out;
}

// Ticks the threads of `after` used since `before` (a thread gone by then
// counts nothing).
function ticksSince(before, after) {
  let sum = 0;
  for (const [t, n] of after) sum += n - (before.get(t) || 0);
  return sum;
}
// WebKit's audio output threads (webaudioSrc, webaudioSrcTask and the like).
const AUDIO_THREADS = /audio/i;

// Twelve base species owned: the ranch's first page full.
const FULL_PAGE = ['sprout', 'berry', 'pebble', 'tide', 'ember', 'mochi', 'shade', 'prism', 'gold', 'moss', 'candy', 'frost'];
// The ranch saved at (200, 300) of the display: its NURSERY button in the
// footer of a full page (three rows of rooms) is at (395, 668).
const RANCH_AT = { panelPos: { ranch: { x: 200, y: 300 }, _res: '1920x1080' } };
const NURSERY_BUTTON = ['395', '668'];

// The menu button at the top right, then its item at height y (the ranch's
// 191, the settings' 231).
async function menuItem(session, y) {
  xcmd(session, 'xdotool', ['mousemove', '1892', '28', 'click', '1']);
  await sleep(600);
  xcmd(session, 'xdotool', ['mousemove', '1892', String(y), 'click', '1']);
  await sleep(800);
}

// The pointer rests beside the pet in the middle of the floor, so it stands
// there; `open` then opens a panel and the pointer goes back.
const standingWith = (open) => async (session, scene) => {
  xcmd(session, 'xdotool', ['mousemove', '960', '1040']);
  await petStandsOn(session, 1080, 'the pet on the floor');
  await open(session, scene);
  xcmd(session, 'xdotool', ['mousemove', '960', '1040']);
};

// The parked pet is not on the desktop (the menu button's small pet icon is).
// The pointer rests in the top-left corner first, far from the menu button
// (a pointer near it wakes the HUD), wherever an earlier scene left it.
const noPetShown = (session) => {
  xcmd(session, 'xdotool', ['mousemove', '5', '5']);
  return waitFor(() => !petSized(petBox(windowPicture(session, findWindow(session)))),
    { ms: 30000, what: 'no pet on the desktop' });
};

// Parked and settled: no pet shown, and 40 s gone since the launch, so the
// page's start-up (loading the save, the first requests, the script
// engine's first compilations) is over and what is measured is deep idle
// as it lasts.
const PARKED_SETTLE_MS = 40000;
async function parkedSettled(session, scene) {
  await noPetShown(session);
  await sleep(Math.max(0, scene.launchedAt + PARKED_SETTLE_MS - Date.now()));
}

// Moves the pointer about the left half of the desktop, far from the menu
// button at the top right.
function movePointer(session) {
  let step = 0;
  const timer = setInterval(() => {
    step++;
    const x = 200 + ((step * 37) % 700);
    const y = 200 + ((step * 53) % 600);
    xcmd(session, 'xdotool', ['mousemove', String(x), String(y)]);
  }, 50);
  return async () => clearInterval(timer);
}

// Each scene starts its run; `ready` waits until the scene shows, `during`
// drives it while measuring and returns a function that stops the driving.
// `cm`: which of the runs without and with a compositing manager it has.
const SCENES = {
  'pet-awake': {
    cm: [false, true],
    start: realGame({ petHome: false }),
    async ready(session) {
      // The pet starts in the middle of the floor.
      xcmd(session, 'xdotool', ['mousemove', '960', '1040']);
      await petStandsOn(session, 1080, 'the pet on the floor');
    },
  },
  'pet-walking': {
    cm: [true],
    start: realGame({ petHome: false }),
    async ready(session) {
      xcmd(session, 'xdotool', ['mousemove', '5', '5']);
      // On the floor, a walk's bob (3 px at most) included.
      await waitFor(() => {
        const b = petBox(windowPicture(session, findWindow(session)));
        return petSized(b) && Math.abs(b.bottom - 1078) <= 2;
      }, { ms: 30000, every: 200, what: 'the pet on the floor' });
    },
    during(session, scene) {
      let last = null;
      let moved = 0;
      let pictures = 0;
      const timer = setInterval(() => {
        const b = petBox(windowPicture(session, findWindow(session)));
        if (!b) return;
        if (last) {
          pictures++;
          if (Math.abs(b.cx - last.cx) > 2) moved++;
        }
        last = b;
      }, 2000);
      return async () => {
        clearInterval(timer);
        scene.note = `moved on ${moved} of ${pictures} pictures, one every 2 s`;
      };
    },
  },
  'pet-riding': {
    cm: [false, true],
    start: realGame({ petHome: false }),
    async ready(session, scene) {
      scene.tray = startTrayHost(session);
      scene.xterm = startClient(session, ['xterm', '-T', 'bench-ledge', '-geometry', '40x8+700+500']);
      scene.ledge = await waitFor(() => findOtherWindow(session, 'bench-ledge'), { what: 'the xterm' });
      scene.frame = await waitFor(() => {
        const f = frameBox(session, scene.ledge);
        return f.y === 500 ? f : null;
      }, { what: 'the xterm at its place' });
      await petStandsOn(session, 1080, 'the pet on the floor');
      await summonAt(session, scene.frame.x + Math.floor(scene.frame.w / 2), scene.frame.y + 60);
      await petStandsOn(session, scene.frame.y, 'the pet on the xterm');
    },
    during(session, scene) {
      if (!scene.shown) return async () => {}; // hidden: nothing to ride
      let step = 0;
      const timer = setInterval(() => {
        // Ten steps right, ten steps left.
        const dir = Math.floor(step++ / 10) % 2 === 0 ? 1 : -1;
        scene.frame.x += 20 * dir;
        xcmd(session, 'xdotool', ['windowmove', scene.ledge, String(scene.frame.x), String(scene.frame.y)]);
      }, 600);
      return async () => {
        clearInterval(timer);
        // The pet still rides (a fall would show it on the floor).
        const b = petBox(windowPicture(session, findWindow(session)));
        scene.note = b && Math.abs(b.bottom - scene.frame.y) <= 1 ? 'on the xterm at the end' : `NOT on the xterm at the end: ${JSON.stringify(b)}`;
      };
    },
    stop(scene) {
      if (scene.xterm) scene.xterm.kill('SIGTERM');
      if (scene.tray) scene.tray.kill('SIGTERM');
    },
  },
  // A lazy species falls asleep after 3 minutes without the pointer moving
  // (1.5 at night); measured once its sleep letters show.
  'pet-asleep': {
    cm: [true],
    start: realGame({ petHome: false, owned: ['sprout', 'moss'], active: 'moss', lastEgg: localDay(new Date()) }),
    async ready(session, scene) {
      xcmd(session, 'xdotool', ['mousemove', '5', '5']);
      await waitFor(() => sleepLettersShown(windowPicture(session, findWindow(session))),
        { ms: 420000, every: 2000, what: 'the pet asleep, its sleep letters shown' });
    },
  },
  'moras-awake': {
    cm: [true],
    start: realGame(MORA_SAVE),
    async ready(session) {
      await petStandsOn(session, 1080, 'the pet on the floor');
      await morasStanding(session, findWindow(session), 'three companions on the floor');
    },
  },
  'pet-parked': {
    cm: [false, true],
    start: parkedGame(),
    ready: parkedSettled,
  },
  // Parked with a pomodoro focus phase running: the focus time counts on in
  // deep idle, which should cost nothing more than parked.
  'pet-parked-focus': {
    cm: [true],
    start: parkedGame({ pomo: true }),
    ready: parkedSettled,
  },
  'pet-parked-pointer': {
    cm: [false, true],
    start: parkedGame(),
    ready: parkedSettled,
    during: movePointer,
  },
  // Parked with today's egg out (it hatches 150 s after its drop).
  'pet-parked-egg': {
    cm: [true],
    start: parkedGame({ lastEgg: '' }),
    async ready(session, scene) {
      await noPetShown(session);
      await sleep(Math.max(0, scene.launchedAt + 22000 - Date.now()));
    },
  },
  // Parked after two sounds: what the audio output costs once they ended.
  'pet-parked-sound': {
    cm: [true],
    start: parkedGame(),
    async ready(session) {
      await noPetShown(session);
      // The menu button at the top right: a click opens the menu, a second
      // folds it, each with its sound.
      for (let i = 0; i < 2; i++) {
        xcmd(session, 'xdotool', ['mousemove', '1892', '28', 'click', '1']);
        await sleep(400);
      }
      xcmd(session, 'xdotool', ['mousemove', '5', '5']);
    },
    audio: true,
  },
  // The ranch open over the pet standing on the floor, nothing else moving
  // but the ranch's rooms.
  'ranch-open': {
    cm: [true],
    start: realGame({ petHome: false, lastEgg: localDay(new Date()) }),
    async ready(session) {
      xcmd(session, 'xdotool', ['mousemove', '960', '1040']);
      await petStandsOn(session, 1080, 'the pet on the floor');
      // The menu button at the top right, then its ranch item below it.
      xcmd(session, 'xdotool', ['mousemove', '1892', '28', 'click', '1']);
      await sleep(600);
      xcmd(session, 'xdotool', ['mousemove', '1892', '191', 'click', '1']);
      await sleep(800);
      xcmd(session, 'xdotool', ['mousemove', '5', '5']);
    },
  },
  // Each panel open over the pet standing on the floor: the ranch with a
  // full page of twelve species, the nursery (a baby in its crib) over the
  // ranch, the pet's status card, the settings, the album.
  'ranch-full': {
    cm: [true],
    start: realGame({ petHome: false, lastEgg: localDay(new Date()), owned: FULL_PAGE, glim: 5000, ...RANCH_AT }),
    ready: standingWith((session) => menuItem(session, 191)),
  },
  'nursery-open': {
    cm: [true],
    start: realGame({ ...collectionSave(), active: 'sprout', petHome: false, lastEgg: localDay(new Date()), ...RANCH_AT }),
    ready: standingWith(async (session) => {
      await menuItem(session, 191);
      xcmd(session, 'xdotool', ['mousemove', ...NURSERY_BUTTON, 'click', '1']);
      await sleep(800);
    }),
  },
  'card-open': {
    cm: [true],
    start: realGame({ petHome: false, lastEgg: localDay(new Date()) }),
    ready: standingWith(async (session) => {
      const b = petBox(windowPicture(session, findWindow(session)));
      xcmd(session, 'xdotool', ['mousemove', String(b.cx), String(b.y + Math.floor(b.h / 2)), 'click', '3']);
      await sleep(800);
    }),
  },
  'settings-open': {
    cm: [true],
    start: realGame({ petHome: false, lastEgg: localDay(new Date()) }),
    ready: standingWith((session) => menuItem(session, 231)),
  },
  // The album from the settings' ALBUM row (no photos yet).
  'album-open': {
    cm: [true],
    start: realGame({ petHome: false, lastEgg: localDay(new Date()) }),
    ready: standingWith(async (session) => {
      await menuItem(session, 231);
      xcmd(session, 'xdotool', ['mousemove', '960', '447', 'click', '1']);
      await sleep(800);
    }),
  },
  // The pet at size 1.2 running to a treat thrown every 8 s across the
  // floor, and walking in between.
  'pet-treat-big': {
    cm: [true],
    start: realGame({ petHome: false, sizeMul: 1.2, lastEgg: localDay(new Date()) }),
    async ready(session) {
      xcmd(session, 'xdotool', ['mousemove', '960', '1040']);
      await petStandsOn(session, 1080, 'the pet on the floor');
    },
    during(session) {
      let side = 0;
      const treat = () => {
        side = 1 - side;
        // The menu, its snack item, then a click on the floor far away.
        xcmd(session, 'xdotool', ['mousemove', '1892', '28', 'click', '1']);
        setTimeout(() => xcmd(session, 'xdotool', ['mousemove', '1892', '111', 'click', '1']), 500);
        setTimeout(() => xcmd(session, 'xdotool', ['mousemove', side ? '300' : '1600', '1000', 'click', '1']), 900);
        setTimeout(() => xcmd(session, 'xdotool', ['mousemove', '5', '5']), 1200);
      };
      treat();
      const timer = setInterval(treat, 8000);
      return async () => clearInterval(timer);
    },
  },
  walk: { cm: [true], ...standIn('walk') },
  parked: { cm: [true], ...standIn('parked') },
  busy: { cm: [true], ...standIn('busy') },
};

const scenes = args.length > 1 ? args.slice(1) : Object.keys(SCENES);
for (const name of scenes) if (!SCENES[name]) throw new Error(`unknown scene ${name}; known: ${Object.keys(SCENES).join(' ')}`);

const buildExes = (dir) => ({ dir, game: path.join(dir, 'glimmora'), scenes: path.join(dir, 'tests', 'glimmora-scenes') });
const builds = baseline ? [{ label: 'baseline', ...buildExes(baseline) }, { label: 'this build', ...buildExes(buildDir) }] :
  [{ label: '', ...buildExes(buildDir) }];

const pct = (used, wall) => (100 * used / ticks / wall).toFixed(1);

async function measure(session, name, build, cm) {
  const scene = { ...SCENES[name] };
  const game = scene.start(session, build, scene);
  try {
    // The window covers the display, or, without a compositing manager, a
    // build that hides its window has said so.
    await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      if (g && g.w === 1920 && g.h === 1080) return (scene.shown = true);
      return !cm && game.output().includes(HIDDEN_LINE);
    }, { ms: 30000, what: 'window' });
    if (scene.ready && scene.shown) await scene.ready(session, scene);
    else if (!scene.shown) await sleep(3000); // the page loads its save
    await sleep(3000); // let the page settle
    const stopDriving = scene.during ? scene.during(session, scene) : async () => {};
    const extra = [['x', session.server.pid], ['cm', session.compositor ? session.compositor.pid : 0]];
    const pids = gameTree(game.child.pid);
    const before = new Map(pids.map((p) => [p, cpuTicks(p)]));
    const extraBefore = extra.map(([, pid]) => (pid ? cpuTicks(pid) : 0));
    const audioBefore = scene.audio ? threadTicks(pids, AUDIO_THREADS) : null;
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const wall = (Date.now() - t0) / 1000;
    if (scene.audio) {
      const audio = ticksSince(audioBefore, threadTicks(gameTree(game.child.pid), AUDIO_THREADS));
      scene.note = `audio threads ${(100 * audio / ticks / wall).toFixed(2)} % of one core`;
    }
    let used = 0;
    for (const p of gameTree(game.child.pid)) used += cpuTicks(p) - (before.get(p) || 0);
    const extraUsed = extra.map(([, pid], i) => (pid ? cpuTicks(pid) - extraBefore[i] : 0));
    const pss = pssKiB(gameTree(game.child.pid));
    await stopDriving();
    const [x, cmUsed] = extraUsed;
    const label = `${name}${cm ? '' : ' (no compositing manager)'}${build.label ? ` [${build.label}]` : ''}`;
    console.log(`scene ${label}: ${wall.toFixed(1)} s, ${pids.length} processes, ` +
      `cpu % of one core: tree ${pct(used, wall)}, X server ${pct(x, wall)}` + (cm ? `, xcompmgr ${pct(cmUsed, wall)}` : '') +
      `, sum ${pct(used + x + cmUsed, wall)}; pss ${(pss / 1024).toFixed(1)} MiB` +
      (scene.shown ? '' : ' (window hidden)') + (scene.note ? ` (${scene.note})` : ''));
  } finally {
    if (scene.stop) scene.stop(scene);
    game.child.kill('SIGTERM');
    await game.exited;
  }
}

const session = await startX({ width: 1920, height: 1080, compositor: false });
try {
  if (baseline) console.log(`baseline: ${baseline}; this build: ${buildDir}`);
  for (const cm of [false, true]) {
    if (cm) await startCompositor(session);
    for (const name of scenes) {
      if (!SCENES[name].cm.includes(cm)) continue;
      for (const build of builds) {
        // A scene that cannot be set up (a time-out on a loaded machine) is
        // reported and the run goes on with the next.
        try {
          await measure(session, name, build, cm);
        } catch (e) {
          console.log(`scene ${name}${cm ? '' : ' (no compositing manager)'}${build.label ? ` [${build.label}]` : ''}: ` +
            `not measured: ${e.message}`);
        }
      }
    }
  }
} finally {
  await stopCompositor(session);
  await stopX(session);
}
