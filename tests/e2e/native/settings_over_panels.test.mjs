// The real game on a small display (800 x 400) with the ranch, the nursery
// and the status card open: the settings opened over them are drawn above
// every panel, a row pressed where a panel lies under it does the row's
// action, and the wheel over them scrolls their rows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, privateDirs, waitFor, sleep, xcmd } from '../lib/xsession.mjs';
import { placeSave } from '../lib/pet_scene.mjs';
import { overlayCovering, clickWhenTaken, menuItem, moveTo, dataFolder, shotFolder, screenShot } from '../lib/desk_day.mjs';
import { windowReader, showsColour } from '../lib/x_direct.mjs';

const W = 800;
const H = 400;
const RANCH = [4, 4];
const inRanch = (x, y) => [RANCH[0] + 3 + x, RANCH[1] + 3 + y];
// The settings panel in the middle of the display: 190 x 330 from (305, 35),
// row i from y 65 + 26 i (less the scroll), its rows' viewport down to y 331.
const rowAt = (i, scroll = 0) => [400, 65 + 26 * i - scroll + 10];

let session;
let game;
let reader;
let dirs;

before(async () => {
  session = await startX({ width: W, height: H });
  dirs = privateDirs(session, 'settings');
  session.gameDirs = dirs;
  placeSave(dirs, {
    petHome: false, x: 600,
    panelPos: { ranch: { x: RANCH[0], y: RANCH[1] }, nursery: { x: 300, y: 250 }, card: { x: 420, y: 100 }, _res: `${W}x${H}` },
  });
  game = launch(session, gameExe, { dirs, name: 'settings' });
  reader = windowReader(session, await overlayCovering(session, W, H), { w: W, h: H });
});
after(async () => {
  reader?.close();
  await stopX(session);
});

const showing = (at, c, what) => waitFor(() => showsColour(reader, at, c), { ms: 15000, what });

test('the settings over the ranch, nursery and card: shown, a row press and the wheel are theirs', async () => {
  await menuItem(session, 3, W);
  await showing(inRanch(5, 60), '#f7ecd7', 'the ranch');
  await clickWhenTaken(session, ...inRanch(192, 365));
  await showing([310, 330], '#eaf4fc', 'the nursery');
  // A right-click on the active species' room opens the pet's card.
  await clickWhenTaken(session, ...inRanch(64, 86), { button: 3 });
  await showing([580, 105], '#5c4632', 'the card');
  await menuItem(session, 4, W);
  // Row POMO lies over the ranch, row SHARE over the nursery: both shown.
  moveTo(session, 700, 380);
  await showing([330, rowAt(5)[1]], '#e3d0aa', 'the POMO row over the ranch');
  await showing([330, rowAt(8)[1]], '#e3d0aa', 'the SHARE row over the nursery');
  screenShot(session, shotFolder('settings-over-panels'), 'settings-over-panels');

  const photos = path.join(dataFolder(dirs), 'photos');
  const shares = () => (fs.existsSync(photos) ? fs.readdirSync(photos).filter((n) => n.startsWith('share_')) : []);
  await clickWhenTaken(session, ...rowAt(8));
  await waitFor(() => shares().length === 1, { ms: 15000, what: 'the share card saved' });

  // SHARE closed them. Opened again, the wheel over them (with the ranch
  // under) scrolls the rows to their end, 66 px, and brings QUIT into view.
  await menuItem(session, 4, W);
  await showing([330, rowAt(5)[1]], '#e3d0aa', 'the settings again');
  moveTo(session, 400, 200);
  await sleep(300);
  for (let i = 0; i < 3; i++) xcmd(session, 'xdotool', ['click', '5']);
  await showing([330, rowAt(12, 66)[1]], '#e05a6e', 'the QUIT row scrolled into view');
  await clickWhenTaken(session, ...rowAt(12, 66));
  const exit = await Promise.race([game.exited, sleep(20000).then(() => null)]);
  assert.deepEqual(exit, { code: 0, signal: null }, 'QUIT ends the game: ' + game.output());
});
