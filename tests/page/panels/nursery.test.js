'use strict';
// The nursery: its height by the number of babies, its texts, and presses
// and right-clicks on its cribs.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts } = require('./helper');

// A page with n babies (hyb0..) born ten minutes ago, owned.
function withBabies(n) {
  const ids = ['sprout', ...Array.from({ length: n }, (_, k) => 'hyb' + k)];
  const page = panelPage({ ids });
  page.run(`for (let k = 0; k < ${n}; k++) {
    SPECIES.push({ id: 'hyb' + k, name: 'Babe' + k, r: 0, shape: 'round', pal: SPECIES[0].pal, top: [], bornAt: Date.now() - 600000 });
    slotPh.push(0);
  }`);
  return page;
}

test('height 120 with no babies, 162 for one to four, 266 for five to eight', () => {
  for (const [n, h] of [[0, 120], [1, 162], [4, 162], [5, 266], [8, 266]]) {
    const page = withBabies(n);
    page.run('toggleNursery(true)');
    assert.equal(page.run('nc.height'), h, `${n} babies`);
    const texts = drawnTexts(page, 'drawNursery(0)', 'nc').map((t) => t.text);
    if (n === 0) assert.deepEqual(texts.slice(1), ['EMPTY', 'X', 'NO BABIES', 'BREED TO MAKE ONE']);
    else assert.ok(texts.includes(n === 1 ? '1 BABY' : n + ' BABIES') && texts.includes('50MIN'), texts.join('|'));
  }
  // A baby that grows up leaves at the next frame.
  const page = withBabies(5);
  page.run('toggleNursery(true)');
  page.setWall(page.wall + 3600000);
  page.run('drawNursery(0)');
  assert.equal(page.run('nc.height'), 120);
});

test('crib presses and right-clicks', () => {
  const crib = (k) => [14 + (k % 4) * 112, 46 + Math.floor(k / 4) * 104];
  const cases = [
    // [what, setup, press or context, dx, dy from crib 1, read, expected]; B is
    // the species of crib 1.
    ['close', '', 'press', 444 - 126, 20 - 46, 'nurseryOpen', false],
    ['title strip drags', '', 'press', 200 - 126, 20 - 46, 'panelDrag.key', 'nursery'],
    ['an open bestiary card closes first', 'infoPick = 0', 'press', 50, 50, '[infoPick, active]', [null, 0]],
    ['info button', '', 'press', 90, 9, 'infoPick === B', true],
    ['summon toggle summons the baby', '', 'press', 12, 84, '[moras.length, moras[0].sp === B, sfxLog]', [1, true, ['reveal']]],
    ['summon toggle, no place free', 'for (let k = 0; k < MAX_MORAS; k++) moras.push({ sp: 0, x: 50, y: 700 })', 'press', 12, 84,
      '[moras.length, sfxLog]', [3, ['pop']]],
    ['summon toggle sends the baby home', 'moras.push({ sp: B, x: 50, y: 700 })', 'press', 12, 84, 'moras.length', 0],
    ['elsewhere: the main pet', '', 'press', 50, 50, '[active === B, dirty]', [true, true]],
    ["right-click: its companion's card", 'moras.push({ sp: B, x: 50, y: 700 })', 'context', 50, 50, 'cardTarget === moras[0]', true],
    ['right-click: the pet card for the active species', 'active = B', 'context', 50, 50, 'cardTarget', 'pet'],
    ['right-click: else the bestiary card', '', 'context', 50, 50, '[cardTarget, infoPick === B]', [null, true]],
    ['right-click under a bestiary card', 'infoPick = 0', 'context', 50, 50, '[cardTarget, infoPick]', [null, 0]],
  ];
  for (const [what, setup, kind, dx, dy, read, want] of cases) {
    const page = withBabies(2);
    page.run(`B = SPECIES.length - 1; toggleNursery(true); ${setup}; sfxLog = []; dirty = false`);
    const [x, y] = crib(1);
    const call = kind === 'press' ? `nurseryPress(${x + dx}, ${y + dy}, { button: 0, pointerId: 1 })` : `nurseryContext(${x + dx}, ${y + dy})`;
    page.run(call);
    assert.deepEqual(page.get(read), want, what);
  }
});
