// The tracker and platforms threads against a real X session: cursor events,
// other windows as platforms with their frames, and click-through that follows
// the page's clickable rectangles.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import {
  startX, stopX, launchProbe, findWindow, findOtherWindow, windowGeometry, xcmd, waitFor, frameExtents, startWatchedClient,
} from '../lib/xsession.mjs';
import { playGesture } from '../lib/x_direct.mjs';

let session;
let probe;
let origin;

before(async () => {
  session = await startX();
  probe = launchProbe(session);
  await probe.ready();
  const id = await waitFor(() => findWindow(session), { what: 'the overlay window' });
  origin = windowGeometry(session, id);
});
after(async () => { await stopX(session); });

const startClient = (args) => startWatchedClient(session, args);

test('pointer moves arrive as cursor events in overlay coordinates', async () => {
  for (const [x, y] of [[300, 400], [310, 400], [900, 20]]) {
    xcmd(session, 'xdotool', ['mousemove', String(x), String(y)]);
    await waitFor(() => probe.events('cursor').some((e) => e.payload[0] === x - origin.x && e.payload[1] === y - origin.y),
      { what: `cursor at ${x},${y}` });
  }
  // A move of 3 px in all sends nothing new.
  const before = probe.events('cursor').length;
  xcmd(session, 'xdotool', ['mousemove', '902', '21']);
  xcmd(session, 'xdotool', ['mousemove', '905', '30']);
  await waitFor(() => probe.events('cursor').some((e) => e.payload[0] === 905 - origin.x), { what: 'the later move' });
  assert.equal(probe.events('cursor').slice(before).some((e) => e.payload[0] === 902 - origin.x), false);
});

test('a moved xterm shows up in platforms with the top of its frame', async () => {
  startClient(['xterm', '-T', 'ledge', '-geometry', '60x10+50+50']);
  const id = await waitFor(() => findOtherWindow(session, 'ledge'), { what: 'the xterm' });
  xcmd(session, 'xdotool', ['windowmove', id, '400', '500']);
  const extents = await waitFor(() => frameExtents(session, id), { what: 'frame extents' });
  const [left, right, top] = extents;
  assert.ok(top > 0, 'openbox draws a title bar');
  const want = await waitFor(() => {
    const g = windowGeometry(session, id);
    return g.x - left === 400 ? [g.x - left - origin.x, g.y - top - origin.y, g.w + left + right] : null;
  }, { what: 'the xterm at its new place' });
  await waitFor(() => probe.events('platforms').slice(-2).some((e) => e.payload.some((p) => p[0] === want[0] && p[1] === want[1] && p[2] === want[2])),
    { what: `platform ${want}` });
  // Once it is the active window, focus names it: its title, then the
  // executable's stem and its WM_CLASS class, lower-cased.
  xcmd(session, 'xdotool', ['windowactivate', '--sync', id]);
  await waitFor(() => probe.events('focus').some((e) => e.payload[0] === 'ledge' && e.payload[1] === 'xterm xterm'),
    { what: 'focus on the xterm' });
  // The overlay's own window is never a platform.
  const last = probe.events('platforms').at(-1).payload;
  assert.equal(last.some((p) => p[0] === 0 && p[1] === 0 && p[2] === origin.w), false);
});

