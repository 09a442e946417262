'use strict';
// Slime sprites: the seeded variation, the gel colours, the bitmap's edge,
// grain and rounding, silhouettes, shiny and companion keys, top pixels.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const page = loadPage({ until: 'main.js' });
const N = page.run('SPECIES.length');
const W = 72;

// The RGBA bytes a sprite bitmap was filled with.
function bytes(bmp) {
  const put = bmp.getContext('2d').ops.find((op) => op[0] === 'putImageData');
  return Array.from(put[1].data);
}
const px = (d, x, y) => d.slice((y * W + x) * 4, (y * W + x) * 4 + 4);

// The generator worked out with exact integers, apart from the page's code.
function draws(seed, n) {
  let s = BigInt(seed);
  const out = [];
  for (let k = 0; k < n; k++) {
    s = (s * 1664525n + 1013904223n) % 4294967296n;
    out.push(Number(s) / 4294967296);
  }
  return out;
}
const grainAt = (bx, by) => {
  const n = ((BigInt(bx) * 73856093n) % 4294967296n) ^ ((BigInt(by) * 19349663n) % 4294967296n);
  return (Number(n % 11n) - 5) * 1.6;
};

test('the seeded variation has its worked numbers and is the same on every load', () => {
  const v0 = page.get('(({ hs, bulge, lean }) => ({ hs, bulge, lean }))(shapeVar(0))');
  assert.ok(Math.abs(v0.hs - 0.94264) < 1e-5 && Math.abs(v0.bulge - 1.08215) < 1e-5 && v0.lean === -1, JSON.stringify(v0));
  const v8 = page.get('(({ hs, bulge, lean }) => ({ hs, bulge, lean }))(shapeVar(8))');
  assert.ok(Math.abs(v8.hs - 0.98455) < 1e-5 && Math.abs(v8.bulge - 0.93261) < 1e-5 && v8.lean === 1, JSON.stringify(v8));
  assert.equal(page.run('SPECIES[8].id'), 'gold');

  const prof = page.get('animProf(5)');
  const r = draws((5 * 2654435761 + 0x85EBCA6B) % 2 ** 32, 9);
  assert.deepEqual(prof, {
    blink: 2400 + 2800 * r[0], blinkLen: 100 + 80 * r[1], fidget: 0.65 + r[2], breathe: 0.88 + 0.3 * r[3],
    hop: 0.82 + 0.45 * r[4], lean: 0.7 + 0.9 * r[5], waddle: 0.8 + 0.5 * r[6], arc: 0.85 + 0.5 * r[7], glee: r[8],
  });

  const again = loadPage({ until: 'main.js' });
  const every = 'Array.from({ length: SPECIES.length }, (_, i) => [shapeVar(i).hw, eyeStyle(i), animProf(i)])';
  assert.deepEqual(again.get(every), page.get(every));
  assert.equal(page.run('shapeVar(3) === shapeVar(3) && animProf(3) === animProf(3) && faceSet(3) === faceSet(3)'), true);
  for (const hw of page.get('SPECIES.map((_, i) => shapeVar(i).hw)')) {
    assert.equal(hw.length, 26);
    assert.ok(hw.every((w) => Number.isInteger(w) && w >= 0 && w <= 17));
  }
});

test('eye styles: drawn from the seed, fixed for the star and ghostly species', () => {
  const styles = page.get('SPECIES.map((sp, i) => [sp.id, eyeStyle(i)])');
  const cut = (r) => (r < 0.40 ? 0 : r < 0.60 ? 1 : r < 0.74 ? 2 : r < 0.87 ? 3 : 4);
  const fixed = { stella: 3, ghost: 4, void: 4, shade: 4 };
  for (const [i, [id, style]] of styles.entries()) {
    const want = id in fixed ? fixed[id] : cut(draws((i * 2246822519 + 0x326457E9) % 2 ** 32, 1)[0]);
    assert.equal(style, want, id);
  }
  assert.equal(styles[0][1], 0);
  assert.deepEqual(Object.keys(fixed).filter((id) => styles.some((s) => s[0] === id)).sort(), Object.keys(fixed).sort());
  // the species' eyes take the template's cells at both base columns
  const stella = styles.findIndex((s) => s[0] === 'stella');
  const idle = page.get(`faceSet(${stella}).idle`);
  assert.deepEqual(idle.map((l) => l[0]), ['e', 'w', 'm', 'k', 'u', 'c']);
  assert.deepEqual(idle.find((l) => l[0] === 'c')[1], [[12, 13], [24, 13]]);
  assert.deepEqual(idle.find((l) => l[0] === 'm')[1], page.get('FACES.idle').find((l) => l[0] === 'm')[1]);
  assert.equal(page.run('faceSet() === FACES'), true);
});

