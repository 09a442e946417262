// Pictures and pointer gestures through one X connection each, for checks
// that depend on timing: a window reader that answers a picture in a round
// trip (window_reader.py) instead of an ImageMagick start, and gestures
// whose timing the X server keeps (xtest_gesture.py) instead of xdotool,
// which asks where the pointer is before every move.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// A reader of the window `id`: `read(x, y, w, h)` resolves to the box as
// { x0, y0, w, h, rgb } (packed RGB, rows from y0); `picture()` is the whole
// window as windowPicture gives it. `close()` ends the reader.
export function windowReader(session, id, { w: winW = 1920, h: winH = 1080 } = {}) {
  const child = spawn('python3', [path.join(here, 'window_reader.py'), String(id)],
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
  const read = (x, y, w, h) => new Promise((resolve, reject) => {
    if (child.exitCode !== null) {
      reject(new Error(`the window reader ended: ${errors.trim()}`));
      return;
    }
    queue.push({ bytes: w * h * 3, resolve: (rgb) => resolve({ x0: x, y0: y, w, h, rgb }), reject });
    child.stdin.write(`${x} ${y} ${w} ${h}\n`);
  });
  const picture = async () => {
    const box = await read(0, 0, winW, winH);
    return { w: winW, h: winH, rgb: box.rgb };
  };
  const close = () => {
    child.stdin.end();
    child.kill('SIGTERM');
  };
  return { read, picture, close };
}

// Plays a gesture: `steps` are 'down', 'up', [x, y] (a move) and numbers
// (ms until the next step). Returns once the server has played it all.
export function playGesture(session, steps) {
  const args = steps.map((s) => (typeof s === 'number' ? `wait:${s}` : Array.isArray(s) ? `${s[0]},${s[1]}` : s));
  execFileSync('python3', [path.join(here, 'xtest_gesture.py'), ...args], { env: { ...process.env, ...session.env } });
}
