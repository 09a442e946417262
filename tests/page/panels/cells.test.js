'use strict';
// What is drawn in the panels' small cells stays inside them: accessories in
// the card's gear cell and picker, the ranch's gear slot, picker and shop
// rooms; a room's name and a shiny one's star between the summon toggle and
// the gear slot.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { panelPage, drawnTexts, accInks } = require('./helper');

const inside = ([x0, y0, x1, y1], [bx, by, bw, bh]) => x0 >= bx && y0 >= by && x1 <= bx + bw && y1 <= by + bh;

// Each place an accessory is drawn still in a cell: how to draw every
// accessory there (recording their inks), and each accessory's cell, centre
// and unit as laid out for that place.
const PLACES = {
  'card picker': {
    draw: "cardAccModal = true; drawCardPicker(kctx, SPECIES[active])",
    cells: 'Object.fromEntries(cardAccCells.filter((c) => c[4]).map(([x, y, w, h, id]) => [id, [x, y, w, h]]))',
    unit: 1.2,
  },
  'card gear cell': {
    draw: 'for (const a of ACCS) { accEquip[SPECIES[active].id] = a.id; drawCard(performance.now()); }',
    cells: 'Object.fromEntries(ACCS.map((a) => [a.id, gearCellRect()]))',
    unit: 1,
  },
  'ranch gear slot': {
    draw: 'for (const a of ACCS) { accEquip[SPECIES[0].id] = a.id; paintRoom(rctx, roomModel(0, 14, 46, 0, true, true)); }',
    cells: 'Object.fromEntries(ACCS.map((a) => [a.id, [14 + 82, 46 + 78, 16, 12]]))',
    unit: 0.7,
  },
  'ranch picker': {
    draw: 'accPick = 0; drawAccPicker(rctx)',
    cells: 'Object.fromEntries(accPickerLayout().cells.filter((c) => c[4]).map(([x, y, w, h, id]) => [id, [x, y, w, h]]))',
    unit: 1.2,
  },
};

function placePage() {
  const page = panelPage({ n: 4 });
  page.run(`accOwned = ACCS.map((a) => a.id); toggleRanch(true); openCard('pet');
    kctx.ox = kctx.oy = rctx.ox = rctx.oy = 0`);
  return page;
}

test('every accessory stays inside its cell: those that fit as they were, the wings as large as the cell allows', () => {
  // [place, the accessories that reached past the cell's border at the unit given]
  const spilled = [
    ['card picker', ['wings']], ['card gear cell', ['wings']], ['ranch gear slot', ['wings']], ['ranch picker', ['wings']],
  ];
  for (const [place, ids] of spilled) {
    const page = placePage();
    const { draw, cells, unit } = PLACES[place];
    const inks = accInks(page, draw);
    const cellOf = page.get(cells);
    assert.equal(inks.length, page.run('ACCS.length'), place);
    const reached = [];
    for (const { id, box } of inks) {
      const [x, y, w, h] = cellOf[id];
      const room = [x + 1, y + 1, w - 2, h - 2];
      assert.ok(inside(box, room), `${place}: ${id} ${box} inside ${room}`);
      // As drawn at the place's unit, centred in the cell.
      const [asGiven] = accInks(page, `drawAccCentred(kctx, '${id}', ${x + w / 2}, ${y + h / 2}, ${unit})`);
      if (!inside(asGiven.box, room)) {
        reached.push(id);
        // Whole, and as wide or as high as the room inside the border.
        assert.ok(box[2] - box[0] === room[2] || box[3] - box[1] === room[3], `${place}: ${id} ${box} fills ${room}`);
      } else {
        assert.deepEqual(box, asGiven.box, `${place}: ${id} drawn as it was`);
      }
    }
    assert.deepEqual(reached, ids, place);
  }
});

test('a shop room keeps its accessory inside its border while it bobs', () => {
  const page = placePage();
  page.run("accOwned = ['cap']; shopMode = true");
  for (const t of [0, 0.4, 1.2, 2.3]) {
    const inks = accInks(page, `drawShopCells(rctx, ${t}, ACCS.map((_, i) => i))`);
    const boxes = page.get(`ACCS.map((a, k) => { const { x, y } = cellOf(k); const b = !accOwned.includes(a.id) && a.prem ? 3 : 2;
      return [x + b, y + b, ROOM_W - 2 * b, ROOM_H - 2 * b]; })`);
    inks.forEach(({ id, box }, k) => assert.ok(inside(box, boxes[k]), `t ${t}: ${id} ${box} inside ${boxes[k]}`));
    // The wings, 102 px wide at the shop's unit, as wide as the room inside its border.
    const k = inks.findIndex((d) => d.id === 'wings');
    assert.equal(inks[k].box[2] - inks[k].box[0], boxes[k][2]);
  }
});

test('a room\'s name and a shiny one\'s star stay between the summon toggle and the gear slot', () => {
  const X = 14;
  const cases = [
    // [custom name, shiny, typed (a rename in progress), what shows, at (from the room's x),
    //  whether the name or its star left the strip as written before]
    ['ABCDEFG', true, false, 'ABCDEFG', 30, false],
    ['ABCDEFGH', false, false, 'ABCDEFGH', 27, false],
    ['ABCDEFGHI', false, false, 'ABCDEFGHI', 24, false],
    ['ABCDEFGH', true, false, 'ABCDEFGH', 24, true],
    ['ABCDEFGHI', true, false, 'ABCDEFGH', 24, true],
    ['ABCDEFGHIJ', false, false, 'ABCDEFGHI', 24, true],
    ['ABCDEFGHIJ', true, false, 'ABCDEFGH', 24, true],
    ['ABC', false, true, 'ABC_', 39, false],
    ['ABCDEFGHIJ', true, true, 'CDEFGHIJ_', 24, true],
    [null, false, false, '???', 42, false],
  ];
  for (const [name, shiny, typed, shows, at, spilled] of cases) {
    const page = panelPage({ n: 4 });
    const have = name !== null;
    page.run(`accOwned = ['cap']; const id = SPECIES[1].id;
      customNames = ${have ? `{ [id]: '${name}' }` : '{}'}; shinyOwned = ${shiny ? '{ [id]: true }' : '{}'};
      owned = ${have ? 'SPECIES.slice(0, 4).map((s) => s.id)' : '[SPECIES[0].id]'};
      nameEdit = ${typed ? `{ i: 1, buf: '${name}' }` : 'null'}`);
    const texts = drawnTexts(page, `paintRoom(rctx, roomModel(1, ${X}, 46, 0, ${have}, true))`, 'rc')
      .filter((t) => t.y === 46 + 80);
    const label = JSON.stringify([name, shiny, typed]);
    assert.deepEqual(texts.map((t) => [t.text, t.x - X]), [[shows, at], ...(shiny && !typed ? [['*', at + 6 * shows.length + 2]] : [])],
      label);
    // Each covers its columns and one more for its shadow.
    const spans = texts.map((t) => [t.x - X, t.x - X + 6 * t.text.length]);
    for (const [x0, x1] of spans) assert.ok(x0 >= 24 && x1 <= 80, `${label}: ${x0}..${x1} clear of the toggle (to 20) and the slot (from 82)`);
    // As the name was written before: centred whole, the star 2 px past it.
    const full = typed ? name + '_' : have ? name : '???';
    const x0 = Math.round(50 - (6 * full.length - 1) / 2);
    const x1 = x0 + 6 * full.length + (shiny && !typed ? 8 : 0);
    assert.equal(x0 < 24 || x1 > 80, spilled, label);
  }
});