test('gel colours of a light and of a dark palette', () => {
  const paint = (id) => page.get(`(() => { const p = spritePaint(SPECIES.find((s) => s.id === '${id}').pal, false, false);
    return ['b', 'i', 's', 'o', 'l', 'u'].map((k) => p.paint(k)); })()`);
  assert.deepEqual(paint('sprout'), [[[142, 228, 181], 212], [[173, 238, 203], 124], [[129, 205, 166], 224],
    [[88, 163, 122], 255], [[182, 242, 211], 246], [[95, 136, 115], 255]]);
  const coal = paint('coal');
  assert.deepEqual([coal[0][0], coal[3][0]], [[103, 108, 112], [48, 52, 57]]);
  const firm = page.get("['i', 'b', 's', 'l', 'e'].map((k) => spritePaint(SPECIES[0].pal, false, true).paint(k)[1])");
  assert.deepEqual(firm, [146, 226, 238, 252, 255]);
  // missing entries fall back to the body colour, the iris depth to its dark default
  const bare = page.get("['s', 'o', 'u', 'q', 'c'].map((k) => spritePaint({ b: '#808080' }, false, false).paint(k)[0])");
  assert.deepEqual(bare, [[148, 148, 148], [128, 128, 128], [78, 78, 82], [128, 128, 128], [255, 215, 94]]);
});

