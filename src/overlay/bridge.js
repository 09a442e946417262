'use strict';
// Calls to the native host and the page's own crash lines. Loaded first, so
// the crash listeners are in place before any other script runs.

// Always a promise: a synchronous throw of the bridge becomes a rejection.
function invokeAsync(command, args = {}) {
  try {
    return Promise.resolve(window.glimmoraBridge.invoke(command, args));
  } catch (e) {
    return Promise.reject(e);
  }
}

// Fire and forget: never throws, never rejects.
function invokeQuiet(command, args = {}) {
  try {
    invokeAsync(command, args).catch(() => {});
  } catch (_) {
    // Nothing can be reported when reporting itself fails.
  }
}

// Once "UNLOAD" is written the page sends no more crash lines: it is the
// page's last line whenever the page ended on purpose, so ticks that stop
// without it tell a killed process from a quit.
let crashLogClosed = false;

function logCrash(msg) {
  if (crashLogClosed) return;
  invokeQuiet('log_crash', { msg });
}

// The page's last crash line, written when it quits (right before quit_app,
// which runs after it on the host) or unloads; once.
function logUnload() {
  logCrash('UNLOAD');
  crashLogClosed = true;
}

// Registers an event handler so that no failure escapes: a throwing or
// rejecting handler, and a failing registration, become "LISTEN" lines.
// After the handler, what the event changed is drawn on the next frame
// (wakeFrames), unless `wakes`, given the event, says it changed nothing
// that needs one.
function listenQuiet(event, handler, wakes = null) {
  const report = (e) => {
    const text = String((e && e.message) || e || 'failed').slice(0, 200);
    logCrash('LISTEN ' + event + ' ' + text);
  };
  const wrapped = (ev) => {
    try {
      const r = handler(ev);
      if (r && typeof r.then === 'function') r.then(undefined, report);
    } catch (e) {
      report(e);
    }
    try {
      if (!wakes || wakes(ev)) wakeFrames();
    } catch (e) {
      report(e);
    }
  };
  try {
    Promise.resolve(window.glimmoraBridge.listen(event, wrapped)).catch(report);
  } catch (e) {
    report(e);
  }
}

window.addEventListener('error', (ev) => {
  const file = String(ev.filename || '').split('/').pop();
  logCrash('JSERR ' + (ev.message || '?') + ' @' + file + ':' + ev.lineno);
});

window.addEventListener('unhandledrejection', (ev) => {
  const r = ev.reason;
  logCrash('JSREJ ' + String((r && r.stack) || (r && r.message) || r).slice(0, 400));
});

window.addEventListener('beforeunload', () => {
  logUnload();
});
