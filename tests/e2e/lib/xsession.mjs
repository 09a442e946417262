// A private X session for one test file: Xvfb (or Xorg with the dummy driver
// for several monitors), openbox, and the game or probe executable started
// with its own HOME, XDG folders, runtime folder and TMPDIR, so no run
// touches a real profile or meets another run's single-instance guard.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gamePicture } from './x_direct.mjs';
import { rgbPng } from './png_file.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../../..');
export const buildDir = process.env.GLIMMORA_BUILD_DIR || path.join(repo, 'build');
export const gameExe = path.join(buildDir, 'glimmora');
export const probeExe = path.join(buildDir, 'tests', 'glimmora-probe');
export const sceneExe = path.join(buildDir, 'tests', 'glimmora-scenes');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `fn` until it returns a truthy value or `ms` pass.
export async function waitFor(fn, { ms = 15000, every = 100, what = 'condition' } = {}) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    try {
      last = await fn();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    await sleep(every);
  }
  throw new Error(`timed out waiting for ${what}` + (last instanceof Error ? `: ${last.message}` : ''));
}

function startDisplayServer(args) {
  const server = spawn(args[0], args.slice(1), { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve({ server, display: ':' + text.trim() });
    });
    server.on('exit', (code) => reject(new Error(`${args[0]} exited with ${code}`)));
  });
}

// Starts the display (and window manager unless wm is false, and the
// compositing manager the game's window needs unless compositor is false).
// With `monitors` ([{x, y, w, h}, ...], physical px, x and y not negative)
// the server is Xorg with the dummy video driver, one RandR output per
// monitor.
export async function startX({ width = 1920, height = 1080, wm = true, compositor = true, monitors = null } = {}) {
  let started;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmora-x-'));
  if (monitors) {
    started = await startDisplayServer(xorgDummyArgs(scratch, monitors));
  } else {
    started = await startDisplayServer(['Xvfb', '-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp']);
  }
  const session = { ...started, scratch, children: [started.server], modes: new Set(), outputs: 0 };
  session.env = { DISPLAY: started.display };
  try {
    if (monitors) setMonitors(session, monitors);
    if (wm) await startWindowManager(session);
    if (compositor) await startCompositor(session);
  } catch (e) {
    // Nothing started here may outlive a failed start: a display server
    // left running would keep the test process alive.
    await stopX(session);
    throw e;
  }
  return session;
}

// openbox, with its messages kept in the scratch folder. On a loaded machine
// it can take long to take over the display or end early; it is started
// again (up to three times) when it ended without taking over.
async function startWindowManager(session) {
  const log = path.join(session.scratch, 'openbox.log');
  for (let attempt = 1; ; attempt++) {
    const out = fs.openSync(log, 'a');
    const openbox = spawn('openbox', [], { env: { ...process.env, DISPLAY: session.display }, stdio: ['ignore', out, out] });
    fs.closeSync(out);
    session.children.push(openbox);
    try {
      await waitFor(() => {
        if (openbox.exitCode !== null || openbox.signalCode !== null) throw new Error('openbox ended');
        return xprop(session, ['-root', '_NET_SUPPORTING_WM_CHECK']).includes('window id');
      }, { ms: 30000, what: 'openbox' });
      return;
    } catch (e) {
      if (openbox.exitCode === null && openbox.signalCode === null) openbox.kill('SIGKILL');
      if (attempt >= 3) throw new Error(e.message + '; openbox said: ' + fs.readFileSync(log, 'utf8').slice(-1000));
    }
  }
}

// xcompmgr, the small compositing manager: with it the transparent parts of
// the game's window show the desktop (its own grey where no wallpaper is
// set). Waits until it holds the compositing-manager selection: it names
// the window that owns it "xcompmgr" right before taking it. Returns the
// process; stopCompositor ends it and waits until its window is gone.
export async function startCompositor(session) {
  const cm = spawn('xcompmgr', [], { env: { ...process.env, DISPLAY: session.display }, stdio: 'ignore' });
  session.children.push(cm);
  await waitFor(() => {
    if (cm.exitCode !== null || cm.signalCode !== null) throw new Error('xcompmgr ended');
    return compositorWindow(session);
  }, { ms: 30000, what: 'xcompmgr' });
  await sleep(100);
  session.compositor = cm;
  return cm;
}

export async function stopCompositor(session) {
  const cm = session.compositor;
  if (!cm) return;
  session.compositor = null;
  if (cm.exitCode === null && cm.signalCode === null) {
    cm.kill('SIGTERM');
    await new Promise((resolve) => cm.once('exit', resolve));
  }
  await waitFor(() => !compositorWindow(session), { what: 'xcompmgr gone' });
}

