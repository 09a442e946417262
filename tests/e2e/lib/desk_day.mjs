// The real game as a user meets it, for the first-day check and the soak:
// a loopback proxy that refuses every tunnel (so no request leaves the
// machine, and each one tried is counted), launches behind it, the data
// folder and its save, the pointer through XTest, and pictures kept for a
// person to look at.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, gameExe, xcmd, sleep, waitFor, findWindow, windowGeometry } from './xsession.mjs';
import { playGesture, windowReader } from './x_direct.mjs';

export { startRefusingProxy } from './refusing_proxy.mjs';

// The game behind the proxy, in the run's private folders.
export function launchGame(session, dirs, proxy, name) {
  session.gameDirs = dirs;
  return launch(session, gameExe, { dirs, name, env: proxy.env });
}

export const dataFolder = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');

// The save as written, or null when there is none or it does not parse.
export function readSave(dirs) {
  try {
    return JSON.parse(fs.readFileSync(path.join(dataFolder(dirs), 'state.json'), 'utf8'));
  } catch (_) {
    return null;
  }
}

export function crashLog(dirs) {
  const file = path.join(dataFolder(dirs), 'crash.log');
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
}

// Waits for a save that passes `test` (the page saves every few seconds
// once something changed).
export function waitSave(dirs, test, what, ms = 30000) {
  return waitFor(() => {
    const s = readSave(dirs);
    return s && test(s) ? s : null;
  }, { ms, every: 250, what });
}

// The overlay window once it covers the display.
export async function overlayCovering(session, w = 1920, h = 1080) {
  return waitFor(() => {
    const id = findWindow(session);
    const g = id && windowGeometry(session, id);
    return g && g.w === w && g.h === h ? id : null;
  }, { ms: 60000, what: 'the window covering the display' });
}

const xdo = (session, args) => xcmd(session, 'xdotool', args.map(String));

// Gesture steps for moves through points, `stepMs` apart. Moves and the left
// button go through XTest with the X server keeping the spacing (xdotool
// asks where the pointer is before every move, which on a busy display
// stretches each step by tens of ms).
const movesThrough = (points, stepMs) => points.flatMap(([x, y]) => [[Math.round(x), Math.round(y)], stepMs]);

// The pointer: a move, a click, and a held drag along points, `stepMs` apart.
export function moveTo(session, x, y) {
  playGesture(session, [[Math.round(x), Math.round(y)]]);
}

// A click once the pointer has rested at the point long enough for the
// window to take the mouse there (its click regions follow in 80 ms).
export async function clickAt(session, x, y, { button = 1, rest = 250 } = {}) {
  moveTo(session, x, y);
  await sleep(rest);
  if (button === 1) playGesture(session, ['down', 20, 'up']);
  else xdo(session, ['click', button]);
}

// Waits (up to ms) until the tracker's record says the window takes the
// mouse with the pointer at (x, y); on a busy machine the window's input
// area can follow the page's click regions by a second or more, and a press
// before that goes through to the desktop. Answers whether it was seen;
// callers that press a spot that takes no clicks press it all the same.
export async function untilTaken(session, x, y, ms = 4000) {
  const dirs = session.gameDirs;
  if (!dirs) return false;
  return waitFor(() => {
    const r = clickRecord(dirs);
    return r && r.inside && r.cursor[0] === Math.round(x) && r.cursor[1] === Math.round(y);
  }, { ms, every: 50, what: 'the window taking the mouse' }).then(() => true, () => false);
}

// Whether the page holds something within ms: a tracker's record written
// from now on says "dragging" (one is written about once a second).
export async function holding(session, ms = 3000) {
  const file = path.join(dataFolder(session.gameDirs), 'clickdbg.json');
  const since = Date.now();
  return waitFor(() => {
    try {
      return fs.statSync(file).mtimeMs >= since && clickRecord(session.gameDirs)?.dragging === true;
    } catch (_) {
      return false;
    }
  }, { ms, every: 100, what: 'the page holding' }).then(() => true, () => false);
}

// clickAt once the window takes the mouse at the point (see untilTaken).
export async function clickWhenTaken(session, x, y, opts = {}) {
  moveTo(session, x, y);
  await untilTaken(session, x, y);
  await clickAt(session, x, y, opts);
}

// Opens the menu (its circle at the top right of a display `width` px wide)
// and presses its item k (0 recall, 1 snack, 2 toys, 3 ranch, 4 settings),
// each once the window takes the mouse there.
export async function menuItem(session, k, width = 1920) {
  await clickWhenTaken(session, width - 28, 28);
  await sleep(400);
  await clickWhenTaken(session, width - 28, 28 + 26 + 40 * k + 17);
}

