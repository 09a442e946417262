// Pictures and pointer gestures through one X connection each, for checks
// that depend on timing: a reader of what the game shows (window_reader.py:
// its island windows and its overlay over them) that answers a picture in a
// few round trips instead of an ImageMagick start, and gestures whose
// timing the X server keeps (xtest_gesture.py) instead of xdotool, which
// asks where the pointer is before every move; and the pointer's shape as
// the server shows it (pointer_shape.py).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const readerScript = path.join(here, 'window_reader.py');
// The system's interpreter, started directly: a version manager's shim in
// front of "python3" can take a second to start on a busy machine, more
// than the picture itself.
const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

// What the game shows in the area of its overlay window `id`, read once, as
// { w, h, rgb } (packed RGB, the overlay's size; transparent reads black).
export function gamePicture(session, id) {
  const out = execFileSync(python, [readerScript, String(id), 'picture'],
    { env: { ...process.env, ...session.env }, maxBuffer: 64 << 20, timeout: 30000 });
  const w = out.readUInt32LE(0);
  const h = out.readUInt32LE(4);
  const rgb = out.subarray(8);
  if (rgb.length !== w * h * 3) throw new Error(`picture of ${rgb.length} bytes for ${w} x ${h}`);
  return { w, h, rgb };
}

// A reader of what the game shows in the area of its overlay window `id`
// (`w` x `h`): `read(x, y, w, h)` resolves to the box as { x0, y0, w, h, rgb }
// (packed RGB, rows from y0); `picture()` is the whole area as windowPicture
// gives it; `pictureWithRoot()` resolves to { game, root }: the whole area
// as premultiplied RGBA (`game.rgba`) and the root window's picture of the
// same area as packed RGB (`root.rgb`), both read with the server held, so
// nothing is drawn between them. `close()` ends the reader.
export function windowReader(session, id, { w: winW = 1920, h: winH = 1080 } = {}) {
  const child = spawn(python, [readerScript, String(id)],
    { env: { ...process.env, ...session.env }, stdio: ['pipe', 'pipe', 'pipe'] });
  session.children.push(child);
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  let chunks = [];
  let have = 0;
  const queue = [];
  const settle = () => {
    while (queue.length && have >= queue[0].bytes) {
      const job = queue.shift();
      const all = Buffer.concat(chunks);
      job.resolve(all.subarray(0, job.bytes));
      chunks = [all.subarray(job.bytes)];
      have = all.length - job.bytes;
    }
  };
  child.stdout.on('data', (d) => {
    chunks.push(d);
    have += d.length;
    settle();
  });
  child.on('exit', () => {
    for (const job of queue.splice(0)) job.reject(new Error(`the window reader ended: ${errors.trim()}`));
  });
  const ask = (line, bytes) => new Promise((resolve, reject) => {
    if (child.exitCode !== null) {
      reject(new Error(`the window reader ended: ${errors.trim()}`));
      return;
    }
    queue.push({ bytes, resolve, reject });
    child.stdin.write(line + '\n');
  });
  const read = async (x, y, w, h) => ({ x0: x, y0: y, w, h, rgb: await ask(`${x} ${y} ${w} ${h}`, w * h * 3) });
  const picture = async () => {
    const box = await read(0, 0, winW, winH);
    return { w: winW, h: winH, rgb: box.rgb };
  };
  const pictureWithRoot = async () => {
    const n = winW * winH;
    const both = await ask(`0 0 ${winW} ${winH} rgba root`, n * 7);
    return { game: { w: winW, h: winH, rgba: both.subarray(0, n * 4) }, root: { w: winW, h: winH, rgb: both.subarray(n * 4) } };
  };
  const close = () => {
    child.stdin.end();
    child.kill('SIGTERM');
  };
  return { read, picture, pictureWithRoot, close };
}

// Whether `reader` (windowReader) reads colour `colour` ("#rrggbb") at
// window point (x, y).
export async function showsColour(reader, [x, y], colour) {
  const { rgb } = await reader.read(x, y, 1, 1);
  return [1, 3, 5].every((i, k) => rgb[k] === Number.parseInt(colour.slice(i, i + 2), 16));
}

// The pointer's shape on the screen now, as a line naming it (the cursor's
// name, size, hot spot and a hash of its pixels; pointer_shape.py).
export function pointerShape(session) {
  return execFileSync(python, [path.join(here, 'pointer_shape.py')],
    { env: { ...process.env, ...session.env }, encoding: 'utf8', timeout: 30000 }).trim();
}

// Plays a gesture: `steps` are 'down', 'up', [x, y] (a move) and numbers
// (ms until the next step). Returns once the server has played it all.
export function playGesture(session, steps) {
  const args = steps.map((s) => (typeof s === 'number' ? `wait:${s}` : Array.isArray(s) ? `${s[0]},${s[1]}` : s));
  execFileSync('python3', [path.join(here, 'xtest_gesture.py'), ...args], { env: { ...process.env, ...session.env } });
}
