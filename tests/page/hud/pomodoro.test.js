'use strict';
// The pomodoro: its rows, the phase flip on the mood tick, focus time by the
// wall clock, the cheers and the countdown arc.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const MIN = 60000;

function pomoPage(opts = {}) {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js', random: () => 0.1, ...opts });
  page.run(`var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k);
    petX = 500; petY = 600; petHome = false; flying = false`);
  return page;
}

test('POMO on starts a focus phase, off stops it; labels count whole minutes up', () => {
  const page = pomoPage();
  page.run('pomoToggle()');
  assert.deepEqual(page.get('[pomo, pomoPhase, pomoLen, pomoUntil - Date.now(), pomoHeartNext, sounds, dirty]'),
    [true, 'focus', 25 * MIN, 25 * MIN, 8000, ['reveal'], true]);
  assert.deepEqual(page.get('bangs.map((b) => [b.t, b.x, b.y, b.life])'), [['FOCUS!', 500, 500, 2]]);
  assert.equal(page.run('pomoLabel()'), 'FOCUS 25M');
  page.setWall(page.wall + 60001);
  assert.equal(page.run('pomoLabel()'), 'FOCUS 24M');
  page.setWall(page.wall + 30 * MIN);
  assert.equal(page.run('pomoLabel()'), 'FOCUS 0M', 'never negative');
  page.run('sounds.length = 0; pomoToggle()');
  assert.deepEqual(page.get('[pomo, sounds, pomoLabel()]'), [false, ['pop'], 'POMO OFF']);
});

test('FOCUS and BREAK: a running phase of that kind restarts, the other only changes the next one', () => {
  const cases = [
    // [phase, row, minutes after, restarts]
    ['focus', 'focus', [30, 5], true],
    ['break', 'focus', [30, 5], false],
    ['break', 'break', [25, 10], true],
    ['focus', 'break', [25, 10], false],
  ];
  for (const [phase, row, mins, restarts] of cases) {
    const page = pomoPage();
    page.run(`pomo = true; pomoPhase = '${phase}'; pomoLen = 1000; pomoUntil = Date.now() + 1000`);
    page.run(`pomoNextLength('${row}')`);
    const want = restarts ? [mins[row === 'focus' ? 0 : 1] * MIN, mins[row === 'focus' ? 0 : 1] * MIN] : [1000, 1000];
    assert.deepEqual(page.get('[pomoFocusMin, pomoBreakMin]'), mins, `${row} in ${phase}`);
    assert.deepEqual(page.get('[pomoLen, pomoUntil - Date.now(), pomoPhase]'), [...want, phase], `${row} in ${phase}`);
  }
  const page = pomoPage();
  page.run("pomoNextLength('focus'); pomoNextLength('focus'); pomoNextLength('focus')");
  assert.equal(page.run('pomoFocusMin'), 15, 'wraps: 25, 30, 45, 15');
});

test('a pet held past the end of a phase flips only once let go and landed, once however late', () => {
  const page = pomoPage();
  page.run('pomoToggle(); held = true');
  page.setWall(page.wall + 26 * MIN);
  page.run('moodTick()');
  assert.equal(page.run('pomoPhase'), 'focus', 'held');
  page.run('held = false; flying = true; moodTick()');
  assert.equal(page.run('pomoPhase'), 'focus', 'still in the air');
  page.run('flying = false; sounds.length = 0; moodTick()');
  assert.deepEqual(page.get('[pomoPhase, pomoUntil - Date.now(), sounds, bangs.pop().t]'), ['break', 5 * MIN, ['reveal'], 'BREAK!']);
  page.run('moodTick()');
  assert.equal(page.run('pomoPhase'), 'break', 'one flip per tick');
});