function compositorWindow(session) {
  return searchWindows(session, ['--name', '^xcompmgr$']).length > 0;
}

// Lays the dummy driver's outputs DUMMY0.. out as the given monitors (Xorg
// sessions only); outputs beyond the list are switched off.
export function setMonitors(session, monitors) {
  const args = [];
  monitors.forEach((m, i) => {
    const name = `glimmora-${m.w}x${m.h}`;
    if (!session.modes.has(name)) {
      // Blanking kept small; the dummy driver takes any timing within the
      // monitor ranges of the configuration.
      const ht = m.w + 160;
      const vt = m.h + 30;
      const clock = ((ht * vt * 60) / 1e6).toFixed(2);
      xcmd(session, 'xrandr', ['--newmode', name, clock, `${m.w}`, `${m.w + 48}`, `${m.w + 80}`, `${ht}`,
        `${m.h}`, `${m.h + 3}`, `${m.h + 8}`, `${vt}`]);
      session.modes.add(name);
    }
    xcmd(session, 'xrandr', ['--addmode', `DUMMY${i}`, name]);
    args.push('--output', `DUMMY${i}`, '--mode', name, '--pos', `${m.x}x${m.y}`);
  });
  for (let i = monitors.length; i < session.outputs; i++) args.push('--output', `DUMMY${i}`, '--off');
  const w = monitors.reduce((s, m) => Math.max(s, m.x + m.w), 0);
  const h = monitors.reduce((s, m) => Math.max(s, m.y + m.h), 0);
  xcmd(session, 'xrandr', ['--fb', `${w}x${h}`, ...args]);
  session.outputs = Math.max(session.outputs, monitors.length);
  // The driver reports an output as connected once it has a mode, but
  // clients reading the cached resources see that only after a new probe.
  xcmd(session, 'xrandr', ['--query']);
}

function xorgDummyArgs(scratch, monitors) {
  // One dummy screen; setMonitors gives each monitor its own RandR output.
  const w = Math.max(4096, monitors.reduce((s, m) => Math.max(s, m.x + m.w), 0));
  const h = Math.max(4096, monitors.reduce((s, m) => Math.max(s, m.y + m.h), 0));
  const conf = path.join(scratch, 'xorg.conf');
  const confDir = path.join(scratch, 'xorg.conf.d');
  fs.mkdirSync(confDir);
  fs.writeFileSync(conf, `Section "ServerFlags"\n Option "AutoAddDevices" "false"\n Option "DontVTSwitch" "true"\nEndSection\n` +
    `Section "Device"\n Identifier "d"\n Driver "dummy"\n VideoRam 512000\nEndSection\n` +
    `Section "Monitor"\n Identifier "m"\n HorizSync 5.0-1000.0\n VertRefresh 5.0-200.0\nEndSection\n` +
    `Section "Screen"\n Identifier "s"\n Device "d"\n Monitor "m"\n DefaultDepth 24\n SubSection "Display"\n  Depth 24\n  Virtual ${w} ${h}\n EndSubSection\nEndSection\n`);
  return ['Xorg', '-noreset', '-nolisten', 'tcp', '-displayfd', '3', '-config', conf, '-configdir', confDir,
    '-logfile', path.join(scratch, 'xorg.log')];
}

// A command-line X client that does not answer in this time has failed
// (its synchronous wait would otherwise block every timer of the test).
const CLIENT_MS = 30000;

export function xprop(session, args) {
  return execFileSync('xprop', args, { env: { ...process.env, ...session.env }, encoding: 'utf8', timeout: CLIENT_MS });
}

export function xcmd(session, cmd, args, opts = {}) {
  return execFileSync(cmd, args, { env: { ...process.env, ...session.env }, encoding: 'utf8', timeout: CLIENT_MS, ...opts });
}

// Private folders for one run of the executable.
export function privateDirs(session, name) {
  const root = fs.mkdtempSync(path.join(session.scratch, `${name}-`));
  const dirs = {
    root,
    HOME: path.join(root, 'home'),
    XDG_DATA_HOME: path.join(root, 'home', '.local', 'share'),
    XDG_CONFIG_HOME: path.join(root, 'home', '.config'),
    XDG_RUNTIME_DIR: path.join(root, 'run'),
    TMPDIR: path.join(root, 'tmp'),
  };
  for (const key of ['HOME', 'XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_RUNTIME_DIR', 'TMPDIR']) {
    fs.mkdirSync(dirs[key], { recursive: true, mode: 0o700 });
  }
  return dirs;
}

