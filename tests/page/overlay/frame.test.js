'use strict';
// The frame loop: error trap, deep idle, time step, heartbeat repairs and
// the watchdog.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const crashLines = (page) => page.callsOf('log_crash').map((a) => a.msg);

// Counts frame bodies that got past the deep-idle test.
function countBodies(page) {
  page.run(`var bodies = 0; const realPetUpdate = petUpdate;
    petUpdate = (now, dt) => { bodies++; realPetUpdate(now, dt); };`);
}

test('an error thrown on every frame is reported once; the loop and the heartbeat go on', () => {
  const page = loadPage();
  page.run(`drawEffects = () => { throw new Error('x'.repeat(100) + ' frame ' + performance.now()); }`);
  for (let i = 1; i <= 1300; i++) {
    page.setNow(i * 16);
    assert.equal(page.frame(), 1, 'one request pending after every frame');
  }
  const lines = crashLines(page);
  assert.equal(lines.filter((l) => l.startsWith('FRAME ')).length, 1, 'messages sharing their first 100 characters');
  assert.ok(lines.includes('tick'));
});

// A page in deep idle (loaded from a save with the pet parked, nothing
// out): its first frame, asked for at start, was a skipped deep-idle frame.
async function parkedPage() {
  const page = loadPage({ width: 1000, height: 600, answers: { load_state: JSON.stringify({ ver: 2, petHome: true, seen: true }) } });
  await page.flush();
  countBodies(page);
  page.setNow(16);
  page.frame();
  return page;
}

test('deep idle asks for no animation frame; a timer runs one body per four display frames', async () => {
  const page = await parkedPage();
  page.run('var dts = []; const realStep = eggStep; eggStep = (now, dt) => { dts.push(dt); realStep(now, dt); }');
  assert.equal(page.pendingFrames(), 0);
  assert.equal(page.run('bodies'), 0, 'the first deep-idle frame is skipped');
  const every = 4 * 1000 / 60;
  page.advance(8 * every);
  assert.equal(page.run('bodies'), 8);
  assert.equal(page.pendingFrames(), 0);
  assert.ok(Math.abs(page.run('prev') - (16 + 8 * every)) < 1e-6, 'each body moves the clock on');
  assert.deepEqual(page.get('dts'), Array(8).fill(0.05), 'the time step is capped as before');

  // The interval follows the display: animation frames 10 ms apart.
  const fast = loadPage();
  countBodies(fast);
  for (let i = 1; i <= 5; i++) {
    fast.setNow(i * 10);
    fast.frame();
  }
  fast.run('petHome = true');
  fast.setNow(60);
  fast.frame();
  fast.run('bodies = 0');
  fast.advance(400);
  assert.equal(fast.run('bodies'), 10, 'one body per 40 ms at 100 Hz');
});

test('what can end deep idle runs the body at once, by a timer; animation frames follow only out of deep idle', async () => {
  const cases = [
    ['a heart pushed by a timer', (p) => p.run('hearts.push({ x: 10, y: 10, life: 1 })'), true],
    ['a pop-up pushed by a reply', (p) => p.run("Promise.resolve().then(() => bangs.push({ x: 10, y: 10, t: 'HI', life: 1 }))"), true],
    ['a companion coming out', (p) => p.run('owned.push(SPECIES[1].id); moras.push({ sp: 1, x: 100, y: 500 })'), true],
    ['the summon event', (p) => p.emit('summon', null), true],
    ['a platforms event with a window that moved', (p) => p.emit('platforms', [[100, 300, 400]]), false],
    ['the pointer reported near the menu button', (p) => p.emit('cursor', [960, 60]), false],
    ['a press on the page', (p) => p.window.dispatch('pointerdown', { clientX: 970, clientY: 30 }), false],
    ['a key', (p) => p.window.dispatch('keydown', { key: 'Escape' }), false],
    ['a resize', (p) => p.window.dispatch('resize'), false],
    ['a panel opened', (p) => p.run('toggleRanch(true)'), true],
    ['wakeFrames from a timer', (p) => p.run('setTimeout(wakeFrames, 5)'), false],
  ];
  for (const [what, act, ends] of cases) {
    const page = await parkedPage();
    page.emit('platforms', []);
    page.advance(30);
    page.run('bodies = 0');
    act(page);
    await page.flush();
    page.advance(17);
    // A change made before the wake (the pet called out) asks for an
    // animation frame straight away.
    if (page.run('bodies') === 0) page.frame();
    assert.equal(page.run('bodies'), 1, `${what}: the next frame runs the body`);
    assert.equal(page.run('deepIdle()'), !ends, `${what}: deep idle ended`);
    assert.equal(page.pendingFrames(), ends ? 1 : 0, `${what}: animation frames go on only out of deep idle`);
  }
});