test('focus time: wall-clock steps of at most 5 s while focusing, nothing in a break', () => {
  const page = pomoPage();
  page.run("pomo = true; pomoPhase = 'focus'; pomoUntil = Date.now() + 1e9; pomoLen = 1e9; pomoHeartNext = 1e12");
  const step = (wallMs) => {
    page.setWall(page.wall + wallMs);
    page.run('pomoStep(performance.now(), 0.016)');
    return page.run('stats.focusSec');
  };
  assert.equal(step(0), 0, 'the first step only starts counting');
  assert.equal(step(250), 0.25, 'a step counts its wall-clock time, not the frame step');
  assert.equal(step(60000), 5.25, 'a suspended machine adds at most 5 s');
  assert.equal(step(-30000), 5.25, 'a clock set back adds nothing');
  assert.equal(step(1000), 6.25);
  page.run("pomoPhase = 'break'");
  assert.equal(step(3000), 6.25, 'nothing in a break');
  page.run("pomoPhase = 'focus'");
  assert.equal(step(4000), 6.25, 'a new focus phase counts from its first frame');
  assert.equal(step(500), 6.75);
});

test('25 min of parked focus on deep-idle and watchdog frames count 25 min', () => {
  const page = pomoPage({ until: null });
  // Parked: deep idle, the body runs one frame in four. The HUD's drawing is
  // left out: only the counting is under test, and the recording canvas is slow.
  page.run('drawHud = () => {}; petHome = true; pomoFocusMin = 45; pomoToggle(); bangs.length = 0; stats.focusSec = 0');
  assert.equal(page.run('deepIdle()'), true);
  // 5 minutes of animation frames at 60 Hz, then 20 minutes with no
  // animation frames at all, when only the watchdog runs frames.
  for (let t = 0; t < 5 * MIN; t += 1000 / 60) {
    page.advance(1000 / 60);
    page.frame();
  }
  for (let t = 0; t < 20 * MIN; t += 250) page.advance(250);
  const focus = page.run('stats.focusSec');
  assert.ok(Math.abs(focus - 25 * 60) < 1, `${focus} s counted`);
  assert.equal(page.run('pomoPhase'), 'focus');
});

test('cheers while focusing: a heart every 40-70 s, sometimes a GO!, not while parked or boxed', () => {
  const page = pomoPage({ random: () => 0.2 });
  page.run("pomo = true; pomoPhase = 'focus'; pomoUntil = Date.now() + 1e9; pomoHeartNext = 5000");
  page.run('pomoStep(5000, 0.016)');
  assert.deepEqual(page.get('[hearts.length, pomoHeartNext]'), [0, 5000]);
  page.run('pomoStep(5001, 0.016)');
  assert.deepEqual(page.get('[hearts, pomoHeartNext, bangs.map((b) => [b.t, b.x, b.y])]'),
    [[{ x: 488, y: 520, life: 1 }], 5001 + 40000 + 6000, [['GO!', 524, 510]]]);
  for (const b of ['petHome = true', 'boxHide = 1e12']) {
    const p = pomoPage();
    p.run(`pomo = true; pomoPhase = 'focus'; pomoUntil = Date.now() + 1e9; ${b}; pomoStep(9000, 0.016)`);
    assert.equal(p.run('hearts.length'), 0, b);
  }
});

test('the countdown arc above the head: its share of the phase, its colour and letter', () => {
  const page = pomoPage();
  page.run("pomo = true; pomoPhase = 'break'; pomoLen = 4 * 60000; pomoUntil = Date.now() + 3 * 60000; petSY = 1.3; bob = 2; hoverBob = 0");
  const ops = page.drawn;
  ops.length = 0;
  page.run('drawPomoRing(1000)');
  const ry = 600 - 2 - 26 * 1.3 - 14;
  const arcs = ops.filter((o) => o[0] === 'arc').map((o) => o.slice(1));
  assert.deepEqual(arcs, [[500, ry, 7, 0, Math.PI * 2], [500, ry, 7, -Math.PI / 2, -Math.PI / 2 + 0.25 * Math.PI * 2]]);
  const strokes = ops.filter((o) => o[0] === 'set' && o[1] === 'strokeStyle').map((o) => o[2]);
  assert.deepEqual(strokes, ['rgba(0,0,0,0.18)', '#48b8d8']);
  for (const hide of ['held = true', 'petHome = true', 'boxHide = 1e12', 'pomo = false']) {
    const p = pomoPage();
    p.run(`pomo = true; pomoUntil = Date.now() + 1000; ${hide}`);
    const o = p.drawn;
    o.length = 0;
    p.run('drawPomoRing(1000)');
    assert.equal(o.length, 0, hide);
  }
});