// Starts the executable. Returns { child, dirs, exited } where `exited`
// resolves to { code, signal } and `output()` gives what it printed.
export function launch(session, exe, { dirs, env = {}, args = [], name = 'run' } = {}) {
  dirs = dirs || privateDirs(session, name);
  const runEnv = {
    PATH: process.env.PATH,
    DISPLAY: session.display,
    HOME: dirs.HOME,
    XDG_DATA_HOME: dirs.XDG_DATA_HOME,
    XDG_CONFIG_HOME: dirs.XDG_CONFIG_HOME,
    XDG_RUNTIME_DIR: dirs.XDG_RUNTIME_DIR,
    TMPDIR: dirs.TMPDIR,
    // No session or accessibility bus outlives the run.
    DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent',
    NO_AT_BRIDGE: '1',
    ...env,
  };
  let out = '';
  const child = spawn(exe, args, { env: runEnv, stdio: ['ignore', 'pipe', 'pipe'] });
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { out += d; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  session.children.push(child);
  return { child, dirs, exited, output: () => out };
}

// The probe: steps go in through a file, answers and events come back as
// JSON lines. `exe` runs a copy of the probe from another path.
export function launchProbe(session, opts = {}) {
  const dirs = opts.dirs || privateDirs(session, 'probe');
  const inFile = path.join(dirs.root, 'probe-in.jsonl');
  const outFile = path.join(dirs.root, 'probe-out.jsonl');
  fs.writeFileSync(inFile, '');
  const run = launch(session, opts.exe || probeExe, { ...opts, dirs, env: { GLIMMORA_PROBE_IN: inFile, GLIMMORA_PROBE_OUT: outFile, ...(opts.env || {}) } });
  let nextId = 1;
  const records = () => {
    if (!fs.existsSync(outFile)) return [];
    return fs.readFileSync(outFile, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
  };
  const step = (s) => {
    const id = nextId++;
    fs.appendFileSync(inFile, JSON.stringify({ id, ...s }) + '\n');
    return id;
  };
  const call = async (cmd, args = {}, ms = 15000) => {
    const id = step({ kind: 'call', cmd, args });
    return waitFor(() => records().find((r) => r.kind === 'answer' && r.id === id), { ms, what: `answer to ${cmd}` });
  };
  const ready = () => waitFor(() => records().some((r) => r.kind === 'ready'), { what: 'probe page ready' });
  const events = (name) => records().filter((r) => r.kind === 'event' && r.event === name);
  return { ...run, step, call, ready, records, events, inFile, outFile };
}

// The ids xdotool's search finds with these arguments; none is []. Its
// search ends with an X error when a window it walks goes away meanwhile
// (the game makes and drops a few short-lived windows while it starts):
// that is no answer, so the search is made again. No match at all ends it
// without an error.
export function searchWindows(session, args) {
  for (let attempt = 0; attempt < 5; attempt++) {
    try {
      return xcmd(session, 'xdotool', ['search', ...args], { stdio: ['ignore', 'pipe', 'pipe'] }).split('\n').filter(Boolean);
    } catch (e) {
      if (!String(e.stderr || '').includes('X Error')) return [];
    }
  }
  return [];
}

// The viewable top-level window of the game (or probe) with this exact
// title; the tray icon, which carries the same title, is not one of them.
export function findWindow(session, title = 'Glimmora') {
  return findWindows(session, title)[0] || null;
}

export function findWindows(session, title = 'Glimmora') {
  const ids = searchWindows(session, ['--onlyvisible', '--classname', '^glimmora']);
  return ids.filter((id) => {
    try {
      return xcmd(session, 'xdotool', ['getwindowname', id]).trim() === title;
    } catch (_) {
      return false;  // gone meanwhile
    }
  });
}

// A visible window of another program with this exact title.
export function findOtherWindow(session, title) {
  return searchWindows(session, ['--onlyvisible', '--name', `^${title}$`])[0] || null;
}

// The game's window once it covers the whole 1920x1080 display; its id.
export function coveringWindow(session, ms = 30000) {
  return waitFor(() => {
    const id = findWindow(session);
    const g = id && windowGeometry(session, id);
    return g && g.w === 1920 && g.h === 1080 ? id : null;
  }, { ms, what: 'the window covering the display' });
}

export function windowGeometry(session, id) {
  // Without a window xwininfo waits for a click on one.
  if (!id) throw new Error('no window to measure');
  const info = xcmd(session, 'xwininfo', ['-id', id]);
  const num = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: num('Absolute upper-left X'), y: num('Absolute upper-left Y'), w: num('Width'), h: num('Height') };
}

// Starts another X client in the session (stopped with the session).
export function startClient(session, args) {
  const child = spawn(args[0], args.slice(1), { env: { ...process.env, ...session.env }, stdio: 'ignore' });
  session.children.push(child);
  return child;
}

// The same with its standard output kept: `output()` is all it wrote so far
// (xev's events).
export function startWatchedClient(session, args) {
  const child = spawn(args[0], args.slice(1), { env: { ...process.env, ...session.env }, stdio: ['ignore', 'pipe', 'ignore'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  session.children.push(child);
  return { child, output: () => out };
}

// Extents [left, right, top, bottom] of the window manager's frame, or null
// before the frame exists.
export function frameExtents(session, id) {
  const m = /_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)/.exec(xprop(session, ['-id', id, '_NET_FRAME_EXTENTS']));
  return m ? m.slice(1).map(Number) : null;
}

// The outer box { x, y, w, h } of a framed window, title bar included: its
// top is the platform a pet stands on.
export function frameBox(session, id) {
  const [left, right, top, bottom] = frameExtents(session, id);
  const g = windowGeometry(session, id);
  return { x: g.x - left, y: g.y - top, w: g.w + left + right, h: g.h + top + bottom };
}

// Visible windows of an X class name (a regular expression).
export function visibleByClass(session, classname) {
  return searchWindows(session, ['--onlyvisible', '--classname', classname]);
}

// The small classic tray host, at the top left, in which the game's tray
// icon shows when no status-notifier host runs. It sets no strut, so at the
// top right it would lie under the game's menu circle, whose rectangle takes
// the presses there.
export function startTrayHost(session) {
  return startClient(session, ['trayer', '--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width', '120',
    '--heighttype', 'pixel', '--height', '32']);
}

// Clicks the game's tray icon (through the click-through overlay above it)
// and waits for its menu; returns the menu window's id.
export async function openTrayMenu(session) {
  const icon = await waitFor(() => visibleByClass(session, '^tray$')[0], { ms: 30000, what: 'the tray icon' });
  const overlay = await waitFor(() => findWindows(session)[0], { what: 'the overlay' });
  const g = windowGeometry(session, icon);
  xcmd(session, 'xdotool', ['mousemove', `${g.x + Math.floor(g.w / 2)}`, `${g.y + Math.floor(g.h / 2)}`, 'click', '1']);
  return waitFor(() => visibleByClass(session, '^glimmora').find((id) => id !== overlay && windowGeometry(session, id).h < 300),
    { ms: 30000, what: 'the tray menu' });
}

// Screenshot of the root window as PNG; returns the path.
export function screenshot(session, file) {
  xcmd(session, 'import', ['-window', 'root', file]);
  return file;
}

// What the game shows over the area of its overlay window `id` as PNG (its
// island windows with the overlay over them, windowPicture's pixels:
// whatever other programs show around them is left out, and transparent
// pixels read black); returns the path.
export function windowShot(session, id, file) {
  const { w, h, rgb } = gamePicture(session, id);
  fs.writeFileSync(file, rgbPng(w, h, rgb));
  return file;
}

// RGB of one pixel of a PNG screenshot, through ImageMagick.
export function pixelAt(file, x, y) {
  const text = execFileSync('convert', [file, '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-'], { encoding: 'utf8' });
  const m = /\((\d+),(\d+),(\d+)/.exec(text.split('\n')[1]);
  return m ? [Number(m[1]), Number(m[2]), Number(m[3])] : null;
}

// Bounding box { x, y, w, h, count } of the pixels of one exact colour in a
// PNG screenshot (count 0 and no box when there is none), through ImageMagick.
export function colourBox(file, colour) {
  const mask = ['-fill', 'black', '+opaque', colour, '-fill', 'white', '-opaque', colour, '-colorspace', 'gray'];
  const im = (fmt, extra = []) => execFileSync('convert', [file, ...mask, ...extra, '-format', fmt, 'info:'], { encoding: 'utf8' });
  const count = Number(im('%[fx:round(mean*w*h)]'));
  if (count === 0) return { count };
  const [w, h, x, y] = im('%w %h %X %Y', ['-trim']).trim().split(' ').map(Number);
  return { count, x, y, w, h };
}

export async function stopX(session) {
  if (!session) return; // its start failed and cleaned up after itself
  for (const child of session.children.reverse()) {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
  }
  await sleep(200);
  for (const child of session.children) {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  }
  fs.rmSync(session.scratch, { recursive: true, force: true });
}