test('platforms events that change nothing wake nothing', async () => {
  const page = await parkedPage();
  const every = 4 * 1000 / 60;
  const rows = [[100, 300, 400], [700, 200.5, 300]];
  page.emit('platforms', rows);
  page.advance(17);
  page.run('bodies = 0');
  // Deep-idle bodies run on their own cadence only, whatever the reports.
  for (let i = 0; i < 10; i++) {
    page.emit('platforms', rows);
    page.advance(every / 2);
  }
  assert.equal(page.run('bodies'), 5);
  assert.equal(page.pendingFrames(), 0);
  const moved = [[100, 301, 400], [700, 200.5, 300]];
  const wakes = [
    ['a window moved', rows, moved, true],
    ['the same again', moved, moved, false],
    ['a window gone', rows, rows.slice(0, 1), true],
    ['rows near the top, which are no platforms', rows, rows.concat([[0, 40, 900]]), false],
    ['a corrupt event', rows, [['x']], false],
    ['no windows', rows, [], true],
  ];
  for (const [what, before, payload, wakes_] of wakes) {
    const p = await parkedPage();
    p.emit('platforms', before);
    p.advance(17);
    p.run('bodies = 0');
    p.emit('platforms', payload);
    p.advance(17);
    assert.equal(p.run('bodies'), wakes_ ? 1 : 0, what);
  }
  // Out of deep idle a report that moves the pet's window moves the pet.
  const out = loadPage({ width: 1000, height: 600 });
  out.run('petX = 300; petY = 300; flying = false; climbing = false; runtimePlats = [{ x: 100, y: 300, w: 400 }]; rebuildPlatforms()');
  out.emit('platforms', [[100, 305, 400]]);
  assert.equal(out.run('petY'), 305);
});

test('parked with only the menu circle out, a body draws only when its picture changed', async () => {
  const page = await parkedPage();
  page.run('var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); }');
  const every = 4 * 1000 / 60;
  // 4 s of deep idle: 60 bodies; the sleep letters step a pixel a few times a second.
  page.advance(60 * every);
  const [bodies, draws] = page.get('[bodies, draws]');
  assert.equal(bodies, 60);
  assert.ok(draws >= 4 && draws <= 32, `${draws} of ${bodies} bodies drew`);

  const drawsAfter = (code) => {
    page.run(`draws = 0; ${code}`);
    return page.run('draws');
  };
  // Asked for from outside the loop (the islands wait for a drawn frame).
  assert.equal(drawsAfter('requestFrame(); idleFrame()'), 1, 'a frame asked for draws');
  page.run('stillDrawn = stillPictureKey(performance.now())');
  assert.equal(drawsAfter('idleFrame()'), 0, 'a body with the same picture draws nothing');
  page.window.dispatch('resize');
  assert.equal(drawsAfter('idleFrame()'), 1, 'after a resize');
  const busy = [
    ['a piece of furniture out', 'plant = { x: 300, y: 600, plat: plats[0] }'],
    ['the menu open', 'fabOpen = true'],
    ['a hint fading', "hintText = 'HI'; hintUntil = performance.now() + 5000"],
  ];
  for (const [what, code] of busy) {
    const p = await parkedPage();
    p.run(`${code}; var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); }`);
    p.advance(8 * every);
    assert.equal(p.run('draws'), 8, what);
  }

  // The daily egg out: a body every display frame, from a timer, drawn when
  // the egg tilts a step or a letter moves; animation frames again once
  // something else comes out.
  const out = await parkedPage();
  out.run(`dropEgg(performance.now()); bangs.length = 0; var draws = 0; const realStart = recordStart;
    recordStart = () => { draws++; realStart(); }`);
  out.frame();
  out.run('bodies = 0; draws = 0');
  out.advance(4000);
  const [eggBodies, eggDraws] = out.get('[bodies, draws]');
  assert.ok(eggBodies >= 230 && eggBodies <= 241, `${eggBodies} bodies in 4 s`);
  assert.equal(out.pendingFrames(), 0);
  assert.ok(eggDraws > 10 && eggDraws < 120, `${eggDraws} of ${eggBodies} bodies drew`);
  out.run('hearts.push({ x: 10, y: 10, life: 1 })');
  out.advance(17);
  assert.equal(out.pendingFrames(), 1);
});

