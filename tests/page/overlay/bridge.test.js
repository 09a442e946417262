'use strict';
// Bridge wrappers, crash lines and the intake of the native events.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const crashLines = (page) => page.callsOf('log_crash').map((a) => a.msg);

test('invokeAsync turns a throwing bridge into a rejection; invokeQuiet swallows both', async () => {
  const page = loadPage();
  page.run(`window.glimmoraBridge = { invoke() { throw new Error('gone'); }, listen() { throw 'no'; } }`);
  await assert.rejects(page.run(`invokeAsync('x', {})`), /gone/);
  assert.equal(page.run(`invokeQuiet('x', {})`), undefined);
  await page.flush();
});

test('crash lines: window errors, unhandled rejections and unload', async () => {
  const page = loadPage();
  page.window.dispatch('error', { message: 'boom', filename: 'app://localhost/pet/state.js', lineno: 12 });
  page.window.dispatch('error', { message: '', filename: '', lineno: 3 });
  page.window.dispatch('unhandledrejection', { reason: { message: 'x'.repeat(500) } });
  page.window.dispatch('unhandledrejection', { reason: 'plain' });
  page.window.dispatch('beforeunload', {});
  const lines = crashLines(page);
  assert.deepEqual(lines.slice(0, 2), ['JSERR boom @state.js:12', 'JSERR ? @:3']);
  assert.equal(lines[2], 'JSREJ ' + 'x'.repeat(400), 'reason cut to 400 characters');
  assert.deepEqual(lines.slice(3), ['JSREJ plain', 'UNLOAD']);
});

test('listenQuiet reports each failing event and keeps receiving', async () => {
  const page = loadPage();
  page.run(`var got = []; listenQuiet('cursor', (ev) => { got.push(ev.payload); throw new Error('bad ' + ev.payload); });
    listenQuiet('focus', () => Promise.reject('async bad'))`);
  page.emit('cursor', 1);
  page.emit('cursor', 2);
  page.emit('focus', ['a', 'b']);
  await page.flush();
  assert.deepEqual(page.get('got'), [1, 2]);
  assert.deepEqual(crashLines(page), ['LISTEN cursor bad 1', 'LISTEN cursor bad 2', 'LISTEN focus async bad']);
});

test('a failing registration is reported as a LISTEN line', async () => {
  const page = loadPage();
  page.listenFails('summon', 'refused');
  page.run(`listenQuiet('summon', () => {})`);
  await page.flush();
  assert.deepEqual(crashLines(page), ['LISTEN summon refused']);
});

test('sanitizers: cursor, focus and window platforms', () => {
  const page = loadPage();
  const cursor = (v) => page.get(`sanitizeCursorPayload(${JSON.stringify(v)})`);
  for (const bad of [[12, 'a'], [null, 3], [2e6, 0], [5], 'x', null, {}]) assert.equal(cursor(bad), null, JSON.stringify(bad));
  assert.deepEqual(cursor([1e6, -1e6]), [1e6, -1e6]);
  assert.deepEqual(cursor([3, 4, 'extra']), [3, 4]);

  const focus = (v) => page.get(`sanitizeFocusPayload(${JSON.stringify(v)})`);
  assert.equal(focus([1, 'x']), null);
  assert.equal(focus(['only']), null);
  const [title, exe] = focus(['A'.repeat(600), 'B'.repeat(300)]);
  assert.deepEqual([title, exe], ['a'.repeat(512), 'b'.repeat(256)]);
  // Cut first, then lower-cased: "İ" grows to two code units when lower-cased.
  assert.equal(focus(['İ'.repeat(512), ''])[0].length, 1024);

  const plats = (v) => page.get(`sanitizeRuntimePlatforms(${JSON.stringify(v)})`);
  assert.deepEqual(plats([]), [], 'no windows at all');
  assert.equal(plats([[0, 0, 0]]), null, 'corrupt: nothing usable');
  assert.equal(plats('x'), null);
  assert.deepEqual(plats([[0, 100, 50], 'x', [1, 2, -3], [1, 2e6, 3]]), [[0, 100, 50]]);
  const many = Array.from({ length: 5000 }, (_, i) => [i, 100, 10]);
  const kept = page.run(`sanitizeRuntimePlatforms(${JSON.stringify(many)})`);
  assert.equal(kept.length, 4096);
});

test('focusKind: the first matching rule decides', () => {
  const page = loadPage();
  const cases = [
    // [title, exe, kind, why]
    ['netflix - home', 'code', 'media', 'a media title wins over an editor application'],
    ['', 'mpv', 'media', 'media application'],
    ['', 'terminal', 'other', 'terminal is a title word, not an application word'],
    ['', 'opencode', 'editor', 'code matches inside a longer word'],
    ['my terminal', 'xterm', 'editor', 'editor title'],
    ['docs', 'firefox', 'browser', 'browser application'],
    ['', 'firefox code', 'editor', 'editor application before browser'],
    ['steam', 'bash', 'game', 'game words in application and title together'],
    ['', '', 'other', 'nothing known'],
  ];
  for (const [title, exe, kind, why] of cases) {
    page.emit('focus', [title, exe]);
    assert.equal(page.run('focusKind()'), kind, why);
  }
  page.emit('focus', [1, 'x']);
  assert.equal(page.run('focusExe'), '', 'a malformed focus event keeps the last good pair');
});

