// The pointer on the real window, for the end-to-end checks that press and
// drag with xdotool: moving it to a point and waiting until the window takes
// the mouse there, reading the save the page writes, and counting what was
// drawn in a box of the window's own picture.
import fs from 'node:fs';
import path from 'node:path';
import { waitFor, xcmd } from './xsession.mjs';

const dataDir = (dirs) => path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');

// Moves the pointer to (x, y) and waits (up to ms) until the window takes
// the mouse there (the tracker's diagnostic record, rewritten about once a
// second).
export async function pointAt(session, dirs, [x, y], ms = 15000) {
  xcmd(session, 'xdotool', ['mousemove', String(x), String(y)]);
  const record = path.join(dataDir(dirs), 'clickdbg.json');
  let last = null;
  try {
    await waitFor(() => {
      last = fs.readFileSync(record, 'utf8');
      const r = JSON.parse(last);
      return r.inside && r.cursor[0] === x && r.cursor[1] === y;
    }, { ms, what: `the window taking the mouse at ${x},${y}` });
  } catch (e) {
    e.message += `; the tracker said ${last}`;
    throw e;
  }
}

// A click once the window takes the mouse at (x, y).
export async function clickAt(session, dirs, at, button = 1) {
  await pointAt(session, dirs, at);
  xcmd(session, 'xdotool', ['click', String(button)]);
}

// Pointer moves in a straight line to (x, y) in n steps, `wait` s after each,
// as xdotool arguments.
export function moveSteps([x0, y0], [x1, y1], n, wait) {
  const args = [];
  for (let i = 1; i <= n; i++) {
    args.push('mousemove', String(Math.round(x0 + ((x1 - x0) * i) / n)), String(Math.round(y0 + ((y1 - y0) * i) / n)),
      'sleep', String(wait));
  }
  return args;
}

export function readState(dirs) {
  return JSON.parse(fs.readFileSync(path.join(dataDir(dirs), 'state.json'), 'utf8'));
}

// Waits until the saved profile (written within 5 s of a change) satisfies ok.
export async function savedWhere(dirs, ok, what) {
  let last = null;
  try {
    return await waitFor(() => {
      last = readState(dirs);
      return ok(last) ? last : null;
    }, { ms: 20000, every: 250, what });
  } catch (e) {
    e.message += `; last saved ${JSON.stringify(last && { moras: last.moras, props: last.props, glim: last.glim, stats: last.stats })}`;
    throw e;
  }
}

// Pixels brighter than black (what the page drew) in box [x, y, w, h] of a
// window picture.
export function drawnIn(picture, [bx, by, bw, bh]) {
  const { w, rgb } = picture;
  let n = 0;
  for (let y = by; y < by + bh; y++) {
    for (let x = bx; x < bx + bw; x++) {
      const p = (y * w + x) * 3;
      if (Math.max(rgb[p], rgb[p + 1], rgb[p + 2]) > 40) n++;
    }
  }
  return n;
}

// Rows y0..y1 (exclusive) of a window picture as a picture of their own; a
// box found in it has y counted from y0.
export function rowsOf(picture, y0, y1) {
  return { w: picture.w, h: y1 - y0, rgb: picture.rgb.subarray(y0 * picture.w * 3, y1 * picture.w * 3) };
}
