// Frame times of the real page during a scripted minute of play: the real
// game under a virtual 1920x1080 display with openbox and a compositing
// manager (the e2e helpers' X session), a collection save (glim, several
// species, a baby in the nursery, no sound at start-up), the pet out on the
// floor. Once the game
// has started, a probe evaluated in the page through WebKitGTK's remote
// inspector records when each frame() runs and how long it takes, and a 5 ms
// interval timer records the main thread's gaps (time in which no timer and
// no frame could run); the pointer plays from a script meanwhile: walking,
// clicks on the pet 3.3 s apart (hints, sounds after the audio rested, new
// faces), rubs and a throw (islands that grow), the status card
// (right-click on the pet), the ranch with a pull and its reveal, the
// nursery, the settings. Each step marks the page's clock with its name, so
// a long frame is told with the step that was under way.
// Prints for each build: the frames, how many came more than 33 ms after the
// one before and their share, the worst, and the worst main-thread gaps with
// their steps.
// usage: node bench/frame_times.mjs [--baseline BUILD_DIR] [seconds=60]
// (`seconds` stretches or shrinks the script's pauses; needs the npm package
// `ws`, a dev dependency). With --baseline the baseline build runs first,
// then this build, in one go. TRACE=name,name,... also times those page
// functions (global function declarations, or methods named by a path from
// a global: cvCtx.getImageData, BaseAudioContext.prototype.createOscillator)
// and prints their calls that took over 4 ms, and with each worst gap
// what they took in it, to tell what a long frame spent its time on.
import path from 'node:path';
import { startX, stopX, launch, buildDir, privateDirs, waitFor, findWindow, windowGeometry, sleep, xcmd } from '../tests/e2e/lib/xsession.mjs';
import { placeSave } from '../tests/e2e/lib/pet_scene.mjs';
import { collectionSave, localDay } from '../tests/e2e/lib/panel_save.mjs';
import { inspectorPort, inspectorEnv, openPage } from './page_inspector.mjs';

const args = process.argv.slice(2);
let baseline = null;
if (args[0] === '--baseline') {
  baseline = path.resolve(args[1]);
  args.splice(0, 2);
}
const seconds = Number(args[0] || 60);
const LONG_MS = 33;
const W = 1920;
const FAB = [W - 28, 28];
const menuItem = (k) => [W - 28, 28 + 26 + 40 * k + 17];
const TRACED = (process.env.TRACE || '').split(',').filter(Boolean);

// Installed in the page: the frame wrapped to record its start and length,
// the 5 ms gap timer, and the marks of the script's steps.
const PROBE = `(() => {
  const P = { starts: [], lens: [], gaps: [], marks: [], calls: [] };
  window.__frameProbe = P;
  for (const name of ${JSON.stringify(TRACED)}) {
    const dot = name.lastIndexOf('.');
    const owner = dot < 0 ? window : (0, eval)(name.slice(0, dot));
    const key = name.slice(dot + 1);
    const fn = owner && owner[key];
    if (typeof fn !== 'function') continue;
    owner[key] = function traced(...a) {
      const t = performance.now();
      try {
        return new.target ? Reflect.construct(fn, a) : fn.apply(this, a);
      } finally {
        const d = performance.now() - t;
        if (d > 1) P.calls.push([t, d, name]);
      }
    };
  }
  const probed = (inner) => function probedFrame(now) {
    const t = performance.now();
    try {
      return inner.apply(this, arguments);
    } finally {
      P.starts.push(t);
      P.lens.push(performance.now() - t);
    }
  };
  // The loop runs the frame it was handed (frame_loop.js); a build without
  // that loop calls frame() by its name.
  if (typeof loopRun === 'function') loopRun = probed(loopRun);
  else if (typeof window.frame === 'function') window.frame = probed(window.frame);
  else return false;
  let last = performance.now();
  setInterval(() => {
    const n = performance.now();
    if (n - last > ${LONG_MS}) P.gaps.push([last, n - last]);
    last = n;
  }, 5);
  P.mark = (label) => { P.marks.push([performance.now(), label]); return 1; };
  return true;
})()`;

const xdo = (session, list) => xcmd(session, 'xdotool', list.map(String), { stdio: ['ignore', 'pipe', 'ignore'] });
const onScreen = (x, y) => [Math.round(Math.max(0, Math.min(W - 1, x))), Math.round(Math.max(0, Math.min(1079, y)))];
const click = (session, [x, y], button = 1) => xdo(session, ['mousemove', ...onScreen(x, y), 'click', button]);
const away = (session) => xdo(session, ['mousemove', 5, 5]);

