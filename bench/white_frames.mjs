// Frames of the screen that show what the game never drew: the root
// window's picture (what the screen shows) read as fast as the X server
// answers (root_watch.py) while the real game is played hard: ten fast
// throws of the pet, a drag in circles, a treat thrown, a second launch and
// the window the pet stands on closed under it. A read with more than
// 20,000 near-white pixels counts as a white frame (the game draws no large
// white area; the desktop is grey), and the largest such count is given.
// With --baseline each round runs first with another build's executable.
// usage: node bench/white_frames.mjs [--baseline BUILD_DIR]   (figures only)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  startX, stopX, launch, buildDir, privateDirs, waitFor, sleep, xcmd, startClient, findOtherWindow, frameBox,
  coveringWindow, startTrayHost,
} from '../tests/e2e/lib/xsession.mjs';
import { petBox, placeSave, summonAt } from '../tests/e2e/lib/pet_scene.mjs';
import { windowReader, playGesture } from '../tests/e2e/lib/x_direct.mjs';
import { clickAt, pointAt } from '../tests/e2e/lib/pointer_scene.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const WHITE_PIXELS = 20000;
const FAB = [1892, 28];
const SNACK = [1892, 111];

const args = process.argv.slice(2);
const bi = args.indexOf('--baseline');
const builds = bi >= 0 ? [[path.resolve(args[bi + 1]), 'baseline'], [buildDir, 'this build']] : [[buildDir, 'this build']];

function watchRoot(session) {
  const child = spawn('/usr/bin/python3', [path.join(here, 'root_watch.py')], { env: { ...process.env, ...session.env } });
  const reads = [];
  let rest = '';
  child.stdout.on('data', (d) => {
    const lines = (rest + d).split('\n');
    rest = lines.pop();
    for (const l of lines) {
      const [t, white] = l.split(' ').map(Number);
      if (Number.isFinite(white)) reads.push({ t, white });
    }
  });
  return { reads, stop: () => child.kill('SIGTERM') };
}

async function petAt(reader, what) {
  return waitFor(async () => {
    const b = petBox(await reader.picture());
    return b && b.w > 20 ? b : null;
  }, { ms: 20000, every: 100, what });
}

// Puts the pointer on the pet (it may walk off meanwhile: tried again) and
// answers where.
async function onPet(session, game, reader) {
  for (let tries = 0; ; tries++) {
    const pet = await petAt(reader, 'the pet');
    const at = [Math.round(pet.cx), pet.y + Math.round(pet.h * 0.6)];
    try {
      await pointAt(session, game.dirs, at, 3000);
      return at;
    } catch (e) {
      if (tries >= 5) throw e;
    }
  }
}

async function throwPet(session, game, reader, n) {
  for (let i = 0; i < n; i++) {
    const at = await onPet(session, game, reader);
    const dir = at[0] < 960 ? 1 : -1;
    const steps = [];
    for (let k = 1; k <= 10; k++) steps.push(16, [at[0] + dir * 70 * k, Math.max(5, at[1] - 60 * k)]);
    playGesture(session, ['down', 120, ...steps, 16, 'up']);
    await sleep(2500);
  }
}

async function dragCircles(session, game, reader) {
  await onPet(session, game, reader);
  const steps = [];
  for (let k = 1; k <= 120; k++) {
    const a = (k / 20) * Math.PI * 2;
    steps.push(16, [Math.round(960 + 300 * Math.cos(a)), Math.round(540 + 250 * Math.sin(a))]);
  }
  playGesture(session, ['down', 120, ...steps, 16, 'up']);
  await sleep(4000);
}

async function throwTreat(session, game) {
  await clickAt(session, game.dirs, FAB);
  await sleep(600);
  await clickAt(session, game.dirs, SNACK);
  await sleep(400);
  await clickAt(session, game.dirs, [400, 700]);
  await sleep(4000);
}

async function windowClosedUnderPet(session, reader) {
  const xterm = startClient(session, ['xterm', '-bg', 'black', '-fg', 'grey', '-T', 'bench-ledge', '-geometry', '40x8+700+500']);
  const ledge = await waitFor(() => findOtherWindow(session, 'bench-ledge'), { what: 'the xterm' });
  const frame = await waitFor(() => frameBox(session, ledge), { what: 'its frame' });
  await summonAt(session, frame.x + Math.floor(frame.w / 2), frame.y + 60);
  await sleep(3000);
  xterm.kill('SIGTERM');
  await sleep(2500);
  await petAt(reader, 'the pet after its window closed');
}

async function round(exe, label) {
  const session = await startX({ width: 1920, height: 1080, compositor: true });
  try {
    xcmd(session, 'xsetroot', ['-solid', '#808080']);
    const tray = startTrayHost(session);
    const dirs = privateDirs(session, 'white');
    const d = new Date();
    placeSave(dirs, { petHome: false, lastEgg: `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}` });
    const run = launch(session, exe, { dirs, name: 'white' });
    const overlay = await coveringWindow(session);
    const reader = windowReader(session, overlay);
    const game = { dirs, run };
    await petAt(reader, 'the pet drawn');
    await sleep(2000);
    const scenes = [
      ['ten throws', () => throwPet(session, game, reader, 10)],
      ['a drag in circles', () => dragCircles(session, game, reader)],
      ['a treat thrown', () => throwTreat(session, game)],
      ['a second launch', async () => {
        const second = launch(session, exe, { dirs, name: 'white-second' });
        await second.exited;
        await sleep(2500);
      }],
      ['the window under the pet closed', () => windowClosedUnderPet(session, reader)],
    ];
    for (const [name, play] of scenes) {
      const watch = watchRoot(session);
      await sleep(300);
      await play();
      watch.stop();
      const white = watch.reads.filter((r) => r.white > WHITE_PIXELS);
      const worst = Math.max(0, ...watch.reads.map((r) => r.white));
      console.log(`${label}, ${name}: ${white.length} white frames of ${watch.reads.length} reads (the worst ${worst} near-white pixels)`);
    }
    reader.close();
    run.child.kill('SIGTERM');
    await run.exited;
    tray.kill('SIGTERM');
  } finally {
    await stopX(session);
  }
}

for (const [dir, label] of builds) await round(path.join(dir, 'glimmora'), label);
