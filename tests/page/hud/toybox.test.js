'use strict';
// The toy box strip: which slot a press hits, and what each slot does.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function toyPage() {
  const page = loadPage({ width: 1000, height: 600, until: 'main.js', random: () => 0.5 });
  page.run(`monPlats = [{ x: 0, top: 0, y: 600, w: 1000, h: 600 }]; rebuildPlatforms();
    var pops = 0; sfx.pop = () => pops++;
    var removed = []; const realRemove = removeProp; removeProp = (k) => { removed.push(k); realRemove(k); };
    fabX = 700; fabY = 100; fabOpen = true; toyboxOpen = true; petX = 200; petY = 600`);
  return page;
}

test('a strip press picks the slot under it, the right edge included', () => {
  const page = toyPage();
  const [sx, sy] = page.get('toyboxStripRect()');
  assert.deepEqual([sx, sy], [355, 206], 'left of the toys item');
  page.run('var pressed = []; toySlotPress = (k) => pressed.push(k)');
  for (const dx of [0, 35, 36, 71, 287, 288, 323, 324]) page.run(`fabMenuPress(${sx + dx}, ${sy + 10})`);
  assert.deepEqual(page.get('pressed'), ['ball', 'ball', 'bowl', 'bowl', 'mat', 'jar', 'jar', 'jar']);
  assert.deepEqual(page.get('[pops, dirty, fabOpen, toyboxOpen]'), [8, true, true, true], 'the menu and strip stay open');
});

test('the strip never reaches left of the work area edge plus 8', () => {
  const page = toyPage();
  page.run('fabX = 100');
  assert.equal(page.get('toyboxStripRect()')[0], 8);
});

test('slot actions: out comes a toy, or away it goes with eight puffs', () => {
  const page = toyPage();
  // The ball starts 70 px from the pet toward the window's middle, high up.
  const starts = [[200, 270], [600, 530], [-100, 30], [1200, 970]];
  for (const [px, bx] of starts) {
    page.run(`ball = null; petX = ${px}; toySlotPress('ball')`);
    assert.deepEqual(page.get('[ball.x, ball.y, ball.vx, ball.vy, ball.r]'), [bx, 60, 0, 0, 9], `pet at ${px}`);
  }
  page.run("fx.length = 0; ball.x = 400; ball.y = 300; toySlotPress('ball')");
  assert.equal(page.run('ball'), null);
  const puffs = page.get('fx');
  assert.equal(puffs.length, 8);
  assert.ok(puffs.every((p) => p.c === '#e8dcc8' && p.life === 0.5 && Math.abs(p.x - 400) <= 10 && p.y <= 300 && p.y >= 288));

  page.run("petX = 300; toySlotPress('bowl'); toySlotPress('jar'); toySlotPress('box')");
  assert.deepEqual(page.get('[bowl.fill, jar.fill, box.fill, bowl.y]'), [3, 2, undefined, 600], 'bowl full, jar two, placed by spawnProp');
  page.run("fx.length = 0; bowl.x = 250; toySlotPress('bowl')");
  assert.deepEqual(page.get('[bowl, removed, fx.length]'), [null, ['bowl'], 8], 'taken back through the one removal');
  assert.ok(page.get('fx').every((p) => Math.abs(p.x - 250) <= 10 && p.y >= 590 && Math.abs(p.vx) <= 12.5 && p.vy <= 0));
});

test('every slot icon lies inside its tile, drawn 2, 1.5, 1.25 or 1 times its size', () => {
  const page = toyPage();
  const ops = page.drawn;
  ops.length = 0;
  page.run('drawToyStrip(ctx)');
  const [sx, sy] = page.get('toyboxStripRect()');
  const icons = ops.filter((o) => o[0] === 'drawImage').map((o) => o.slice(2, 6));
  assert.equal(icons.length, 9);
  icons.forEach(([x, y, w, h], k) => {
    const kind = page.get(`TOY_SLOTS[${k}]`);
    // The tile's outline runs round x + 3 .. x + 33; inside it, 28 px.
    const left = sx + 36 * k + 4;
    assert.ok(x >= left && x + w <= left + 28 && y >= sy + 3 && y + h <= sy + 3 + 28, `${kind} at ${[x, y, w, h]}`);
    const [iw, ih] = page.get(`[sprImg('${kind}').width, sprImg('${kind}').height]`);
    const scale = w / iw;
    assert.ok([2, 1.5, 1.25, 1].includes(scale) && h === ih * scale, `${kind} drawn ${scale} times`);
  });
});
