'use strict';
// Every hold takes the pointer, shows "grabbing", stamps grabT0 and sends
// set_dragging on, and sends it off on every way it ends: release, cancel,
// the HOME slot and the stuck-grab repair.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { inputPage, addMora, pointer, press, release, dragLine } = require('./input_helper');

// Each hold: how to set it up and where to press (a function of the page
// where the spot comes from the layout: the menu circle, the SOUND row).
const HOLDS = {
  pet: { press: [400, 848] },
  mora: { setup: (page) => { page.run('petX = 1200'); addMora(page, { x: 400 }); }, press: [400, 848] },
  ball: { setup: 'petX = 1200; ball = { x: 400, y: 860, vx: 0, vy: 0, r: 9, rot: 0 }', press: [400, 848] },
  bowl: { setup: 'petX = 1200; bowl = { x: 400, y: 860, plat: plats[0], fill: 3 }', press: [400, 848] },
  menu: { press: (page) => page.get('fabPos()') },
  volume: {
    setup: 'settingsOpen = true; setScroll = 0',
    press: (page) => page.get('(() => { const r = settingsRows()[0]; return [r[0] + r[2] / 2, r[1] + r[3] / 2]; })()'),
  },
};

const ENDS = {
  release: (page, [x, y]) => release(page, x, y),
  cancel: (page, [x, y]) => pointer(page, 'pointercancel', x, y),
  'stuck-grab repair': (page) => {
    page.advance(20001);
    page.run(`heartbeatRepairs(${page.now})`);
  },
};

test('set_dragging on at every hold start and off on every end path, the pointer captured and styled', () => {
  for (const [kind, hold] of Object.entries(HOLDS)) {
    for (const [end, finish] of Object.entries(ENDS)) {
      const page = inputPage();
      if (typeof hold.setup === 'function') hold.setup(page);
      else if (hold.setup) page.run(hold.setup);
      page.advance(5);
      const at = typeof hold.press === 'function' ? hold.press(page) : hold.press;
      press(page, ...at);
      const what = `${kind}, ${end}`;
      assert.deepEqual(page.callsOf('set_dragging'), [{ on: true }], what);
      assert.deepEqual([page.canvas('c').style.cursor, page.canvas('c').captured, page.run('grabT0')],
        ['grabbing', [7], page.now], what);
      page.advance(100);
      finish(page, at);
      assert.deepEqual(page.callsOf('set_dragging'), [{ on: true }, { on: false }], what);
      assert.equal(page.canvas('c').style.cursor, 'default', what);
      assert.equal(page.run('anyHold()'), false, what);
      if (kind === 'menu') {
        const order = page.calls.map((c) => c.cmd).filter((c) => c === 'set_clickable' || c === 'set_dragging');
        assert.deepEqual(order.slice(-2), ['set_clickable', 'set_dragging'], `${what}: click regions first`);
      }
    }
  }
});

test('the HOME slot ends a hold once: the pet sent home, a piece put away', () => {
  for (const kind of ['pet', 'bowl']) {
    const page = inputPage();
    if (HOLDS[kind].setup) page.run(HOLDS[kind].setup);
    press(page, ...HOLDS[kind].press);
    dragLine(page, HOLDS[kind].press, [720, 30], 200, 0);
    release(page, 720, 30);
    assert.deepEqual(page.callsOf('set_dragging'), [{ on: true }, { on: false }], kind);
    assert.ok(page.run(kind === 'pet' ? 'petHome' : 'bowl === null'), kind);
  }
});

test('a cancel leaves furniture where its drag began and lets creatures fall from where they are', () => {
  const page = inputPage();
  page.run('bowl = { x: 900, y: 860, plat: plats[0], fill: 3 }');
  press(page, 900, 848);
  dragLine(page, [900, 848], [1100, 500], 600);
  pointer(page, 'pointercancel', 1100, 500);
  assert.deepEqual(page.get('[bowl.x, bowl.y, propHeld]'), [900, 860, null]);

  press(page, 400, 848);
  dragLine(page, [400, 848], [500, 600], 600);
  pointer(page, 'pointercancel', 500, 600);
  assert.deepEqual(page.get('[held, flying, petVY]'), [false, true, 0]);
});

test('the menu circle and the volume slider send set_dragging once on and once off; a press on nothing sends none', () => {
  const page = inputPage();
  const [fx, fy] = page.get('fabPos()');
  press(page, fx, fy);
  release(page, fx, fy);
  assert.deepEqual(page.callsOf('set_dragging'), [{ on: true }, { on: false }]);
  page.run('fabOpen = false; settingsOpen = true; setScroll = 0');
  const [x, y, w] = page.get('settingsRect()');
  press(page, x + w / 2, y + 4);
  release(page, x + w / 2, y + 4);
  assert.equal(page.callsOf('set_dragging').length, 2, 'the panel title holds nothing');
});
