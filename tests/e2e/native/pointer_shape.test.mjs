// The real game: the pointer's shape over a panel is the one of the point
// where the pointer is, also after a single jump of the pointer (from the
// ranch's title strip into a room and back), with no motion after it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { overlayCovering, menuItem, moveTo } from '../lib/desk_day.mjs';
import { pointerShape } from '../lib/x_direct.mjs';

const RANCH = [300, 200];
const inRanch = (x, y) => [RANCH[0] + 3 + x, RANCH[1] + 3 + y];
// The title strip away from the header buttons ("move"), and a room ("default").
const TITLE = inRanch(100, 20);
const ROOM = inRanch(64, 100);

let session;
let game;

before(async () => {
  session = await startX();
  const dirs = privateDirs(session, 'shape');
  session.gameDirs = dirs;
  placeSave(dirs, { petHome: false, x: 1500, panelPos: { ranch: { x: RANCH[0], y: RANCH[1] }, _res: '1920x1080' } });
  game = launch(session, gameExe, { dirs, name: 'shape' });
  await overlayCovering(session);
});
after(async () => {
  await stopX(session);
});

// The shape at a point reached by two moves, the second 2 px on: the page
// has set its shape for the point by the second one.
async function settledShape([x, y]) {
  moveTo(session, x, y);
  await sleep(300);
  moveTo(session, x + 2, y);
  await sleep(600);
  return pointerShape(session);
}

test('after a single jump of the pointer the shape is the one of the point it reached', async () => {
  await menuItem(session, 3);
  const move = await waitFor(async () => {
    const shape = await settledShape(TITLE);
    return shape !== (await settledShape(ROOM)) && shape;
  }, { ms: 20000, what: 'the ranch open: two shapes' });
  const plain = await settledShape(ROOM);
  for (let round = 0; round < 3; round++) {
    for (const [at, shape, what] of [[TITLE, move, 'title strip'], [ROOM, plain, 'room']]) {
      moveTo(session, ...at);
      await waitFor(() => pointerShape(session) === shape, { ms: 3000, every: 50, what: `round ${round}: the ${what}'s shape` })
        .catch((e) => {
          throw new Error(`${e.message}; it shows ${pointerShape(session)}`);
        });
    }
  }
  assert.equal(game.child.exitCode, null, 'still running: ' + game.output());
});
