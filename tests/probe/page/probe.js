'use strict';
// Test page of the probe executable: runs the steps a test hands it and
// records every answer and event.
const bridge = window.glimmoraBridge;
const record = (entry) => bridge.invoke('probe_record', { entry }).catch(() => {});

// A solid marker square, so a screenshot shows that the page has drawn.
const marker = document.getElementById('c').getContext('2d');
marker.fillStyle = 'rgb(255, 0, 255)';
marker.fillRect(0, 0, 64, 64);

// Clicks that reach the page, so tests can tell them from clicks that pass
// through the window.
document.addEventListener('mousedown', (e) => record({ kind: 'click', x: e.clientX, y: e.clientY, button: e.button }));

// Like the game's page, the probe quits when asked (the tray's Quit, a
// signal); the step "ignore-quit-request" makes it a page that never answers.
let quitOnRequest = true;
for (const name of ['cursor', 'focus', 'platforms', 'quit-request', 'summon', 'load-note']) {
  bridge.listen(name, (ev) => {
    record({ kind: 'event', event: name, payload: ev.payload });
    if (name === 'quit-request' && quitOnRequest) {
      // Recorded before the call: once quit_app runs, the loop may end
      // before its answer comes back.
      record({ kind: 'quit-call' })
        .then(() => bridge.invoke('quit_app', {}))
        .then((v) => record({ kind: 'answer', cmd: 'quit_app', ok: true, value: v }));
    }
  });
}

async function call(step) {
  try {
    const value = await bridge.invoke(step.cmd, step.args);
    await record({ kind: 'answer', id: step.id, cmd: step.cmd, ok: true, value });
  } catch (err) {
    await record({ kind: 'answer', id: step.id, cmd: step.cmd, ok: false, err });
  }
}

async function bench(step) {
  const times = [];
  const start = performance.now();
  for (let i = 0; i < step.n; i++) {
    const t0 = performance.now();
    try { await bridge.invoke(step.cmd, step.args); } catch (_) { /* timing only */ }
    times.push(performance.now() - t0);
  }
  const mean = (performance.now() - start) / step.n;
  times.sort((a, b) => a - b);
  // The page clock is coarse (about 1 ms), so the mean over all calls is the
  // figure to read; median and p99 show the spread.
  await record({ kind: 'bench', id: step.id, cmd: step.cmd, n: step.n, mean_ms: mean,
    median_ms: times[Math.floor(times.length / 2)], p99_ms: times[Math.floor(times.length * 0.99)] });
}

// Opens a window with window.open; records whether one came (none may).
function openWindow(step) {
  const w = window.open(step.url, step.name);
  return record({ kind: 'opened', id: step.id, opened: w !== null });
}

// One call of the presenter: records of nine numbers, each part filled with
// one colour (RGBA; `pixels` null for a record that puts none); records the
// answer or what was thrown.
function present(step) {
  if (typeof window.glimmoraPresent !== 'function') return record({ kind: 'presented', id: step.id, ok: false, err: 'no presenter' });
  const pixels = step.fills.map((f, i) => {
    if (f === null) return null;
    if (f === 'short') return new Uint8ClampedArray(4);
    if (f === 'plain') return new Uint8Array(step.meta[i * 9 + 7] * step.meta[i * 9 + 8] * 4);
    const n = step.meta[i * 9 + 7] * step.meta[i * 9 + 8];
    const a = new Uint8ClampedArray(n * 4);
    for (let k = 0; k < n; k++) a.set(f, k * 4);
    return a;
  });
  try {
    const put = window.glimmoraPresent(step.array ? step.meta : new Int32Array(step.meta), ...pixels);
    return record({ kind: 'presented', id: step.id, ok: true, put, slots: window.glimmoraPresent.slots });
  } catch (e) {
    return record({ kind: 'presented', id: step.id, ok: false, err: String((e && e.message) || e) });
  }
}

async function runStep(step) {
  if (step.kind === 'call') return call(step);
  if (step.kind === 'bench') return bench(step);
  if (step.kind === 'ignore-quit-request') { quitOnRequest = false; return record({ kind: 'ok', id: step.id }); }
  if (step.kind === 'open-window') return openWindow(step);
  if (step.kind === 'present') return present(step);
  if (step.kind === 'eval-size') return record({ kind: 'size', id: step.id, w: window.innerWidth, h: window.innerHeight });
  return record({ kind: 'unknown-step', id: step.id });
}

let busy = false;
setInterval(async () => {
  if (busy) return;
  busy = true;
  try {
    const steps = await bridge.invoke('probe_next', {});
    for (const step of steps) await runStep(step);
  } catch (err) {
    await record({ kind: 'probe-error', err: String(err) });
  }
  busy = false;
}, 50);

record({ kind: 'ready' });