test('a pointer far from everything clickable asks for no frame in deep idle', async () => {
  const page = await parkedPage();
  page.emit('cursor', [400, 300]);
  assert.equal(page.pendingFrames(), 0);
  assert.deepEqual(page.get('[curX, curY]'), [400, 300], 'the next deep-idle body reads it');
});

test('a wake that leaves deep idle on keeps its cadence: the next body comes four display frames later', async () => {
  const page = await parkedPage();
  const every = 4 * 1000 / 60;
  page.advance(every);
  assert.equal(page.run('bodies'), 1);
  page.advance(20);
  page.emit('cursor', [960, 60]);
  page.advance(0);
  assert.equal(page.run('bodies'), 2);
  page.advance(every - 1);
  assert.equal(page.run('bodies'), 2);
  page.advance(1);
  assert.equal(page.run('bodies'), 3);
  assert.equal(page.pendingFrames(), 0);
});

test('deep idle ends on the next frame after a push made inside a deep-idle body', async () => {
  const page = await parkedPage();
  page.run('drawEffects = () => { hearts.push({ x: 10, y: 10, life: 1 }); drawEffects = () => {}; }');
  page.advance(4 * 1000 / 60);
  assert.equal(page.run('bodies'), 1);
  assert.equal(page.pendingFrames(), 1);
  page.frame();
  assert.equal(page.run('bodies'), 2);
  assert.equal(page.pendingFrames(), 1);
});

test('dt is capped at 0.05 s and never negative', () => {
  const page = loadPage();
  page.run('var dts = []; stepCrumbs = (dt) => dts.push(dt)');
  page.setNow(2000);
  page.frame();
  page.frame(1990);
  page.frame(2011);
  assert.deepEqual(page.get('dts'), [0.05, 0, 0.021]);
});

test('a stall and resume leave one animation-frame request pending', () => {
  const page = loadPage();
  page.setNow(16);
  page.frame();
  // Animation frames stop: the watchdog drives about four frames a second.
  page.advance(3000);
  assert.ok(page.run('prev') >= 2600, 'the watchdog ran frames');
  assert.equal(page.pendingFrames(), 1);
  page.run('var runs = 0; const body = frameBody; frameBody = (n) => { runs++; body(n); }');
  page.frame();
  assert.equal(page.run('runs'), 1, 'a resumed frame runs the body once');
  assert.equal(page.pendingFrames(), 1);
});

test('heartbeat: first tick after 20 s, on skipped deep-idle frames too', () => {
  const page = loadPage();
  page.run('petHome = true');
  page.setNow(20000);
  page.frame();
  assert.equal(crashLines(page).length, 0);
  // A frame the throttle skips (a watchdog frame, say).
  page.run('frame(20001)');
  assert.equal(page.run('idleSkip'), 2);
  assert.deepEqual(crashLines(page), ['tick']);
});

function beat(page, setup) {
  page.run(setup);
  page.setNow(page.now + 20001);
  page.run('lastBeat = 0');
  page.frame();
  return crashLines(page).filter((l) => l !== 'tick');
}

