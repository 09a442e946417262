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

let quitOnRequest = false;
for (const name of ['cursor', 'focus', 'platforms', 'quit-request', 'summon']) {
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

// Windows the page opened, by name.
const opened = new Map();

// Opens a window as the game opens its islands; records whether one came.
function openWindow(step) {
  const w = window.open(step.url, step.name);
  if (w) opened.set(step.name, w);
  return record({ kind: 'opened', id: step.id, opened: w !== null });
}

// Fills an opened island's canvas with one colour (its left part with
// another one, if asked) once its document is in, and records presses that
// reach the island.
async function fillWindow(step) {
  const w = opened.get(step.name);
  const deadline = performance.now() + 10000;
  while (!(w && w.document && w.document.readyState === 'complete' && w.document.getElementById('c'))) {
    if (performance.now() > deadline) return record({ kind: 'filled', id: step.id, ok: false });
    await new Promise((r) => setTimeout(r, 50));
  }
  const canvas = w.document.getElementById('c');
  canvas.width = step.w;
  canvas.height = step.h;
  const g = canvas.getContext('2d');
  g.fillStyle = step.colour;
  g.fillRect(0, 0, step.w, step.h);
  if (step.left) {
    g.fillStyle = step.left.colour;
    g.fillRect(0, 0, step.left.w, step.h);
  }
  w.document.addEventListener('mousedown', (e) => record({ kind: 'island-click', name: step.name, x: e.clientX, y: e.clientY }));
  return record({ kind: 'filled', id: step.id, ok: true, innerWidth: w.innerWidth, innerHeight: w.innerHeight });
}

function closeWindow(step) {
  const w = opened.get(step.name);
  opened.delete(step.name);
  if (w) w.close();
  return record({ kind: 'ok', id: step.id });
}

async function runStep(step) {
  if (step.kind === 'call') return call(step);
  if (step.kind === 'bench') return bench(step);
  if (step.kind === 'quit-on-request') { quitOnRequest = true; return record({ kind: 'ok', id: step.id }); }
  if (step.kind === 'open-window') return openWindow(step);
  if (step.kind === 'fill-window') return fillWindow(step);
  if (step.kind === 'close-window') return closeWindow(step);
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
