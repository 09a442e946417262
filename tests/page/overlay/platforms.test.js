'use strict';
// The platform model: lookups, the monitor floors at start, window tops,
// riding and the startled fall, and re-seating furniture.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// Two displays side by side, each 1440 x 900 with a 40 px band at the bottom.
const TWO = [[0, 0, 1440, 860], [1440, 0, 1440, 860]];

// A fresh profile loads, so no load failure pop-up joins the effect lists.
async function started(opts = {}) {
  const page = loadPage({ width: 2880, height: 900, ...opts, answers: { load_state: '{}', get_monitors: TWO, ...opts.answers } });
  await page.flush();
  return page;
}

test('lookups over two displays', async () => {
  const page = await started();
  // 10 px right of the left display and 30 px below it: 10*4 + 30 = 70,
  // against 0 for the display that holds the point.
  assert.equal(page.run('monitorPlatformAt(1450, 890).x'), 1440);
  page.run('monPlats = [{ x: 0, top: 0, y: 860, w: 1440, h: 860 }, { x: 1460, top: 0, y: 860, w: 1440, h: 860 }]');
  assert.equal(page.run('monitorPlatformAt(1450, 500).x'), 0, 'in the gap, 10 px from both: the earlier display');
  assert.equal(page.run('monitorPlatformAt(1445, 880).x'), 0, '5*4 + 20 beats 15*4 + 20');
  assert.equal(page.run('floorAt(100)'), 860, 'the work-area bottom, not the window edge');
  assert.deepEqual(page.get('usableRectAt(2000, 10)'), { left: 1460, top: 0, right: 2900, bottom: 860 });
  page.run('monPlats = []');
  assert.equal(page.run('floorAt(100)'), 900, 'no display: the window bottom');
  assert.deepEqual(page.get('usableRectAt(5, 5)'), { left: 0, top: 0, right: 2880, bottom: 900 });
});

test('clampPanelPoint keeps a panel inside the work area with a 4 px margin', () => {
  const page = loadPage({ width: 1440, height: 900, until: 'main.js' });
  page.run('monPlats = [{ x: 0, top: 0, y: 900, w: 1440, h: 900 }]');
  assert.deepEqual(page.get('clampPanelPoint(-100, -100, 500, 400)'), [4, 4]);
  assert.deepEqual(page.get('clampPanelPoint(2000, 2000, 500, 400)'), [936, 496]);
  assert.deepEqual(page.get('clampPanelPoint(300, 300, 2000, 2000)'), [4, 4], 'too big: left and top margin');
});

test('monitor list at start: sanitized, at most 64, else the whole-window floor stays', async () => {
  const cases = [
    // [answer, floors kept, why]
    [Array.from({ length: 70 }, (_, i) => [i * 10, 0, 10, 800]), 64, 'first 64 rows'],
    [[], 1, 'empty list keeps the initial floor'],
    [[[0, 0, 0, 10], [0, 0, 10, -1], 'x', [0, 1e6, 10, 1e6 + 1]], 1, 'no valid row keeps the initial floor'],
  ];
  for (const [answer, n, why] of cases) {
    const page = await started({ answers: { get_monitors: answer } });
    assert.equal(page.run('monPlats.length'), n, why);
  }
  const failing = await started({ answers: { get_monitors: () => { throw 'no displays'; } } });
  assert.deepEqual(failing.get('monPlats'), [{ x: 0, top: 0, y: 900, w: 2880, h: 900 }]);
  const good = await started();
  assert.deepEqual(good.get('monPlats[1]'), { x: 1440, top: 0, y: 860, w: 1440, h: 860 });
  assert.equal(good.run('petY'), 860, 'the pet on the old floor is re-seated on its display');
});

test('platUnder and anchorSupport', async () => {
  const page = await started();
  page.emit('platforms', [[100, 400, 300], [100, 300, 300], [1000, 200, 100]]);
  assert.equal(page.run('platUnder(200, 350).y'), 400, 'the highest platform at or below the point');
  assert.equal(page.run('platUnder(200, 100).y'), 300);
  assert.equal(page.run('platUnder(1100, 210).y'), 860, 'never lifted up to a window above');
  assert.equal(page.run('anchorSupport(200, 390).y'), 400, 'nearest window top in height');
  assert.equal(page.run('anchorSupport(1050, 380).y'), 200, 'within 180 px');
  assert.equal(page.run('anchorSupport(1050, 381).y'), 860, 'beyond 180 px: the platform below');
});

