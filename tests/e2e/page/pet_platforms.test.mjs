// The real executable with the real page and another X window: summoned
// from the tray, the pet drops near the pointer onto the window's top edge,
// rides it while it is moved (aside, and steadily up) and falls to the floor
// when it closes. The pet
// is found in the overlay window's own picture; platform reports come about
// every 600 ms, so every check waits for its condition.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startX, stopX, launch, gameExe, findWindow, findOtherWindow, windowGeometry, waitFor, sleep, xcmd, startClient, frameBox,
  startTrayHost,
} from '../lib/xsession.mjs';
import { windowPicture, petBox, petSized, summonAt } from '../lib/pet_scene.mjs';
import { windowReader } from '../lib/x_direct.mjs';

// How far past the window's column either way the band read while the pet
// falls reaches.
const BAND = 300;

let session;
before(async () => {
  session = await startX();
  startTrayHost(session);
});
after(async () => { await stopX(session); });

// Waits until the pet's body stands with its feet on row `y` (window
// coordinates) and `where(box)` holds, on two pictures in a row (a bounce
// or a moving window passes through such a row for one frame only).
async function petStanding(overlay, y, where, what, ms = 30000) {
  let last = null;
  let previous = null;
  try {
    return await waitFor(() => {
      last = petBox(windowPicture(session, overlay));
      const ok = petSized(last) && Math.abs(last.bottom - y) <= 1 && where(last);
      const steady = ok && previous && Math.abs(previous.bottom - last.bottom) <= 1 && Math.abs(previous.cx - last.cx) <= 2;
      previous = ok ? last : null;
      return steady ? last : null;
    }, { ms, every: 200, what });
  } catch (e) {
    e.message += `; the pet was last at ${JSON.stringify(last)}`;
    throw e;
  }
}

test('summoned over a window the pet lands on its top, rides it as it moves and falls when it closes', async () => {
  const game = launch(session, gameExe, { name: 'platforms' });
  try {
    const overlay = await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080 ? id : null;
    }, { ms: 30000, what: 'the window covering the display' });
    const origin = windowGeometry(session, overlay);
    await petStanding(overlay, 1080, () => true, 'the pet on the floor');

    const xterm = startClient(session, ['xterm', '-T', 'ledge', '-geometry', '40x8+700+500']);
    const ledge = await waitFor(() => findOtherWindow(session, 'ledge'), { what: 'the xterm' });
    const frame = await waitFor(() => {
      const f = frameBox(session, ledge);
      return f.y === 500 ? f : null;
    }, { what: 'the xterm framed at its place' });

    // Recall drops the pet under the pointer, high up; it falls onto the
    // frame's top, and a settled pet stands inside the frame's span.
    const pointer = { x: frame.x + Math.floor(frame.w / 2), y: frame.y + 60 };
    await summonAt(session, pointer.x, pointer.y);
    const top = () => frame.y - origin.y;
    const onFrame = (b) => b.x >= frame.x - origin.x && b.x + b.w <= frame.x + frame.w - origin.x;
    const landed = await petStanding(overlay, top(), (b) => onFrame(b) && Math.abs(b.cx - (pointer.x - origin.x)) <= 30,
      'the pet on the xterm\'s top');

    // Moved right and up a little between reports, farther in all than the
    // window is wide: the pet keeps its place on the window. The pointer goes
    // along, resting just below the pet, so the pet pauses for it instead of
    // walking off; an idle weight shift (at most 12 px, one per 2.5 s at
    // the most) is all it may move by itself.
    let offset = landed.cx - (frame.x - origin.x);
    for (let step = 0; step < 12; step++) {
      frame.x += 20;
      frame.y -= 3;
      xcmd(session, 'xdotool', ['windowmove', ledge, String(frame.x), String(frame.y)]);
      xcmd(session, 'xdotool', ['mousemove', String(frame.x + Math.round(offset)), String(frame.y + 60)]);
      await sleep(650);
      const riding = await petStanding(overlay, top(), (b) => Math.abs(b.cx - (frame.x - origin.x) - offset) <= 15,
        `the pet riding the xterm at ${frame.x},${frame.y}`);
      offset = riding.cx - (frame.x - origin.x);
    }

    // Moved up 10 px every 300 ms: the pet is more than the 14 px a pet may
    // stand off its window above it by the next platform report, and still
    // rides it up.
    for (let step = 0; step < 12; step++) {
      frame.y -= 10;
      xcmd(session, 'xdotool', ['windowmove', ledge, String(frame.x), String(frame.y)]);
      xcmd(session, 'xdotool', ['mousemove', String(frame.x + Math.round(offset)), String(frame.y + 60)]);
      await sleep(300);
    }
    await petStanding(overlay, top(), (b) => Math.abs(b.cx - (frame.x - origin.x) - offset) <= 15,
      `the pet ridden up with the xterm to ${frame.y}`);

    // Closed, the window leaves nothing under the pet: it falls to the floor
    // below the window's column. It may be walking or in a hop when the
    // window goes (the page learns of it from the next platform report), and
    // a hop carries it sideways on the way down, so the landing is checked
    // against the column and not against a single x. A band of the window
    // around the column is read over one X connection, fast enough to see
    // the pet's last place on the top and the first one on the floor.
    const colLeft = frame.x - origin.x;
    const colRight = colLeft + frame.w;
    const x0 = Math.max(0, colLeft - BAND);
    const bandW = Math.min(1920, colRight + BAND) - x0;
    const reader = windowReader(session, overlay);
    const seenAt = [];
    let lastOnTop = null;
    let fallen;
    let closed = false;
    try {
      fallen = await waitFor(async () => {
        const band = await reader.read(x0, 0, bandW, 1080);
        const b = petBox({ w: bandW, h: 1080, rgb: band.rgb });
        const seen = petSized(b) ? { ...b, cx: b.cx + x0 } : null;
        if (seen) seenAt.push([Math.round(seen.cx), seen.bottom]);
        if (seen && Math.abs(seen.bottom - top()) <= 2) lastOnTop = Math.round(seen.cx);
        // The window closes after the first read: the reader takes a while
        // to start, and the pet's place on the top is read before it goes.
        if (!closed) {
          closed = true;
          xterm.kill('SIGTERM');
          return null;
        }
        return seen && Math.abs(seen.bottom - 1080) <= 3 ? seen : null;
      }, { ms: 30000, every: 20, what: 'the pet on the floor again' });
    } catch (e) {
      e.message += `; seen at ${JSON.stringify(seenAt.slice(-12))}`;
      throw e;
    } finally {
      reader.close();
    }
    console.log(`landed at ${fallen.cx}; last seen on the top at ${lastOnTop}, the column ${colLeft}..${colRight}`);
    // The pet counts as standing on a top to 20 px past its ends.
    const reach = 20 + fallen.w / 2;
    assert.ok(fallen.cx >= colLeft - reach && fallen.cx <= colRight + reach,
      `it fell below the window: at ${fallen.cx}, the column ${colLeft}..${colRight}; seen at ${JSON.stringify(seenAt.slice(-12))}`);
    assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
  } finally {
    game.child.kill('SIGTERM');
    await game.exited;
  }
});
