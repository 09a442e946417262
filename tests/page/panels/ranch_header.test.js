'use strict';
// The ranch header: the collection count and its shorter forms, the breeding
// cooldown with its rush, and the x10 chip with the ten-pull sheet.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts } = require('./helper');

const header = (page) => drawnTexts(page, 'drawRanch(performance.now())', 'rc').filter((t) => t.y < 40);

test('the count loses its hybrid part, then itself, as the balance widens', () => {
  const page = panelPage({ ids: ['sprout', 'berry', 'hyb0', 'hyb1'] });
  page.run('toggleRanch(true)');
  // Count x = 108 + balance width + 8; it must end by 184 (BREED's x - 6).
  const cases = [[5, '2/58 +2'], [50, '2/58 +2'], [500, '2/58'], [5000, null]];
  for (const [g, want] of cases) {
    page.run(`glim = ${g}`);
    const count = header(page).find((t) => t.y === 20 && t.x < 190);
    assert.equal(count ? count.text : null, want, `glim ${g}`);
  }
});

test('a cooldown of 4 h 7 min 30 s reads 4H07 (minutes floored); the rush ends it for 100 glim, then x10 is back', () => {
  const page = panelPage({ n: 3, glim: 150 });
  page.run('toggleRanch(true); breedReadyAt = Date.now() + (4 * 60 + 7) * 60000 + 30000');
  let texts = header(page).map((t) => t.text);
  assert.ok(texts.includes('4H07') && texts.includes('>>') && texts.includes('100'), texts.join('|'));
  assert.ok(!texts.includes('BREED') && !texts.includes('X1'));
  page.run('ranchPress(400, 23, { button: 0 })');
  assert.deepEqual(page.get('[glim, breedReadyAt, dirty, sfxLog]'), [50, 0, true, ['reveal']]);
  texts = header(page).map((t) => t.text);
  assert.ok(texts.includes('BREED') && texts.includes('X1'), texts.join('|'));
  // Short of glim the rush only pops.
  page.run('breedReadyAt = Date.now() + 60000; sfxLog = []; ranchPress(400, 23, { button: 0 })');
  assert.deepEqual(page.get('[glim, sfxLog]'), [50, ['pop']]);
  assert.ok(page.run('breedReadyAt') > page.wall);
});

test('an armed x10 chip: PULL costs 500 and pulls ten; the sheet closes at the next press', () => {
  const page = panelPage({ n: 3, glim: 600 });
  page.run('toggleRanch(true); ranchPress(400, 23, { button: 0 })');
  assert.equal(page.run('pull10'), true);
  const texts = header(page).map((t) => t.text);
  assert.ok(texts.includes('X10!') && texts.includes('500'), texts.join('|'));
  page.run('ranchPress(280, 23, { button: 0 })');
  assert.equal(page.run('pullResults.list.length'), 10);
  assert.ok(page.run('glim') < 600 - 500 + 10 * 15 + 1);
  page.advance(1000);
  const sheet = drawnTexts(page, 'drawRanch(performance.now())', 'rc').map((t) => t.text);
  assert.ok(sheet.includes('10 PULLS!') && sheet.some((t) => t.endsWith('CLICK TO CLOSE')), sheet.join('|'));
  page.run('ranchPress(100, 300, { button: 0 })');
  assert.equal(page.run('pullResults'), null);
  assert.equal(page.run('pull10'), true, 'the chip stays armed');
  page.run('ranchPress(280, 23, { button: 0 })');
  assert.equal(page.run('pullResults'), null, 'short of 500: no pull');
});