test('heartbeat repairs of the pet', () => {
  const page = loadPage({ width: 1000, height: 600 });
  // The frame body steps the squash spring before the heartbeat reads it.
  assert.deepEqual(beat(page, 'petX = NaN; squash = Infinity'), ['NAN-GUARD petX=NaN petY=600 sq=NaN sqV=-Infinity']);
  assert.deepEqual(page.get('[petX, petY, squash, petVX]'), [500, 600, 0, 0]);

  const off = loadPage({ width: 1000, height: 600 });
  // No hello hop or fidget: the wall or a weight shift would put the pet back inside.
  assert.deepEqual(beat(off, 'petX = 1200; petY = 50; introDone = true; nextFidget = 1e15; accAct = { id: "yoyo", t0: 0 }; propSpin = 2'),
    ['OFFSCREEN petX=1200 petY=50']);
  assert.deepEqual(off.get('[petX, petY, flying, accAct, propSpin]'), [920, 120, true, null, 0]);

  const home = loadPage({ width: 1000, height: 600 });
  assert.deepEqual(beat(home, 'petHome = true; petX = 5000'), [], 'a parked pet is never offscreen');

  const acts = loadPage();
  // An act and a routine whose scripts never end (both passes are held
  // still; a running act would otherwise abort the routine).
  acts.run('sigStep = () => {}; accActStep = () => {}');
  assert.deepEqual(beat(acts, 'accAct = { id: "hoop", t0: performance.now() + 20001 - 12001 }; sigT0 = 0.5; sigId = "nova"; spinT0 = 1'),
    ['ACT-WEDGED id=hoop', 'SIG-WEDGED id=nova']);
  assert.deepEqual(acts.get('[accAct, sigT0, sigInit, spinT0]'), [null, 0, 0, 0]);
});

test('a hold over 20 s is broken: rectangles first, then set_dragging off', () => {
  const page = loadPage();
  page.setNow(1000);
  page.run(`fabDrag = { moved: true, startX: 300, startY: 200 }; fabX = 900; fabY = 500; grabT0 = 1000;
    ballHeld = true; held = true; var cancelled = 0; cancelPetDrag = () => { cancelled++; held = false; return true; }`);
  const before = page.calls.length;
  assert.deepEqual(beat(page, ''), ['GRAB-STUCK held=true mora=false ball=true prop=null fab=true vol=false']);
  assert.deepEqual(page.get('[fabX, fabY, fabDrag, ballHeld, cancelled]'), [300, 200, null, false, 1]);
  const after = page.calls.slice(before).filter((c) => c.cmd !== 'log_crash').map((c) => c.cmd);
  assert.deepEqual(after, ['set_clickable', 'set_dragging']);
  assert.deepEqual(page.callsOf('set_dragging').pop(), { on: false });
  assert.deepEqual(page.callsOf('set_clickable').pop().rects[1], [272, 172, 56, 56], 'the menu back at its start');
});

test('heartbeat repairs of companions and the ball, and the list trims', () => {
  const page = loadPage({ width: 1000, height: 600 });
  page.run(`owned.push(SPECIES[4].id, SPECIES[5].id);
    moras.push({ sp: 4, x: NaN, y: 10, squash: 0, squashV: 1, vx: 3, vy: 3 },
      { sp: 5, x: -500, y: 100, squash: 0, vx: 1, vy: 1, fly: false, accAct: { t0: 0 } });
    ball = { x: 1, y: Infinity, vx: 5, vy: 5, r: 9 }; ballHeld = true;`);
  // The companions' frame steps their squash springs before the heartbeat reads them.
  assert.deepEqual(beat(page, ''), ['NAN-MORA sp=4 x=NaN y=10 sq=0.084375', 'MORA-OFFSCREEN sp=5 x=-500 y=100',
    'NAN-BALL x=1 y=Infinity']);
  assert.deepEqual(page.get('[moras[0].x, moras[0].y, moras[0].squashV, moras[1].x, moras[1].fly, moras[1].accAct]'),
    [500, 600, 0, 80, true, null]);
  assert.deepEqual(page.get('[ball.x, ball.y, ball.vx]'), [500, 60, 0]);
  // The trims guard against runaway lists (the effect pass keeps fx tighter).
  page.run(`for (let i = 0; i < 500; i++) { fx.push({ i }); bangs.push({ i }); hearts.push({ i }); ripples.push({ i }); }
    heartbeatRepairs(performance.now())`);
  assert.deepEqual(page.get('[fx.length, bangs.length, hearts.length, ripples.length, fx[0].i]'), [420, 90, 50, 70, 80]);
});

test('fit: backing store at the pixel ratio, transform reset in every frame body', () => {
  const page = loadPage({ width: 1000, height: 600, dpr: 2 });
  const cv = page.canvas('c');
  assert.deepEqual([cv.width, cv.height, cv.style.width, cv.style.height], [2000, 1200, '1000px', '600px']);
  page.window.innerWidth = 800;
  page.window.dispatch('resize');
  assert.equal(cv.width, 1600);
  const ops = page.drawn;
  ops.length = 0;
  page.setNow(16);
  page.frame();
  assert.deepEqual(ops.filter((o) => o[0] !== 'set')[0], ['setTransform', 2, 0, 0, 2, 0, 0]);
});

