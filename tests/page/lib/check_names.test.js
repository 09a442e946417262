'use strict';
// The static check's loop rule on the real page with one fault put in:
// a file of the frame pipeline that reaches back to one that reaches it
// fails the check, a file new to the spine included, which no list names.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { check } = require('./check_names');
const { scriptOrder } = require('./loader');

const SRC = path.resolve(__dirname, '../../../src');
const withLine = (name, line) => fs.readFileSync(path.join(SRC, name), 'utf8') + '\n' + line + '\n';
// The load order with `name` right after `after`.
const inserted = (name, after) => {
  const order = scriptOrder();
  order.splice(order.indexOf(after) + 1, 0, name);
  return order;
};

const CASES = [
  { what: 'the page as it is', loop: [] },
  {
    what: 'the loop asks the idle scene how frames come',
    sources: { 'overlay/frame_loop.js': withLine('overlay/frame_loop.js', 'function pacingBack() { return framePacing(); }') },
    loop: ['overlay/frame_loop.js', 'overlay/idle_scene.js'],
  },
  {
    what: 'the pixel snap draws a cached picture',
    sources: { 'overlay/pixel_snap.js': withLine('overlay/pixel_snap.js', 'function snapBack() { return drawPicture; }') },
    loop: ['overlay/pixel_snap.js', 'render/picture.js'],
  },
  {
    what: 'a new file beside the recorder uses the passes that use it',
    scripts: inserted('overlay/draw_extra.js', 'overlay/frame_changes.js'),
    sources: {
      'overlay/draw_extra.js': "'use strict';\nfunction extraEntry() { return drawPasses; }\n",
      'overlay/frame_passes.js': withLine('overlay/frame_passes.js', 'function extraUse() { return extraEntry(); }'),
    },
    loop: ['overlay/draw_extra.js', 'overlay/frame_passes.js'],
  },
];

test('a reference loop among the frame pipeline\'s files fails the check', () => {
  for (const { what, scripts, sources, loop } of CASES) {
    const lines = [];
    const got = check({ scripts, sources, log: (l) => lines.push(l) });
    assert.equal(got.ok, loop.length === 0, `${what}: ${lines.join('; ')}`);
    if (loop.length === 0) {
      assert.deepEqual(got.loops, [], what);
      continue;
    }
    for (const name of loop) assert.ok(got.pipeline.includes(name), `${what}: ${name} is followed`);
    const hops = got.loops.map((l) => l.split(' -> '));
    assert.ok(hops.some((h) => loop.every((name) => h.includes(name))), `${what}: ${got.loops.join('; ')}`);
    assert.ok(lines.some((l) => l.startsWith('frame pipeline reference loop: ')), what);
  }
});
