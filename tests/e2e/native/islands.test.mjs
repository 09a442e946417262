// Islands through the probe: the page may open exactly its island windows,
// places them with place_island, and an island shows its pixels just below
// the overlay while every press goes through it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  startX, stopX, launchProbe, waitFor, xcmd, xprop, findWindow, findWindows, windowGeometry, screenshot, pixelAt,
  sleep, startCompositor, stopCompositor,
} from '../lib/xsession.mjs';

const ISLAND = 'Glimmora island';
const ORIGIN = 'app://localhost';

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
const open = async (probe, url, name) => (await runStep(probe, { kind: 'open-window', url, name }, 'opened')).opened;
const stacking = () => (/# (.*)$/m.exec(xprop(session, ['-root', '_NET_CLIENT_LIST_STACKING'])) || [, ''])[1]
  .split(', ').map((id) => parseInt(id, 16));

test('only the island documents open, one window per slot', async () => {
  const probe = launchProbe(session);
  await probe.ready();
  const refused = [
    ['another path', `${ORIGIN}/index.html`, 'other'],
    ['slot 8', `${ORIGIN}/island.html?n=8`, 'island8'],
    ['two digits', `${ORIGIN}/island.html?n=01`, 'island01'],
    ['something after the slot', `${ORIGIN}/island.html?n=1&x=1`, 'islandx'],
    ['another origin', 'https://example.com/island.html?n=0', 'far'],
  ];
  for (const [why, url, name] of refused) assert.equal(await open(probe, url, name), false, why);
  for (let k = 0; k < 8; k++) assert.equal(await open(probe, `/island.html?n=${k}`, `island${k}`), true, `slot ${k}`);
  assert.equal(await open(probe, '/island.html?n=3', 'again'), false, 'a second window for an open slot');
  // Nothing is shown before it is placed.
  assert.deepEqual(findWindows(session, ISLAND), []);
  const none = await probe.call('place_island', { slot: 2, x: 0, y: 0, w: 0, h: 0 });
  assert.equal(none.ok, true, 'hiding an open island');

  // window.close() frees the slot.
  await runStep(probe, { kind: 'close-window', name: 'island3' }, 'ok');
  const reopened = await waitFor(async () => (await open(probe, '/island.html?n=3', 'island3b')) || null,
    { what: 'slot 3 free again' });
  assert.equal(reopened, true);
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});

test('a placed island shows its pixels below the overlay and takes no press', async () => {
  const probe = launchProbe(session);
  await probe.ready();
  const overlay = await waitFor(() => {
    const id = findWindow(session);
    return id && windowGeometry(session, id).w === 1920 ? id : null;
  }, { what: 'the probe covering the display' });
  const missing = await probe.call('place_island', { slot: 0, x: 100, y: 100, w: 50, h: 40 });
  assert.deepEqual([missing.ok, missing.err], [false, 'no such island']);

  assert.equal(await open(probe, '/island.html?n=0', 'island0'), true);
  // Red, with a green strip on the left that shows only when the island is
  // clipped wrongly at the left edge of the display.
  const filled = await runStep(probe, {
    kind: 'fill-window', name: 'island0', colour: 'rgb(255, 0, 0)', w: 60, h: 40,
    left: { colour: 'rgb(0, 255, 0)', w: 40 },
  }, 'filled');
  assert.equal(filled.ok, true);
  const placed = await probe.call('place_island', { slot: 0, x: 300.5, y: 200, w: 59.5, h: 40 });
  assert.deepEqual([placed.ok, placed.value], [true, null]);

  const island = await waitFor(() => findWindow(session, ISLAND), { what: 'the island shown' });
  await waitFor(() => {
    const g = windowGeometry(session, island);
    return g.x === 300 && g.y === 200 && g.w === 60 && g.h === 40;
  }, { what: 'the island at 300,200 60x40' });
  const props = xprop(session, ['-id', island]);
  assert.match(props, /_NET_WM_STATE\(ATOM\) = .*_NET_WM_STATE_ABOVE/);
  assert.match(props, /_NET_WM_STATE\(ATOM\) = .*_NET_WM_STATE_SKIP_TASKBAR/);
  assert.match(props, /_NET_WM_DESKTOP\(CARDINAL\) = 4294967295/);
  assert.match(props, /WM_HINTS\(WM_HINTS\):\s+Client accepts input or input focus: False/);

  // Just below the overlay: the overlay's panels stay on top.
  await waitFor(() => {
    const order = stacking();
    const i = order.indexOf(parseInt(island, 10));
    return i >= 0 && order[i + 1] === parseInt(overlay, 10);
  }, { what: 'the island directly below the overlay' });

  const file = await waitFor(() => {
    const f = screenshot(session, path.join(session.scratch, 'island.png'));
    const inside = pixelAt(f, 350, 220);
    const outside = pixelAt(f, 370, 220);
    const strip = pixelAt(f, 310, 220);
    return inside[0] > 200 && inside[1] < 40 && strip[1] > 200 && outside[2] > 120 ? f : null;
  }, { what: 'the island\'s pixels, the desktop beside it' });
  assert.ok(file);

  // Presses go through the island (and through the probe's click-through overlay).
  xcmd(session, 'xdotool', ['mousemove', '350', '220', 'click', '1']);
  await sleep(500);
  assert.deepEqual(probe.records().filter((r) => r.kind === 'island-click'), []);

  // Partly off the left edge: the window starts at the edge, and what it
  // shows is the part of the page's rectangle on the display.
  assert.equal((await probe.call('place_island', { slot: 0, x: -40, y: 500, w: 60, h: 40 })).ok, true);
  await waitFor(() => {
    const g = windowGeometry(session, island);
    return g.x === 0 && g.y === 500 && g.w === 20 && g.h === 40;
  }, { what: 'the island clipped at the left edge' });
  await waitFor(() => {
    const px = pixelAt(screenshot(session, path.join(session.scratch, 'left.png')), 10, 520);
    return px[0] > 200 && px[1] < 40;
  }, { what: 'the red part of the island at the left edge' });

  // Without a compositing manager the island goes with the overlay, and comes
  // back placed where it was.
  await stopCompositor(session);
  await waitFor(() => findWindows(session, ISLAND).length === 0, { what: 'the island hidden without compositing' });
  await startCompositor(session);
  await waitFor(() => findWindow(session, ISLAND) === island, { what: 'the island back with compositing' });
  assert.deepEqual(windowGeometry(session, island), { x: 0, y: 500, w: 20, h: 40 });

  // Partly off the top and right: clipped; no size: hidden.
  assert.equal((await probe.call('place_island', { slot: 0, x: 1900, y: -10, w: 60, h: 40 })).ok, true);
  await waitFor(() => {
    const g = windowGeometry(session, island);
    return g.x === 1900 && g.y === 0 && g.w === 20 && g.h === 30;
  }, { what: 'the island clipped to the display' }).catch((e) => { throw new Error(`${e.message}: ${JSON.stringify(windowGeometry(session, island))}`); });
  assert.equal((await probe.call('place_island', { slot: 0, x: 1900, y: -10, w: 0, h: 40 })).ok, true);
  await waitFor(() => findWindows(session, ISLAND).length === 0, { what: 'the island hidden' });
  probe.child.kill('SIGTERM');
  assert.equal((await probe.exited).code, 0);
});
