'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { panelPage } = require('../panels/helper.js');

// Runs aheadStep frame after frame until it makes nothing more; answers how
// much each call made (sprites and frame pictures).
function aheadFrames(page) {
  const made = [];
  for (let k = 0; k < 200; k++) {
    const before = page.run('spriteCache.size + panelFramePictures.size');
    page.run('aheadStep()');
    const n = page.run('spriteCache.size + panelFramePictures.size') - before;
    if (n === 0) break;
    made.push(n);
  }
  return made;
}

// Records the sprites built while `code` runs, as "face|species|sil".
function builtBy(page, code) {
  page.run(`builtLog = []; realBuildSprite = globalThis.realBuildSprite || buildSprite;
    buildSprite = (face, pal, top, hw, sil, spIdx, opa) => {
      builtLog.push(face + '|' + spIdx + '|' + (sil ? 1 : 0));
      return realBuildSprite(face, pal, top, hw, sil, spIdx, opa);
    };`);
  try {
    page.run(code);
  } finally {
    page.run('buildSprite = realBuildSprite');
  }
  return page.get('builtLog');
}

test('ahead of need, one a frame: the pet\'s faces, the rooms and cribs, and the panels\' frames', () => {
  const page = panelPage({ n: 5 });
  page.run("SPECIES.push(Object.assign({}, SPECIES[0], { id: 'hyb7', bornAt: Date.now() - 60000 }))");
  page.run('saveReady = false');
  assert.deepEqual(aheadFrames(page), [], 'nothing before the save is in');
  page.run('saveReady = true; active = 2');
  const made = aheadFrames(page);
  assert.ok(made.every((n) => n === 1), `one thing a frame: ${made}`);
  // every face of the pet, each room's sprite in the faces it shows (the
  // pet's own are among its faces), the baby's crib, the three frames
  const rooms = page.run('pageItems().filter((i) => i !== active).length');
  assert.equal(made.length, page.run('Object.keys(FACES).length') + 3 * rooms + 1 + 3);

  // Opening the ranch, the pet's card and the nursery makes no frame picture
  // and no room's or crib's sprite, in a face it shows now or soon, nor any
  // face of the pet.
  const pictures = page.run('panelFramePictures.size');
  const built = builtBy(page, `toggleRanch(true); openCard('pet'); toggleNursery(true);
    for (const t of [0, 16, 33, 4000, 9000, 13000]) drawPanels(t);`);
  assert.deepEqual(built, []);
  assert.equal(page.run('panelFramePictures.size'), pictures);
});

test('once all is made nothing is looked at again until the active species changes', () => {
  const page = panelPage({ n: 3 });
  page.run('saveReady = true');
  aheadFrames(page);
  page.run('warmCalls = 0; realWarmSprite = warmSprite; warmSprite = (w) => { warmCalls++; return realWarmSprite(w); }');
  for (let k = 0; k < 5; k++) page.run('aheadStep()');
  assert.equal(page.run('warmCalls'), 0);
  page.run('active = 1');
  const built = builtBy(page, 'aheadStep()');
  assert.equal(page.run('warmCalls'), 1);
  assert.equal(built.length, 1, 'one a frame');
  assert.ok(built[0].endsWith('|1|0'), built[0]);
});