// The middle of the pet's box, in screen px (the window covers the display
// at its corner, one device px a CSS px).
const petPoint = async (page) => page.evaluate('(() => { const [x, y, w, h] = petRect(); return [x + w / 2, y + h / 2]; })()');
// The middle of rectangle `rect` (an expression: [x, y, w, h] inside the
// panel's border) of panel `key`, in screen px.
const panelPoint = (page, key, rect) => page.evaluate(`(() => { const r = ${rect}; const [x, y] = panelSpot.${key};
  return [x + PANEL_FRAME + r[0] + r[2] / 2, y + PANEL_FRAME + r[1] + r[3] / 2]; })()`);

// The script: [step name, what it does, pause after it in ms at 60 s].
const STEPS = [
  ['walking', async () => {}, 8000],
  ...Array.from({ length: 4 }, (_, i) => [`click on the pet ${i + 1}`, async (s, page) => {
    click(s, await petPoint(page));
    await sleep(250);
    away(s);
  }, 3300]),
  ['rub over the pet', async (s, page) => {
    const [x, y] = await petPoint(page);
    const list = [];
    for (let i = 0; i < 8; i++) list.push('mousemove', Math.round(x + (i % 2 ? 30 : -30)), Math.round(y), 'sleep', '0.06');
    xdo(s, list);
    away(s);
  }, 2500],
  ['status card', async (s, page) => click(s, await petPoint(page), 3), 2500],
  ['status card closed', async (s, page) => click(s, await panelPoint(page, 'card', 'KC_CLOSE')), 1500],
  ['menu opened', async (s) => click(s, FAB), 900],
  ['ranch opened', async (s) => click(s, menuItem(3)), 2500],
  ['pull and its reveal', async (s, page) => click(s, await panelPoint(page, 'ranch', 'PULL_R')), 3500],
  ['nursery opened', async (s, page) => click(s, await panelPoint(page, 'ranch', 'NURSERY_BTN(footerTop())')), 2500],
  ['nursery closed', async (s, page) => click(s, await panelPoint(page, 'nursery', 'NC_CLOSE')), 1000],
  ['ranch closed', async (s, page) => click(s, await panelPoint(page, 'ranch', 'CLOSE_R')), 1500],
  ['menu opened', async (s) => click(s, FAB), 900],
  ['settings opened', async (s) => click(s, menuItem(4)), 2500],
  ['settings closed', async (s) => { click(s, [60, 60]); away(s); }, 1500],
  ['throw', async (s, page) => {
    // Up and towards the middle of the display, then flung on.
    const [x, y] = await petPoint(page);
    const dir = x < W / 2 ? 1 : -1;
    const list = ['mousemove', Math.round(x), Math.round(y), 'sleep', '0.2', 'mousedown', '1', 'sleep', '0.15'];
    for (let i = 1; i <= 10; i++) list.push('mousemove', ...onScreen(x + 30 * dir * i, y - 50 * i), 'sleep', '0.015');
    list.push('mousemove', ...onScreen(x + 600 * dir, y - 560), 'sleep', '0.015', 'mouseup', '1');
    xdo(s, list);
    away(s);
  }, 5000],
  ...Array.from({ length: 2 }, (_, i) => [`click on the pet ${i + 5}`, async (s, page) => {
    click(s, await petPoint(page));
    await sleep(250);
    away(s);
  }, 3300]),
  ['walking again', async () => {}, 4000],
];
const scriptMs = STEPS.reduce((a, [, , ms]) => a + ms, 0);

// Runs the script on one build; answers the probe's records.
async function play(session, exe, label) {
  const port = inspectorPort();
  const dirs = privateDirs(session, 'frames');
  // No bond of 3 with the active species: its greeting would play the
  // first sound during start-up; the first click plays it instead.
  placeSave(dirs, collectionSave(new Date(), { petHome: false, lastEgg: localDay(new Date()), bond: {} }));
  const game = launch(session, exe, { dirs, name: 'frames', env: inspectorEnv(port) });
  let page = null;
  try {
    await waitFor(() => {
      const id = findWindow(session);
      const g = id && windowGeometry(session, id);
      return g && g.w === 1920 && g.h === 1080;
    }, { ms: 30000, what: 'the window' });
    // The engine's garbage collections, heard as they end, with the step
    // under way then.
    let step = 'start-up';
    const collections = [];
    const onEvent = (method, params) => {
      if (method !== 'Heap.garbageCollected') return;
      const c = params.collection;
      collections.push([c.type, 1000 * (c.endTime - c.startTime), step]);
    };
    page = await waitFor(() => openPage(port, onEvent), { ms: 30000, every: 500, what: 'the page in the inspector' });
    await waitFor(() => page.evaluate('typeof petRect === "function" && saveReady === true'), { ms: 30000, what: 'the save loaded' });
    away(session);
    // Start-up over: the first frames, the first island plan.
    await sleep(4000);
    if (!await page.evaluate(PROBE)) throw new Error('the page has no frame()');
    const stretch = seconds * 1000 / scriptMs;
    await page.send('Heap.enable', {});
    for (const [name, act, ms] of STEPS) {
      step = name;
      await page.evaluate(`__frameProbe.mark(${JSON.stringify(name)})`);
      await act(session, page);
      await sleep(ms * stretch);
    }
    const probe = await page.evaluate('(() => { const P = __frameProbe; return { starts: P.starts, lens: P.lens, gaps: P.gaps, marks: P.marks, calls: P.calls }; })()');
    return { ...probe, collections };
  } catch (e) {
    throw new Error(`${label}: ${e.message}`);
  } finally {
    if (page) page.close();
    game.child.kill('SIGTERM');
    await game.exited;
  }
}