test('window tops above 61 px only; the pet rides small moves and falls on big ones', async () => {
  const page = await started();
  page.emit('platforms', [[0, 60, 500], [600, 61, 500]]);
  assert.deepEqual(page.get('runtimePlats'), [{ x: 600, y: 61, w: 500 }]);

  page.emit('platforms', [[100, 500, 400]]);
  page.run('petX = 300; petY = 500; flying = false');
  page.emit('platforms', [[100, 510, 400]]);
  assert.deepEqual(page.get('[petY, flying, bangs.length]'), [510, false, 0], 'rides a 10 px move');

  page.emit('platforms', [[100, 530, 400]]);
  assert.deepEqual(page.get('[flying, petVY, startleFall, bangs.length]'), [true, 0, true, 1], '20 px: startled fall');
  assert.deepEqual(page.get('[bangs[0].t, bangs[0].life, shockUntil - performance.now()]'), ['!', 1, 1400]);

  page.run('flying = false; startleFall = false; petY = 530; petHome = true');
  page.emit('platforms', []);
  assert.deepEqual(page.get('[flying, startleFall, bangs.length]'), [true, false, 1], 'at home: no pop-up');
  page.emit('platforms', [[0, 0, 0]]);
  assert.equal(page.run('runtimePlats.length'), 0, 'a corrupt event changes nothing');
});

test('a window that rose between reports carries the pet; anything else it stood on gone, it falls', async () => {
  const cases = [
    { why: 'risen 20 px', next: [[100, 200, 300], [100, 480, 400]], want: [300, 480, false] },
    { why: 'risen 20 px and 30 px aside', next: [[130, 480, 400]], want: [330, 480, false] },
    { why: 'risen 300 px', next: [[100, 200, 400]], want: [300, 200, false] },
    { why: 'another width', next: [[100, 480, 300]], want: [300, 500, true] },
    { why: 'risen 301 px', next: [[100, 199, 400]], want: [300, 500, true] },
    { why: 'gone down 20 px: a fall lands on it', next: [[100, 520, 400]], want: [300, 500, true] },
  ];
  for (const c of cases) {
    const page = await started();
    page.emit('platforms', [[100, 500, 400]]);
    page.run('petX = 300; petY = 500; flying = false');
    page.emit('platforms', c.next);
    assert.deepEqual(page.get('[petX, petY, flying]'), c.want, c.why);
  }
});

test('furniture follows its window within 180 px; a dragged piece stays', async () => {
  const page = await started();
  page.emit('platforms', [[100, 600, 400]]);
  page.run(`bowl = { x: 480, y: 600, plat: runtimePlats[0], fill: 3 };
    jar = { x: 200, y: 600, plat: runtimePlats[0], fill: 2 }; propHeld = 'jar'; dirty = false`);
  page.emit('platforms', [[100, 450, 400]]);
  assert.deepEqual(page.get('[bowl.y, bowl.x, bowl.plat === runtimePlats[0], dirty]'), [450, 470, true, true],
    'follows 150 px up, clamped to its half-width');
  assert.equal(page.run('jar.y'), 600, 'the dragged jar is never re-seated');
  page.emit('platforms', [[100, 250, 400]]);
  assert.equal(page.run('bowl.y'), 860, '200 px: back to the platform below');
});

test('the pet in the box, the egg and landed food are re-seated', async () => {
  const page = await started();
  page.emit('platforms', [[100, 600, 400]]);
  page.run(`box = { x: 250, y: 600, plat: runtimePlats[0] }; boxHide = performance.now() + 5000;
    petX = 0; petY = 0; flying = true; petVX = 9;
    egg = { x: 130, y: 600, plat: runtimePlats[0] };
    treat = { x: 300, y: 600, kind: 0 }; snack = { x: 3000, y: 700, kind: 'file' }`);
  page.emit('platforms', [[100, 605, 400]]);
  assert.deepEqual(page.get('[petX, petY, flying, petVX]'), [250, 605, false, 0]);
  assert.deepEqual(page.get('[egg.y, egg.x]'), [605, 140], 'egg clamped 40 px from the edge');
  assert.equal(page.run('treat.y'), 600, 'within 8 px of a platform: stays');
  assert.equal(page.run('snack.y'), 860, 'no platform under it: the floor of the nearest display');
});