test('a sprite: same bytes on rebuild, cached by key, feathered feet row, translucent core, fixed grain', () => {
  const bmp = page.run("sprite('idle', 0)");
  assert.equal(page.run("sprite('idle', 0)"), bmp);
  assert.deepEqual([bmp.width, bmp.height], [72, 52]);
  const d = bytes(bmp);
  assert.deepEqual(bytes(page.run("buildSprite('idle', SPECIES[0].pal, SPECIES[0].top, SHAPES.round, false, 0, false)")), d);

  const g = page.get("(() => { const v = shapeVar(0); return spriteCells(faceSet(0).idle, SPECIES[0].top, v.hw, v.tfm); })()");
  const feet = g[25].map((ch, x) => [ch, x]).filter(([ch]) => ch !== '.');
  assert.ok(feet.length > 0 && feet.every(([ch]) => ch === 'o'));
  const [x0, x1] = [feet[0][1], feet[feet.length - 1][1]];
  // the last bitmap row is the soft edge; the one above is solid but for its two ends
  const alphaRow = (y) => Array.from({ length: W }, (_, x) => px(d, x, y)[3]).slice(2 * x0, 2 * x1 + 2);
  assert.ok(alphaRow(51).every((a) => a === 115), 'feathered bottom edge');
  const above = alphaRow(50);
  assert.deepEqual([above[0], above[above.length - 1]], [115, 115]);
  assert.ok(above.slice(1, -1).every((a) => a === 255));

  // a core cell with core all around: its colour plus the grain of each pixel, rounded to even
  let core = null;
  for (let y = 1; y < 25 && !core; y++) {
    for (let x = 1; x < 35 && !core; x++) {
      const ring = [-1, 0, 1].flatMap((dy) => [-1, 0, 1].map((dx) => g[y + dy][x + dx]));
      if (ring.every((ch) => ch === 'i')) core = [x, y];
    }
  }
  assert.ok(core, 'a core cell surrounded by core');
  const roundEven = (v) => { const f = Math.floor(v); const r = v - f; return r > 0.5 || (r === 0.5 && f % 2) ? f + 1 : f; };
  for (const [qx, qy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
    const [bx, by] = [2 * core[0] + qx, 2 * core[1] + qy];
    const gr = grainAt(bx, by);
    assert.deepEqual(px(d, bx, by), [173, 238, 203].map((c) => roundEven(Math.max(0, Math.min(255, Math.min(255, c * 1.06) + gr)))).concat(124));
  }
});

test('the feet row is outline and the shade above it turns to core, on every species and face', () => {
  const rows = page.get(`SPECIES.flatMap((sp, i) => Object.keys(FACES).map((f) => {
    const v = shapeVar(i);
    const g = spriteCells(faceSet(i)[f], sp.top, v.hw, v.tfm);
    return [sp.id + ' ' + f, g[25].join(''), g[24].join('')];
  }))`);
  for (const [name, feet, above] of rows) {
    assert.match(feet, /^\.*o+\.*$/, name);
    assert.match(above, /^\.*o+i+o+\.*$/, name);
  }
});

test('a silhouette has the shape of its colour sprite and none of the fixed colours', () => {
  const gold = page.run("SPECIES.findIndex((s) => s.id === 'gold')");
  for (let i = 0; i < N; i++) {
    for (const f of i === gold ? ['idle', 'held1', 'love', 'star', 'cry'] : ['idle', 'held1']) {
      const a = bytes(page.run(`sprite('${f}', ${i})`));
      const s = bytes(page.run(`sprite('${f}', ${i}, true)`));
      for (let k = 3; k < a.length; k += 4) {
        assert.equal(s[k] > 0, a[k] > 0, `species ${i} ${f} pixel ${(k - 3) / 4}`);
        if (s[k]) assert.ok(Math.max(s[k - 3], s[k - 2], s[k - 1]) < 100, `species ${i} ${f} shows a bright colour`);
      }
    }
  }
  // the colour sprite does show them
  const g = bytes(page.run(`sprite('idle', ${gold})`));
  assert.ok(g.some((v, k) => k % 4 === 0 && v > 240 && g[k + 1] > 200 && g[k + 2] < 110), 'gold crown');
});

test('shiny, silhouette and companion variants are cached under their own keys', () => {
  const plain = page.run("sprite('blink', 2)");
  page.run("shinyOwned[SPECIES[2].id] = true");
  const shiny = page.run("sprite('blink', 2)");
  assert.notEqual(shiny, plain);
  assert.equal(page.run("sprite('blink', 2, true)"), page.run("spriteCache.get('blink|2|1|0|0')"));
  assert.equal(page.run("spriteCache.get('blink|2|0|1|0')"), shiny);
  assert.equal(page.run("spriteCache.get('blink|2|0|0|0')"), plain);
  const mate = page.run("sprite('blink', 2, false, true)");
  assert.equal(page.run("spriteCache.get('blink|2|0|1|1')"), mate);
  page.run("delete shinyOwned[SPECIES[2].id]");
  assert.equal(page.run("sprite('blink', 2)"), plain);
  // the gold body replaces the species' own
  const want = page.get("spritePaint(SHINY_PAL(SPECIES[2].pal), false, false).paint('b')[0]");
  const body = page.get("(() => { const v = shapeVar(2); return spriteCells(faceSet(2).blink, SPECIES[2].top, v.hw, v.tfm); })()");
  const d = bytes(shiny);
  let checked = 0;
  for (let y = 1; y < 25; y++) {
    for (let x = 1; x < 35; x++) {
      const ring = [[0, 0], [-1, 0], [1, 0], [0, -1], [0, 1], [-1, -1], [1, -1], [-1, 1], [1, 1]];
      if (!ring.every(([dx, dy]) => body[y + dy][x + dx] === 'b')) continue;
      const p = px(d, 2 * x, 2 * y);
      assert.ok(p.slice(0, 3).every((c, k) => Math.abs(c - want[k]) <= 8.5), `pixel ${x},${y}`);
      checked++;
    }
  }
  assert.ok(checked > 0);
  assert.deepEqual(page.get("SHINY_PAL({ b: '#000000', o: '#111111' })"),
    { b: '#fff2b8', o: '#111111', l: '#fffbe8', s: '#ffe27a' });
});

test('top pixels: clamped near the body, skipped when malformed or off the grid', () => {
  const v = 'shapeVar(0)';
  const [nx, ny] = page.get(`${v}.tfm(40, 10)`);
  const hw = page.get(`${v}.hw`);
  assert.equal(nx, Math.min(35, 18 + hw[ny] + 4));
  const clean = bytes(page.run("buildSprite('idle', SPECIES[0].pal, [], SHAPES.round, false, 0, false)"));
  const junk = `[[5, 'x', 'g'], ['a', 5, 'g'], [5, 5], 'g', null, [NaN, 3, 'g'], [3, undefined, 'g'], [18, 2, 7], [18, 2, 'gg']]`;
  assert.deepEqual(bytes(page.run(`buildSprite('idle', SPECIES[0].pal, ${junk}, SHAPES.round, false, 0, false)`)), clean);
  // without an index the cells stay where they are authored: a half-cell is skipped, a whole one drawn
  const cells = page.get("spriteCells(FACES.blink, [[18.5, 8, 'g'], [18, 9, 'g'], [99, 9, 'g']], SHAPES.round, (x, y) => [x, y])");
  assert.deepEqual(cells.flatMap((row, y) => row.map((ch, x) => (ch === 'g' ? [x, y] : null)).filter(Boolean)), [[18, 9]]);
  // arms stand out of the body as outlined body cells
  const held = page.get("spriteCells(FACES.held1, [], SHAPES.round, (x, y) => [x, y])");
  assert.deepEqual([held[9][2], held[9][3], held[9][32], held[9][33]], ['o', 'o', 'o', 'o']);
  assert.equal(page.get("spriteCells(FACES.idle, [], SHAPES.round, (x, y) => [x, y])")[9][2], '.');
});