// Press at the first point, move through the rest, release at the last. The
// moves go out in one gesture, so their spacing holds on a busy machine.
export async function dragAlong(session, points, { stepMs = 25, rest = 250, hold = 150 } = {}) {
  const [x0, y0] = points[0];
  moveTo(session, x0, y0);
  await sleep(rest);
  playGesture(session, ['down']);
  await sleep(hold);
  playGesture(session, [...movesThrough(points.slice(1), stepMs), 'up']);
}

// Straight-line points from a to b in n steps (a excluded).
export function line([ax, ay], [bx, by], n) {
  const out = [];
  for (let i = 1; i <= n; i++) out.push([ax + ((bx - ax) * i) / n, ay + ((by - ay) * i) / n]);
  return out;
}

// Where pictures for a person go: GLIMMORA_SHOTS when set, else a folder in
// the temporary folder.
export function shotFolder(name) {
  const dir = process.env.GLIMMORA_SHOTS || path.join(os.tmpdir(), `glimmora-${name}`);
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// A picture of the screen (desktop, other windows and the game over them).
export function screenShot(session, dir, name) {
  const file = path.join(dir, `${name}.png`);
  xcmd(session, 'import', ['-window', 'root', file]);
  return file;
}

// The tracker's record of the pointer and the window's mouse ("dragging" is
// true while the page holds something), or null before the first one.
export function clickRecord(dirs) {
  try {
    return JSON.parse(fs.readFileSync(path.join(dataFolder(dirs), 'clickdbg.json'), 'utf8'));
  } catch (_) {
    return null;
  }
}

// Glides the pointer from `from` to `to` at about `speed` px/s.
export function glide(session, from, to, speed = 330) {
  const n = Math.max(1, Math.round(Math.hypot(to[0] - from[0], to[1] - from[1]) / (speed / 40)));
  playGesture(session, movesThrough(line(from, to, n), 25));
}

// A picture of the window `id` over one X connection (an ImageMagick run
// takes a second or more on a small busy machine, while the pet walks on).
// One reader per window, kept for the session.
async function quickPicture(session, id) {
  session.readers = session.readers || new Map();
  if (!session.readers.has(id)) {
    const { w, h } = windowGeometry(session, id);
    session.readers.set(id, windowReader(session, id, { w, h }));
  }
  return session.readers.get(id).picture();
}

// Presses on the pet and keeps the button down. A busy page handles a press
// a second or more after it was made, so a walking pet has gone on by then:
// the press waits for the pet to stand still. The pointer rests above the
// pet, moved again only when the pet has gone far from it (an idle pet stops
// to look at a resting pointer); once pictures over 0.9 s show the pet at
// one place (a wandering pet rests a moment between walks), the pointer
// glides down onto its body (and after it, should it step a little), and
// when a fresh picture shows it under the pointer and the tracker's record
// says the window takes the mouse there, the button goes down.
// Once the page says it holds something, the pointer lifts `lift` px, and
// the press counts when a picture shows the pet at the pointer (a held pet
// trails the pointer, so up to 3 s); else the button comes up and it is
// tried again. Returns the pointer's place (screen coordinates); the caller
// moves and releases (moveAndRelease). The error names what each try saw.
export async function pressOnPet(session, id, findPet, { tries = 12, lift = 160 } = {}) {
  const o = windowGeometry(session, id);
  const centre = (b) => [o.x + Math.round(b.cx), o.y + Math.round(b.y + b.h * 0.5)];
  const near = (a, b, d) => a && b && Math.abs(a.cx - b.cx) <= d && Math.abs(a.bottom - b.bottom) <= d;
  const misses = [];
  const debug = (what, data) => {
    misses.push(what);
    if (process.env.GLIMMORA_DEBUG) console.log('pressOnPet ' + what, JSON.stringify(data));
  };
  const look = async () => findPet(await quickPicture(session, id));
  let rest = null;
  for (let i = 0; i < tries; i++) {
    let b = null;
    let since = 0;
    let still = null;
    const end = Date.now() + 10000;
    while (!still && Date.now() < end) {
      const now = await look();
      if (now && (!rest || Math.abs(rest[0] - (o.x + now.cx)) > 150 || Math.abs(rest[1] - (o.y + now.y - 60)) > 150)) {
        rest = [o.x + Math.round(now.cx), o.y + now.y - 60];
        moveTo(session, ...rest);
      }
      if (!near(now, b, 2)) {
        b = now;
        since = Date.now();
      } else if (Date.now() - since >= 900) {
        still = now;
      }
      if (!still) await sleep(150);
    }
    if (!still) {
      debug('never still', { b });
      continue;
    }
    let at = centre(still);
    glide(session, rest, at, 300);
    rest = null;
    let taken = await untilTaken(session, ...at, 3000);
    // A pet that stepped a little is followed: the pointer glides onto it
    // again (twice at most); the page takes a press up to 18 px beside the body.
    let seen = await look();
    for (let k = 0; k < 2 && seen && Math.abs(centre(seen)[0] - at[0]) > 12 && near(seen, still, 60); k++) {
      const to = centre(seen);
      glide(session, at, to, 300);
      at = to;
      taken = await untilTaken(session, ...at, 3000);
      seen = await look();
    }
    if (!seen || Math.abs(centre(seen)[0] - at[0]) > 12 || Math.abs(seen.bottom - still.bottom) > 4) {
      debug('moved', { still, seen, at });
      continue;
    }
    // A press before the window takes the mouse at the point goes through
    // to the desktop, and the page never sees it.
    if (!taken) {
      debug('not taken', { still, at, record: clickRecord(session.gameDirs) });
      continue;
    }
    playGesture(session, ['down']);
    // A starved page can take seconds to handle the press and report the hold.
    if (!(await holding(session, 4000))) {
      debug('not held', { still, at, record: clickRecord(session.gameDirs) });
      playGesture(session, ['up']);
      await sleep(500);
      continue;
    }
    const up = [at[0], at[1] - lift];
    glide(session, at, up, 600);
    // The held pet trails the pointer frame by frame: it may take a moment
    // to come up on a busy page.
    let held = null;
    const atPointer = (h) => h && Math.abs(o.x + h.cx - up[0]) < 40 && Math.abs(o.y + h.y + h.h / 2 - up[1]) < 50;
    const until = Date.now() + 3000;
    while (!atPointer(held) && Date.now() < until) {
      await sleep(100);
      held = await look();
    }
    if (atPointer(held)) return up;
    debug('held something else', { still, at, held });
    playGesture(session, ['up']);
    await sleep(1000);
  }
  throw new Error(`could not take hold of the pet (${misses.join(', ')})`);
}

// Moves the held pointer through points (stepMs apart) and releases at the
// last one (unless release is false): a throw when the last steps are fast.
export function moveAndRelease(session, points, stepMs = 20, release = true) {
  playGesture(session, [...movesThrough(points, stepMs), ...(release ? ['up'] : [])]);
}

// The process and its descendants (WebKit's processes), by pid.
export function gameTree(pid) {
  const parent = new Map();
  for (const p of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      parent.set(Number(p), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (_) { /* gone */ }
  }
  const out = new Set([pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [p, pp] of parent) {
      if (out.has(pp) && !out.has(p)) {
        out.add(p);
        grew = true;
      }
    }
  }
  return [...out];
}

// Whether none of these processes is left (a zombie counts as ended).
export function allEnded(pids) {
  return pids.every((p) => {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      return stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z');
    } catch (_) {
      return true;
    }
  });
}

// Proportional set size of these processes together, KiB.
export function pssKiB(pids) {
  let sum = 0;
  for (const p of pids) {
    try {
      const m = /Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'));
      if (m) sum += Number(m[1]);
    } catch (_) { /* gone */ }
  }
  return sum;
}

// PSS of these processes by their command name (several WebKit processes
// share one), KiB; with `field` 'Pss_Anon' its anonymous part, which other
// programs mapping the same libraries (another WebKit program running
// meanwhile) leave unchanged, as they halve or double the file part.
export function pssByName(pids, field = 'Pss') {
  const out = {};
  const line = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm');
  for (const p of pids) {
    try {
      const m = line.exec(fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'));
      const name = fs.readFileSync(`/proc/${p}/comm`, 'utf8').trim();
      if (m) out[name] = (out[name] || 0) + Number(m[1]);
    } catch (_) { /* gone */ }
  }
  return out;
}

// Width and height of a PNG file, or null when it is not one.
export function pngSize(file) {
  const b = fs.readFileSync(file);
  if (b.length < 24 || b.readUInt32BE(0) !== 0x89504e47 || b.toString('latin1', 12, 16) !== 'IHDR') return null;
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}