test('cursor: speed from two events, the 1 ms floor and the 2 px movement rule', () => {
  const page = loadPage({ pageNow: 1000, wallNow: 5000 });
  assert.equal(page.run('lastCurMove'), -Infinity, 'never moved on the page clock before any event');
  page.emit('cursor', [100, 100]);
  assert.deepEqual(page.get('[curX, curY, curV, lastCurMove, awakeAt]'), [100, 100, 0, 1000, 5000]);
  page.setNow(1100);
  page.setWall(5100);
  page.emit('cursor', [130, 140]);
  assert.deepEqual(page.get('[curV, curVX]'), [500, 300]);
  page.setNow(1100.4);
  page.emit('cursor', [131, 140]);
  assert.equal(page.run('curVX'), 1000, 'events 0.4 ms apart count as 1 ms');
  page.setNow(2000);
  page.setWall(6000);
  page.emit('cursor', [133, 140]);
  assert.deepEqual(page.get('[lastCurMove, awakeAt]'), [1100, 5100], '2 px is no movement');
  page.emit('cursor', [135.5, 140]);
  assert.deepEqual(page.get('[lastCurMove, awakeAt]'), [2000, 6000], '2.5 px is');
  page.emit('cursor', [5]);
  assert.equal(page.run('curX'), 135.5, 'a malformed event changes nothing');
});

// The crash lines and the quit, in the order the host receives them.
const quitTrail = (page) => page.calls.filter((c) => c.cmd === 'quit_app' || c.cmd === 'log_crash')
  .map((c) => (c.cmd === 'quit_app' ? 'quit_app' : c.args.msg));

test('quit-request quits after the save, or after 1.5 s when the save hangs; UNLOAD is the last line', async () => {
  const page = loadPage();
  page.emit('quit-request', null);
  await page.flush();
  assert.equal(page.callsOf('quit_app').length, 1, 'a profile not loaded is not saved: quit at once');
  page.advance(2000);
  assert.equal(page.callsOf('quit_app').length, 1, 'quit is asked once');
  // A second request (the tray's Quit again, a signal meanwhile) and what
  // the page would log later change nothing: UNLOAD stays the last line.
  page.emit('quit-request', null);
  page.run(`logCrash('tick')`);
  page.window.dispatch('beforeunload', {});
  await page.flush();
  assert.deepEqual(quitTrail(page), ['UNLOAD', 'quit_app']);

  const hanging = loadPage();
  hanging.run('persist = () => new Promise(() => {})');
  hanging.emit('quit-request', null);
  await hanging.flush();
  hanging.advance(1499);
  assert.equal(hanging.callsOf('quit_app').length, 0);
  hanging.advance(1);
  assert.deepEqual(quitTrail(hanging), ['UNLOAD', 'quit_app']);

  // A save that answers: its lines come first, then UNLOAD, then the quit.
  const saving = loadPage();
  saving.run(`persist = () => { logCrash('SAVE line'); return Promise.resolve(); }`);
  saving.emit('quit-request', null);
  await saving.flush();
  assert.deepEqual(quitTrail(saving), ['SAVE line', 'UNLOAD', 'quit_app']);
});

test('summon calls recall', () => {
  const page = loadPage();
  page.run('var recalled = 0; recall = () => { recalled++; }');
  page.emit('summon', null);
  assert.equal(page.run('recalled'), 1);
});

test('a pointer resting since before the page listened is asked for once', async () => {
  const cases = [
    { why: 'no cursor event yet: the answer is the pointer', answer: [300, 400], emitted: null, want: [300, 400] },
    { why: 'nothing sent yet: still unknown', answer: null, emitted: null, want: [-9999, -9999] },
    { why: 'a cursor event came first: it stands', answer: [300, 400], emitted: [10, 20], want: [10, 20] },
    { why: 'a broken answer is refused', answer: ['x', 4], emitted: null, want: [-9999, -9999] },
  ];
  for (const c of cases) {
    // The answer arrives after start-up: an event emitted now comes first.
    const page = loadPage({ answers: { get_cursor: c.answer } });
    if (c.emitted) page.emit('cursor', c.emitted);
    await page.flush();
    await page.flush();
    assert.deepEqual(page.get('[curX, curY]'), c.want, c.why);
    assert.equal(page.callsOf('get_cursor').length, 1, c.why);
  }
});