// The step under way at page time t.
const stepAt = (marks, t) => {
  let name = 'before the script';
  for (const [at, label] of marks) if (at <= t) name = label;
  return name;
};

function report(label, r) {
  const intervals = [];
  for (let i = 1; i < r.starts.length; i++) intervals.push([r.starts[i - 1], r.starts[i] - r.starts[i - 1]]);
  const long = intervals.filter(([, d]) => d > LONG_MS);
  const worst = intervals.reduce((a, b) => (b[1] > a[1] ? b : a), [0, 0]);
  const lens = [...r.lens].sort((a, b) => a - b);
  const median = lens.length ? lens[Math.floor(lens.length / 2)] : 0;
  const gaps = [...r.gaps].sort((a, b) => b[1] - a[1]);
  // What the traced functions took inside a gap (calls that began in it).
  const inGap = (at, d) => {
    const sum = new Map();
    for (const [t, len, name] of r.calls) if (t >= at && t < at + d) sum.set(name, (sum.get(name) || 0) + len);
    return [...sum].sort((a, b) => b[1] - a[1]).map(([name, ms]) => `; ${name} ${Math.round(ms)}`).join('');
  };
  const gapText = gaps.slice(0, 8).map(([at, d]) => `${Math.round(d)} ms (${stepAt(r.marks, at)}${inGap(at, d)})`).join(', ');
  console.log(`${label}: ${r.starts.length} frames in ${((r.starts.at(-1) - r.starts[0]) / 1000).toFixed(1)} s; ` +
    `over ${LONG_MS} ms after the one before: ${long.length} (${(100 * long.length / Math.max(1, intervals.length)).toFixed(2)} %), ` +
    `worst ${Math.round(worst[1])} ms (${stepAt(r.marks, worst[0])}); frame() itself median ${median.toFixed(1)} ms, ` +
    `worst ${lens.length ? lens.at(-1).toFixed(0) : 0} ms`);
  console.log(`  main-thread gaps over ${LONG_MS} ms: ${gaps.length}, over 50 ms: ${gaps.filter(([, d]) => d > 50).length}; ` +
    `worst: ${gapText || 'none'} (goal: none over 50 ms, frames over ${LONG_MS} ms under 1 %)`);
  const gcs = r.collections.filter(([, ms]) => ms > 10).sort((a, b) => b[1] - a[1]);
  console.log(`  garbage collections: ${r.collections.length}, over 10 ms: ${gcs.length}; worst: ` +
    (gcs.slice(0, 6).map(([type, ms, name]) => `${Math.round(ms)} ms ${type} (${name})`).join(', ') || 'none'));
  for (const name of TRACED) {
    const calls = r.calls.filter((c) => c[2] === name && c[1] > 4).sort((a, b) => b[1] - a[1]);
    if (calls.length) {
      console.log(`  ${name} over 4 ms: ${calls.length}; ` +
        calls.slice(0, 6).map(([at, d]) => `${d.toFixed(0)} ms (${stepAt(r.marks, at)})`).join(', '));
    }
  }
}

const builds = baseline ? [['baseline', path.join(baseline, 'glimmora')], ['this build', path.join(buildDir, 'glimmora')]] :
  [['this build', path.join(buildDir, 'glimmora')]];
const session = await startX({ width: 1920, height: 1080, compositor: true });
try {
  if (baseline) console.log(`baseline: ${baseline}; this build: ${buildDir}`);
  for (const [label, exe] of builds) {
    try {
      report(label, await play(session, exe, label));
    } catch (e) {
      console.log(`${label}: not measured: ${e.message}`);
    }
  }
} finally {
  await stopX(session);
}
