// The presenter through the probe: the page opens no window of its own; the
// function the web process extension gives it refuses what would draw wrong,
// and puts pixels into island windows inside the overlay that show them in
// place, take no press, go with the overlay when no compositing manager
// runs and come back with their picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  startX, stopX, launchProbe, waitFor, xcmd, findWindow, windowGeometry, screenshot, pixelAt, sleep, startCompositor,
  stopCompositor,
} from '../lib/xsession.mjs';

let session;
before(async () => {
  session = await startX();
  xcmd(session, 'xsetroot', ['-solid', '#3a6ea5']);
});
after(async () => { await stopX(session); });

async function runStep(probe, step, kind) {
  const id = probe.step(step);
  return waitFor(() => probe.records().find((r) => r.kind === kind && r.id === id), { what: `${step.kind} answered` });
}
const present = (probe, meta, fills, extra = {}) => runStep(probe, { kind: 'present', meta, fills, ...extra }, 'presented');

// The island windows inside the overlay, those of another X client than
// the overlay's own (GTK keeps a child of its own there): [{ id, x, y, w, h,
// mapped }].
const client = (id) => Math.floor(Number(id) / 0x200000);  // "0x…" from xwininfo, decimal from xdotool
function islands(overlay) {
  const out = [];
  for (const line of xcmd(session, 'xwininfo', ['-children', '-id', overlay]).split('\n')) {
    const m = /^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s/.exec(line);
    if (!m || client(m[1]) === client(overlay)) continue;
    const state = xcmd(session, 'xwininfo', ['-id', m[1]]);
    out.push({ id: m[1], w: +m[2], h: +m[3], x: +m[4], y: +m[5], mapped: !/Map State: IsUnMapped/.test(state) });
  }
  return out;
}

async function probeOverlay() {
  const probe = launchProbe(session);
  await probe.ready();
  const overlay = await waitFor(() => {
    const id = findWindow(session);
    return id && windowGeometry(session, id).w === 1920 ? id : null;
  }, { what: 'the probe covering the display' });
  return { probe, overlay };
}

const RED = [255, 0, 0, 255];
const GREEN = [0, 255, 0, 255];
const BLUE = [0, 0, 255, 255];

test('no window opens; what would draw wrong is refused before anything is drawn', async () => {
  const { probe, overlay } = await probeOverlay();
  assert.equal((await runStep(probe, { kind: 'open-window', url: '/index.html', name: 'w' }, 'opened')).opened, false);
  const refused = [
    ['a slot past the last', [8, 0, 0, 4, 4, 0, 0, 4, 4], [RED], {}, 'no such island slot'],
    ['not whole records', [0, 0, 0, 4, 4, 0, 0, 4], [RED], {}, 'whole records'],
    ['a new island in part', [0, 0, 0, 4, 4, 0, 0, 2, 2], [RED], {}, 'whole picture'],
    ['pixels of the wrong length', [0, 0, 0, 4, 4, 0, 0, 4, 4], ['short'], {}, 'pw * ph * 4'],
    ['pixels that are not canvas pixels', [0, 0, 0, 4, 4, 0, 0, 4, 4], ['plain'], {}, 'Uint8ClampedArray'],
    ['records that are not an Int32Array', [0, 0, 0, 4, 4, 0, 0, 4, 4], [RED], { array: true }, 'Int32Array'],
  ];
  for (const [why, meta, fills, extra, err] of refused) {
    const r = await present(probe, meta, fills, extra);
    assert.equal(r.ok, false, why);
    assert.match(r.err, new RegExp(err.replace(/[*]/g, '\\*')), why);
  }
  assert.deepEqual(islands(overlay), [], 'nothing was drawn');
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('an island shows its pixels in place, changes in part, takes no press, and survives the compositing manager', async () => {
  const { probe, overlay } = await probeOverlay();
  const first = await present(probe, [0, 300, 200, 60, 40, 0, 0, 60, 40], [RED]);
  assert.deepEqual([first.ok, first.put, first.slots], [true, 2400, 8]);
  const shot = (name) => screenshot(session, path.join(session.scratch, name));
  await waitFor(() => {
    const f = shot('island.png');
    const inside = pixelAt(f, 330, 220);
    const outside = pixelAt(f, 370, 220);
    return inside[0] > 200 && inside[1] < 40 && outside[2] > 120 ? f : null;
  }, { what: 'the island\'s pixels, the desktop beside it' });
  const [island] = islands(overlay);
  assert.deepEqual({ ...island, id: 0 }, { id: 0, x: 300, y: 200, w: 60, h: 40, mapped: true });

  // A part: only what differs is put.
  const part = await present(probe, [0, 300, 200, 60, 40, 0, 0, 20, 40], [GREEN]);
  assert.deepEqual([part.ok, part.put], [true, 800]);
  assert.equal((await present(probe, [0, 300, 200, 60, 40, 0, 0, 20, 40], [GREEN])).put, 0, 'the same pixels again');
  await waitFor(() => {
    const f = shot('part.png');
    return pixelAt(f, 310, 220)[1] > 200 && pixelAt(f, 350, 220)[0] > 200;
  }, { what: 'green on the left, red on the right' });

  // Presses go through the island (and through the probe's click-through overlay).
  xcmd(session, 'xdotool', ['mousemove', '350', '220', 'click', '1']);
  await sleep(500);
  assert.deepEqual(probe.records().filter((r) => r.kind === 'click'), []);

  // Without a compositing manager it goes with the overlay; when one starts
  // it shows its picture again by itself.
  await stopCompositor(session);
  await waitFor(() => pixelAt(shot('hidden.png'), 350, 220)[0] < 200, { what: 'the island hidden without compositing' });
  await startCompositor(session);
  await waitFor(() => {
    const f = shot('back.png');
    return pixelAt(f, 310, 220)[1] > 200 && pixelAt(f, 350, 220)[0] > 200;
  }, { what: 'the island back with its picture' });

  // Moved: whole at its new place, nothing left at the old one; then hidden.
  assert.equal((await present(probe, [0, 800, 600, 30, 30, 0, 0, 30, 30], [BLUE])).ok, true);
  await waitFor(() => {
    const f = shot('moved.png');
    // The old place shows the desktop, as a corner of the display does.
    const desk = pixelAt(f, 100, 100).join();
    return pixelAt(f, 815, 615)[2] > 200 && pixelAt(f, 815, 615)[0] < 40 && pixelAt(f, 330, 220).join() === desk;
  }, { what: 'the island moved' }).catch((e) => {
    const f = shot('moved.png');
    throw new Error(`${e.message}: ${pixelAt(f, 815, 615)} / ${pixelAt(f, 330, 220)} ${JSON.stringify(islands(overlay))}`);
  });
  assert.equal((await present(probe, [0, 0, 0, 0, 0, 0, 0, 0, 0], [null])).ok, true);
  await waitFor(() => islands(overlay).every((w) => !w.mapped), { what: 'the island hidden' });
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