test('clicks inside a clickable rectangle reach the page, clicks outside reach the window underneath', async () => {
  const under = startClient(['xev', '-name', 'under', '-geometry', '300x200+700+600', '-event', 'button']);
  await waitFor(() => findOtherWindow(session, 'under'), { what: 'the window underneath' });
  const answer = await probe.call('set_clickable', { rects: [[100, 100, 200, 200]] });
  assert.equal(answer.ok, true);
  const record = path.join(probe.dirs.XDG_DATA_HOME, 'com.glimmora.desktop', 'clickdbg.json');
  const inside = (want) => {
    try {
      const r = JSON.parse(fs.readFileSync(record, 'utf8'));
      return r.inside === want && r.rects === 1;
    } catch (_) { return false; }
  };

  xcmd(session, 'xdotool', ['mousemove', String(origin.x + 150), String(origin.y + 150)]);
  await waitFor(() => inside(true), { what: 'clickdbg.json inside true' });
  xcmd(session, 'xdotool', ['click', '1']);
  await waitFor(() => probe.records().some((r) => r.kind === 'click' && r.x === 150 && r.y === 150), { what: 'the click on the page' });

  xcmd(session, 'xdotool', ['mousemove', '800', '700']);
  await waitFor(() => inside(false), { what: 'clickdbg.json inside false' });
  const clicksBefore = probe.records().filter((r) => r.kind === 'click').length;
  xcmd(session, 'xdotool', ['click', '1']);
  await waitFor(() => /ButtonPress/.test(under.output()), { what: 'the click reaching the window underneath' });
  assert.equal(probe.records().filter((r) => r.kind === 'click').length, clicksBefore);

  const text = fs.readFileSync(record, 'utf8');
  assert.match(text, /^\{"inside":false,"rects":1,"cursor":\[-?\d+(\.\d+)?,-?\d+(\.\d+)?\],"dragging":false,"flipfail":0\}$/);
});

// The window's input shape is the rectangles themselves: a press made the
// moment the pointer arrives lands on the page, with no wait for the
// tracker, and a press a pixel past a rectangle's edge reaches the window
// underneath. A hold (set_dragging) takes the whole window.
test('presses land by the rectangles at once, edges included; a hold takes the whole window', async () => {
  const under = startClient(['xev', '-name', 'shape-under', '-geometry', '400x300+50+50', '-event', 'button']);
  await waitFor(() => findOtherWindow(session, 'shape-under'), { what: 'the window underneath' });
  assert.equal((await probe.call('set_clickable', { rects: [[100, 100, 200, 100]] })).ok, true);
  const pagePresses = () => probe.records().filter((r) => r.kind === 'click').length;
  const underPresses = () => (under.output().match(/ButtonPress/g) || []).length;
  const cases = [
    { at: [300, 150], page: true, why: 'on the right edge' },
    { at: [150, 200], page: true, why: 'on the bottom edge' },
    { at: [301, 150], page: false, why: 'a pixel past the right edge' },
    { at: [150, 99], page: false, why: 'a pixel above the top' },
  ];
  for (const c of cases) {
    const [pageBefore, underBefore] = [pagePresses(), underPresses()];
    playGesture(session, [[origin.x + c.at[0], origin.y + c.at[1]], 'down', 20, 'up']);
    await waitFor(() => (c.page ? pagePresses() > pageBefore : underPresses() > underBefore), { what: c.why });
    assert.equal(c.page ? underPresses() : pagePresses(), c.page ? underBefore : pageBefore, c.why);
  }
  assert.equal((await probe.call('set_dragging', { on: true })).ok, true);
  const before = pagePresses();
  playGesture(session, [[origin.x + 350, origin.y + 250], 'down', 20, 'up']);
  await waitFor(() => pagePresses() > before, { what: 'a press outside the rectangles during a hold' });
  assert.equal((await probe.call('set_dragging', { on: false })).ok, true);
});

test('with no window manager the root\'s mapped children are the platforms', async () => {
  const bare = await startX({ wm: false });
  try {
    const p = launchProbe(bare);
    await p.ready();
    const xterm = spawn('xterm', ['-T', 'bare', '-geometry', '40x8+120+240'], { env: { ...process.env, ...bare.env }, stdio: 'ignore' });
    bare.children.push(xterm);
    const id = await waitFor(() => findOtherWindow(bare, 'bare'), { what: 'the xterm' });
    const g = windowGeometry(bare, id);
    // xwininfo places the window by its outer corner; the border shows on both sides.
    const border = Number(/Border width:\s+(\d+)/.exec(xcmd(bare, 'xwininfo', ['-id', id]))[1]);
    g.w += 2 * border;
    const o = windowGeometry(bare, await waitFor(() => findWindow(bare), { what: 'the overlay' }));
    await waitFor(() => p.events('platforms').slice(-2).some((e) => e.payload.some((q) => q[0] === g.x - o.x && q[1] === g.y - o.y && q[2] === g.w)),
      { what: 'the bare xterm as a platform' });
  } finally {
    await stopX(bare);
  }
});
