'use strict';
// The bestiary card: season dates, the rows of an owned, a baby and a not
// owned species, the lore in quotes, and the full-window layer it shares
// with the album.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts, pointer } = require('./helper');

test('seasonText', () => {
  const page = panelPage();
  const cases = [[{}, 'ALWAYS'], [{ season: 'halloween' }, 'OCT 24 - NOV 3'], [{ season: 'winter' }, 'DEC 18 - JAN 5'],
    [{ season: 'spring' }, 'APR 1 - APR 30'], [{ season: 'nosuch' }, '?']];
  for (const [sp, want] of cases) assert.equal(page.run(`seasonText(${JSON.stringify(sp)})`), want, JSON.stringify(sp));
});

// The full-window layer draws into the world, at the end of a frame.
const infoTexts = (page) => drawnTexts(page, 'drawPanels(performance.now())', 'c').map((t) => t.text);

test('owned, baby and not owned cards', () => {
  const page = panelPage({ ids: ['sprout', 'tide', 'hyb0'] });
  page.run(`stats.pulls = 7; customNames = { tide: 'DROPPY' }; shinyOwned = { tide: true };
    SPECIES.push({ id: 'hyb0', name: 'Babe', r: 1, shape: 'round', trait: 'drip', pal: SPECIES[0].pal, top: [], bornAt: Date.now() - 600000 })`);
  page.run("infoPick = SPECIES.findIndex((s) => s.id === 'tide')");
  let t = infoTexts(page);
  for (const want of ['DROPPY', '*', 'RARE', 'NATURE', 'CALM - SLOW AND STEADY', 'WADDLES ABOUT', 'DRIP - DRIPS WATER AS IT HOPS',
    'NONE', 'ALWAYS', 'SEEN', '7 PULLS TOTAL', '"A DROP THAT GOT LOST"', '"ON ITS WAY TO THE SEA"', 'CLICK TO CLOSE']) {
    assert.ok(t.includes(want), `${want} in ${t.join('|')}`);
  }
  page.run("infoPick = SPECIES.findIndex((s) => s.id === 'sprout')");
  assert.ok(infoTexts(page).includes('SNACKS ON GLIM'), 'the glim reaction row');
  page.run('infoPick = SPECIES.length - 1');
  t = infoTexts(page);
  const hybLore = page.run("FLAVOR.hyb.split('|')").map((line) => '"' + line + '"');
  assert.ok(t.includes('GROWS UP IN ~50MIN') && hybLore.every((line) => t.includes(line)), t.join('|'));
  assert.ok(!t.includes('SEEN'));
  page.run("infoPick = SPECIES.findIndex((s) => s.id === 'pumkin')");
  t = infoTexts(page);
  for (const want of ['???', 'RARITY', 'SEASON', 'OCT 24 - NOV 3', 'NOT COLLECTED YET', 'COMES BACK IN SEASON', '"?????"']) {
    assert.ok(t.includes(want), `${want} in ${t.join('|')}`);
  }
  page.run("infoPick = SPECIES.findIndex((s) => s.id === 'berry')");
  assert.ok(infoTexts(page).includes('PULL OR BREED TO REVEAL'));
});

test('the lore quotes and the baby tilde have glyphs of their own', () => {
  // Both used to fall back to the ? glyph.
  const page = panelPage();
  const rows = page.get('[FONT[\'"\'], FONT["~"], FONT["?"]]');
  assert.ok(rows[0] && rows[1]);
  assert.notDeepEqual(rows[0], rows[2]);
  assert.notDeepEqual(rows[1], rows[2]);
});

test('the full-window layer: opened by a card or the album, the window dimmed under it, closed by any press', () => {
  const page = panelPage({ n: 2, width: 900, height: 500 });
  page.run('installInput(); drawAlbum = () => { albumDrawn = true; }; albumClick = (x, y) => { albumPressed = [x, y]; }');
  const dimmed = () => {
    const ops = page.drawn;
    ops.length = 0;
    page.run('recordStart(); ctx.setTransform(1, 0, 0, 1, 0, 0); drawPanels(0); frameChanges()');
    return ops.some((o) => o[0] === 'fillRect' && o[3] === 900 && o[4] === 500);
  };
  assert.equal(dimmed(), false);
  page.run('infoPick = 1');
  assert.equal(dimmed(), true);
  // Any press closes the card, a right one too, wherever it is (a panel
  // under it included).
  page.run('toggleRanch(true)');
  pointer(page, 'rc', 'pointerdown', 30, 40, { button: 2 });
  assert.deepEqual(page.get('[infoPick, ranchPage, sfxLog]'), [null, 0, ['pop']]);
  assert.equal(dimmed(), false);
  // A request for a missing species keeps the layer up, empty, until a press.
  page.run('infoPick = 999');
  assert.equal(dimmed(), true);
  assert.deepEqual(infoTexts(page), []);
  pointer(page, 'ic', 'pointerdown', 30, 40);
  assert.equal(page.run('infoPick'), null);
  page.run('albumOpen = true');
  assert.equal(dimmed(), true);
  pointer(page, 'ic', 'pointerdown', 30, 40);
  assert.deepEqual(page.get('[albumDrawn, albumPressed]'), [true, [30, 40]]);
});
