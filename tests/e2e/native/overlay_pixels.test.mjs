// Pictures of the real window covering the display, with the view settings
// that ship, while the page's own frame loop plays stand-in scenes
// (tests/scenes): a walking sprite leaves no trail, drawing done one frame
// in four survives the skipped frames, and a shown panel keeps its frame.
// The window's own content is read (what the compositing manager shows),
// not the screen: a screen read can fall between a restack of the window
// and its repaint.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startX, stopX, launch, sceneExe, coveringWindow, waitFor, windowShot, pixelAt, colourBox, sleep } from '../lib/xsession.mjs';

const SPRITE = '#ff00ff';
const SPRITE_W = 108; // 36 px at scale 3
const SPRITE_H = 78; // 26 px at scale 3

let session;
before(async () => { session = await startX({ width: 1920, height: 1080 }); });
after(async () => { await stopX(session); });

// The scene runs until its test ends, passed or failed: a scene left
// running would be the window the next test finds.
async function playScene(t, scene, ready) {
  const run = launch(session, sceneExe, { name: scene, env: { GLIMMORA_SCENE: scene } });
  t.after(async () => {
    run.child.kill('SIGTERM');
    await run.exited;
  });
  const id = await coveringWindow(session);
  const shot = (i) => windowShot(session, id, path.join(session.scratch, `${scene}-${i}.png`));
  await waitFor(() => ready(shot('ready')), { what: `the ${scene} scene on screen` });
  return { shot };
}

test('a walking sprite is the only thing on screen: every pixel it left is transparent again', async (t) => {
  const { shot } = await playScene(t, 'walk', (f) => colourBox(f, SPRITE).count > 0);
  const boxes = [];
  for (let i = 0; i < 6; i++) {
    boxes.push(colourBox(shot(i), SPRITE));
    await sleep(300);
  }
  for (const b of boxes) {
    assert.deepEqual([b.count, b.w, b.h], [SPRITE_W * SPRITE_H, SPRITE_W, SPRITE_H], 'one whole sprite, no trail');
  }
  assert.ok(Math.abs(boxes[5].x - boxes[0].x) >= 40, `the sprite walked: ${boxes[0].x} to ${boxes[5].x}`);
});

test('deep idle: the menu button drawn one frame in four is on screen at every moment', async (t) => {
  const button = [1810, 970];
  const { shot } = await playScene(t, 'parked', (f) => pixelAt(f, ...button)[1] > 0);
  for (let i = 0; i < 12; i++) {
    assert.deepEqual(pixelAt(shot(i), ...button), [0, 153, 0], `sample ${i}: green at 0.6 opacity`);
    await sleep(70);
  }
});

test('a shown panel keeps its border, its rounded corners and its canvas drawn once', async (t) => {
  // The panel is at (400, 200) with a 3 px border, a 10 px radius and a
  // 300x200 canvas filled blue once; the menu button redraws meanwhile.
  const { shot } = await playScene(t, 'panel', (f) => colourBox(f, '#0000ff').count > 0);
  for (let i = 0; i < 6; i++) {
    const f = shot(i);
    // The canvas corners are clipped to the border's inner curve.
    const canvas = colourBox(f, '#0000ff');
    assert.deepEqual([canvas.x, canvas.y, canvas.w, canvas.h], [403, 203, 300, 200], `sample ${i}: the canvas`);
    assert.ok(canvas.count > 300 * 200 - 4 * 49 && canvas.count < 300 * 200, `sample ${i}: ${canvas.count} canvas pixels`);
    for (const [x, y] of [[401, 300], [704, 300], [550, 201], [550, 404]]) {
      assert.deepEqual(pixelAt(f, x, y), [92, 70, 50], `sample ${i}: border at ${x},${y}`);
    }
    assert.notDeepEqual(pixelAt(f, 400, 200), [92, 70, 50], `sample ${i}: the corner is rounded`);
    assert.deepEqual(pixelAt(f, 1810, 970), [0, 153, 0], `sample ${i}: the menu button`);
    await sleep(300);
  }
});
