'use strict';
// What keeps the scene from resting is kept in one list (idle_scene.js):
// every open flag of the page and every record list its drawing reads must
// be in it, or show under the still picture's key. They are found in the
// page's own scripts, in load order, so a new panel's flag or a new effect
// list left out fails here instead of being throttled to the deep-idle rate
// or never waking the loop:
// - open flags: top-level `let <name>Open = false`;
// - record lists: top-level `const <name> = []` that a top-level draw*
//   function reads, both outside render/ (the art kit's caches) and panels/
//   (a panel's own layout, shown only while its flag is set).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const ts = require('typescript');
const { loadPage, scriptOrder } = require('../lib/loader');

const SRC = path.resolve(__dirname, '../../../src');
const outsideArt = (file) => !file.startsWith('render/') && !file.startsWith('panels/');

function pageState() {
  const flags = [];
  const lists = new Set();
  const draws = [];
  for (const file of scriptOrder()) {
    const source = ts.createSourceFile(file, fs.readFileSync(path.join(SRC, file), 'utf8'), ts.ScriptTarget.Latest, true);
    for (const st of source.statements) {
      if (ts.isFunctionDeclaration(st) && st.name && st.body && /^draw/.test(st.name.text) && outsideArt(file)) draws.push(st.body);
      if (!ts.isVariableStatement(st)) continue;
      const isLet = (st.declarationList.flags & ts.NodeFlags.Let) !== 0;
      for (const d of st.declarationList.declarations) {
        if (!ts.isIdentifier(d.name) || !d.initializer) continue;
        const name = d.name.text;
        if (isLet && /Open$/.test(name) && d.initializer.kind === ts.SyntaxKind.FalseKeyword) flags.push(name);
        if (!isLet && ts.isArrayLiteralExpression(d.initializer) && d.initializer.elements.length === 0 && outsideArt(file)) {
          lists.add(name);
        }
      }
    }
  }
  const drawn = new Set();
  const visit = (node) => {
    if (ts.isIdentifier(node) && lists.has(node.text)) drawn.add(node.text);
    ts.forEachChild(node, visit);
  };
  draws.forEach(visit);
  return { flags, lists: [...drawn] };
}

// The pet parked with nothing out: deep idle.
async function parkedPage() {
  const page = loadPage({ width: 1000, height: 600, answers: { load_state: JSON.stringify({ ver: 2, petHome: true, seen: true }) } });
  await page.flush();
  page.setNow(16);
  page.frame();
  return page;
}

// A returning player's pet standing still on the floor: a still picture.
function standingPage() {
  const page = loadPage({ width: 1000, height: 600, random: () => 0.5 });
  page.run(`seen = true; introDone = greeted = true; petHome = false; flying = false; petX = 500;
    petY = floorAt(petX); petVX = petVY = 0; nextWander = nextFidget = 1e12; yawnNext = 1e12`);
  for (let i = 0; i < 60; i++) {
    page.advance(1000 / 60);
    page.frame();
  }
  return page;
}

// What a frame at the page clock draws, as text (null: the drawing threw).
function drawing(page) {
  try {
    page.run('recordStart(); drawPasses(performance.now(), 0)');
  } catch (_) {
    return null;
  }
  return JSON.stringify(page.drawn, (k, v) => (v && typeof v === 'object' && !Array.isArray(v) && v.constructor &&
    v.constructor.name !== 'Object' ? `${v.width}x${v.height}` : v));
}

const stillKey = (page) => page.run('stillPictureKey(performance.now())');

const state = pageState();

test('the scan finds the page open flags and the record lists it draws', () => {
  const { flags, lists } = state;
  for (const name of ['settingsOpen', 'ranchOpen', 'nurseryOpen', 'albumOpen', 'fabOpen']) assert.ok(flags.includes(name), name);
  for (const name of ['crumbs', 'zzzs', 'fx', 'gravRings', 'moras']) assert.ok(lists.includes(name), name);
});

test('a record pushed onto any list the page draws wakes the loop, ends deep idle and changes the still picture', async () => {
  for (const name of state.lists) {
    const parked = await parkedPage();
    assert.equal(parked.run('deepIdle()'), true);
    parked.run('var wakes = 0; const realWake = wakeFrames; wakeFrames = () => { wakes++; realWake(); }');
    parked.run(`${name}.push({ x: 300, y: 300, r: 10, life: 1 })`);
    assert.ok(parked.run('wakes') > 0, `${name}: a push wakes the loop`);
    assert.equal(parked.run('deepIdle()'), false, `${name}: ends deep idle`);

    const standing = standingPage();
    const key = stillKey(standing);
    assert.notEqual(key, null, 'the standing pet is a still picture');
    standing.run(`${name}.push({ x: 300, y: 300, r: 10, life: 1 })`);
    assert.notEqual(stillKey(standing), key, `${name}: not left out of a still picture`);
  }
});

test('an open flag that changes what is drawn leaves or changes the still picture', async () => {
  for (const name of state.flags) {
    for (const [scene, make] of [['parked', parkedPage], ['standing', standingPage]]) {
      const page = await make();
      const before = drawing(page);
      const key = stillKey(page);
      page.run(`${name} = true`);
      if (drawing(page) === before && before !== null) continue;
      // Out of the still scene, or under its key.
      const shown = stillKey(page);
      assert.ok(shown === null || shown !== key, `${name}, ${scene}: drawn, but left out of the still picture`);
    }
  }
});