// What one frame draws (at pixel ratio 2) and the device-pixel boxes of the
// world canvas the next frame clears when it draws nothing: each box holds
// the drawing with a 2 px margin, on the canvas.
test('the next frame clears what a frame drew', () => {
  const cases = [
    ['a rectangle', 'ctx.fillRect(10, 20, 30, 40)', [[18, 38, 82, 122]]],
    ['a negative size', 'ctx.fillRect(40, 60, -30, -40)', [[18, 38, 82, 122]]],
    ['an image at its own size', 'ctx.drawImage({ width: 5, height: 6 }, 1, 2)', [[0, 2, 14, 18]]],
    ['an image part', 'ctx.drawImage({ width: 50, height: 60 }, 0, 0, 9, 9, 100, 100, 10, 20)', [[198, 198, 222, 242]]],
    ['a translated rectangle', 'ctx.setTransform(2, 0, 0, 2, 100, 0); ctx.fillRect(0, 0, 10, 10)', [[98, 0, 122, 22]]],
    ['a filled circle', 'ctx.beginPath(); ctx.arc(50, 50, 10, 0, 7); ctx.fill()', [[78, 78, 122, 122]]],
    ['a stroked line', 'ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(10, 0); ctx.stroke()', [[0, 0, 42, 22]]],
    ['a path never filled', 'ctx.beginPath(); ctx.rect(0, 0, 50, 50)', []],
    ['two far apart', 'ctx.fillRect(0, 0, 1, 1); ctx.fillRect(300, 0, 1, 1)', [[0, 0, 4, 4], [598, 0, 604, 4]]],
    ['two overlapping', 'ctx.fillRect(0, 0, 10, 10); ctx.fillRect(5, 5, 10, 10)', [[0, 0, 32, 32]]],
    ['rectangles in one call', 'ctx.fillRects([0, 0, 1, 1, 300, 0, 1, 1, 5, 5, -1, -1], 12)', [[0, 0, 604, 12]]],
    ['rectangles in one call, a broken number', 'ctx.fillRects([0, 0, 1, 1, NaN, 0, 1, 1], 8)', [[0, 0, 1600, 1200]]],
    ['text', "ctx.fillText('ab', 10, 20)", [[16, 20, 48, 48]]],
    ['a shadow, then none', "ctx.shadowColor = '#000'; ctx.shadowBlur = 4; ctx.fillRect(10, 20, 30, 40); ctx.shadowColor = 'rgba(0, 0, 0, 0)'; ctx.fillRect(100, 20, 1, 1)",
      [[10, 30, 90, 130], [198, 38, 204, 44]]],
    ['a broken number', 'ctx.fillRect(NaN, 0, 1, 1)', [[0, 0, 1600, 1200]]],
  ];
  for (const [what, draw, boxes] of cases) {
    const page = loadPage({ width: 800, height: 600, dpr: 2 });
    // The pet hides in the box and the HUD is left out, so the frame draws
    // only the case's own drawing.
    page.run(`boxHide = 1e12; drawHud = () => {}; drawEffects = () => { ${draw}; drawEffects = () => {}; }`);
    page.setNow(16);
    page.frame();
    const ops = page.canvas('c').getContext('2d').ops;
    ops.length = 0;
    page.setNow(32);
    page.frame();
    const cleared = ops.filter((o) => o[0] === 'clearRect').map((o) => [o[1], o[2], o[1] + o[3], o[2] + o[4]]);
    assert.deepEqual(cleared, boxes, what);
    ops.length = 0;
    page.setNow(48);
    page.frame();
    assert.deepEqual(ops.filter((o) => o[0] === 'clearRect'), [], `${what}: cleared once`);
  }
});

test('capturePointer swallows a refusal', () => {
  const page = loadPage();
  page.run(`capturePointer({ setPointerCapture() { throw new Error('NotFoundError'); } }, 3)`);
  page.run(`capturePointer(document.getElementById('c'), 7)`);
  assert.deepEqual(page.element('c').captured, [7]);
});
