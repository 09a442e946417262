// The real executable over a bare desktop under the compositing manager:
// what the screen (the root window's picture) shows equals what the game
// draws, in scenes that move things across the display and open its
// panels (the ranch, with a full page too, the nursery, a status card).
// What the game draws is read from its windows (window_reader.py:
// the island windows that show the world, the overlay over them), each
// pixel premultiplied, and laid over the desktop's colour; the screen must
// show that wherever the game drew, and the bare desktop wherever it drew
// nothing (no picture left behind where an island was, no black box of an
// ARGB window shown without its alpha).
//
// Both pictures are read while the X server is held, so nothing is drawn
// between them; the screen can still be a frame behind the windows (the
// compositing manager paints after the game presents), so a pair that
// differs is read again until it has painted before it counts as a failure.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { startX, stopX, launch, gameExe, waitFor, sleep, privateDirs, coveringWindow, xcmd } from '../lib/xsession.mjs';
import { petBox, placeSave } from '../lib/pet_scene.mjs';
import { MORA_SAVE, morasStanding } from '../lib/mora_scene.mjs';
import { collectionSave } from '../lib/panel_save.mjs';
import { clickAt, pointAt, drawnIn } from '../lib/pointer_scene.mjs';
import { windowReader, playGesture } from '../lib/x_direct.mjs';
import { shotFolder } from '../lib/desk_day.mjs';
import { rgbPng } from '../lib/png_file.mjs';

// Levels per channel a drawn pixel may differ by: the compositing manager
// blends with its own rounding.
const TOLERANCE = 2;
const W = 1920;
const H = 1080;
// The menu circle at the top right, its ranch and settings items, the
// settings panel's PHOTO row and its paper (see photo_rows.test.mjs).
const FAB = [1892, 28];
const BARN = [1892, 191];
const GEAR = [1892, 231];
const PHOTO_ROW = [960, 421];
const PANEL = [865, 303, 190, 474];
const RANCH = [200, 300];
// The ranch's NURSERY button with three rows of rooms: its footer's button
// [146, fy, 92, 18] with fy = 356, inside the 3 px frame.
const NURSERY = [RANCH[0] + 3 + 146 + 46, RANCH[1] + 3 + 356 + 9];
// Twelve base species: the ranch's first page full.
const FULL_PAGE = ['sprout', 'berry', 'pebble', 'tide', 'ember', 'mochi', 'shade', 'prism', 'gold', 'moss', 'candy', 'frost'];

let session;
let desk;
let game = null;
let reader = null;

before(async () => {
  session = await startX();
  // The bare desktop before the game starts: one colour all over.
  const rgb = execFileSync('import', ['-window', 'root', '-depth', '8', 'rgb:-'],
    { env: { ...process.env, ...session.env }, maxBuffer: W * H * 3 + 4096 });
  desk = [rgb[0], rgb[1], rgb[2]];
  let other = 0;
  for (let p = 0; p < rgb.length; p += 3) if (rgb[p] !== desk[0] || rgb[p + 1] !== desk[1] || rgb[p + 2] !== desk[2]) other++;
  assert.equal(other, 0, `the bare desktop is one colour (${desk})`);
});
after(async () => {
  await stopGame();
  await stopX(session);
});

async function startGame(name, save) {
  await stopGame();
  const dirs = privateDirs(session, name);
  placeSave(dirs, { petHome: false, panelPos: { ranch: { x: RANCH[0], y: RANCH[1] }, _res: '1920x1080' }, ...save });
  const run = launch(session, gameExe, { dirs, name });
  const overlay = await coveringWindow(session);
  reader = windowReader(session, overlay);
  game = { run, dirs, overlay };
  await waitFor(async () => petBox(await reader.picture()), { ms: 30000, every: 200, what: 'the pet drawn' });
}

async function stopGame() {
  if (reader) reader.close();
  reader = null;
  if (game && game.run.child.exitCode === null) {
    game.run.child.kill('SIGTERM');
    await game.run.exited;
  }
  game = null;
}

// The game's picture laid over the desktop: premultiplied, so each channel
// is the game's plus the desktop's share left by its alpha.
function overDesk({ rgba }) {
  const out = Buffer.alloc(W * H * 3);
  for (let i = 0, j = 0; j < out.length; i += 4, j += 3) {
    const k = 255 - rgba[i + 3];
    for (let c = 0; c < 3; c++) out[j + c] = Math.min(255, rgba[i + c] + Math.round((desk[c] * k) / 255));
  }
  return out;
}

// Pixels where the screen does not show the game's picture: off by more
// than TOLERANCE where the game drew, off at all where it drew nothing.
// Answers the count, the first few places and the drawn pixels' count.
function mismatches(pair, expected) {
  const { rgba } = pair.game;
  const shown = pair.root.rgb;
  let bad = 0;
  let drawn = 0;
  const where = [];
  for (let i = 0, j = 0; j < shown.length; i += 4, j += 3) {
    const blank = !(rgba[i] | rgba[i + 1] | rgba[i + 2] | rgba[i + 3]);
    if (!blank) drawn++;
    const slack = blank ? 0 : TOLERANCE;
    let off = false;
    for (let c = 0; c < 3; c++) if (Math.abs(shown[j + c] - expected[j + c]) > slack) off = true;
    if (!off) continue;
    if (where.length < 5) {
      const n = j / 3;
      where.push(`${n % W},${Math.floor(n / W)}: shown ${[...shown.subarray(j, j + 3)]}, game ${[...rgba.subarray(i, i + 4)]}`);
    }
    bad++;
  }
  return { bad, drawn, where };
}

// One picture pair of the screen and the game that agree. A pair that
// differs is read again until the compositing manager has drawn (on a
// loaded machine it can be several frames behind the windows), for at most
// READ_AGAIN tries 20 ms apart; then both are kept as PNGs and the check
// fails.
const READ_AGAIN = 25;
async function samePicture(scene, n) {
  let result;
  for (let attempt = 0; attempt < READ_AGAIN; attempt++) {
    if (attempt) await sleep(20);
    const pair = await reader.pictureWithRoot();
    const expected = overDesk(pair.game);
    result = mismatches(pair, expected);
    if (!result.bad) return { ...result, expected, again: attempt };
    if (attempt === READ_AGAIN - 1) {
      const dir = shotFolder('islands-picture');
      const base = path.join(dir, `${scene.replace(/\W+/g, '-')}-${n}`);
      fs.writeFileSync(`${base}-screen.png`, rgbPng(W, H, pair.root.rgb));
      fs.writeFileSync(`${base}-game.png`, rgbPng(W, H, expected));
      console.log(`pictures: ${base}-screen.png ${base}-game.png`);
    }
  }
  assert.fail(`${scene}, picture ${n}: ${result.bad} pixels differ from the game's (${result.drawn} drawn), ` +
    `first at ${result.where.join('; ')}`);
}

// The pet's box once it stands on the floor.
const petOnFloor = () => waitFor(async () => {
  const b = petBox(await reader.picture());
  return b && b.bottom >= H - 2 ? b : null;
}, { ms: 20000, what: 'the pet on the floor' });

const drawnAt = async (box) => drawnIn({ w: box[2], rgb: (await reader.read(...box)).rgb }, [0, 0, box[2], box[3]]);
const menuOpen = async () => (await drawnAt([1875, 174, 34, 34])) > 900;

// Each scene brings its moment about (a save listed starts a new game on
// it); then five picture pairs over about 2 s must agree. A scene with
// `shown` is played again (three times in all) until its pictures show
// what it is about (a press the busy page missed throws nothing).
const SCENES = [
  {
    name: 'the pet walking',
    save: {},
    async play() {
      // The pointer far away: left alone, the pet walks off by itself.
      xcmd(session, 'xdotool', ['mousemove', '5', '5']);
      let first = null;
      await waitFor(async () => {
        const b = petBox(await reader.picture());
        first = first || b;
        return b && Math.abs(b.cx - first.cx) > 4;
      }, { ms: 60000, every: 200, what: 'the pet walking' });
    },
  },
  {
    name: 'a throw across the display',
    async play() {
      const pet = await petOnFloor();
      const at = [Math.round(pet.cx), pet.y + Math.round(pet.h * 0.6)];
      await pointAt(session, game.dirs, at);
      const dir = at[0] < 960 ? 1 : -1;
      const steps = [];
      for (let i = 1; i <= 12; i++) steps.push(20, [at[0] + dir * 60 * i, at[1] - 40 * i]);
      playGesture(session, ['down', 150, ...steps, 20, 'up']);
    },
    // The pet seen in the air.
    shown: (pictures) => pictures.some((p) => {
      const b = petBox(p);
      return b && b.bottom < H - 150;
    }),
  },
  {
    name: 'the menu open',
    async play() {
      await clickAt(session, game.dirs, FAB);
      await waitFor(menuOpen, { what: 'the menu unfolded' });
    },
  },
  {
    name: 'the ranch open',
    async play() {
      await clickAt(session, game.dirs, BARN);
      await waitFor(async () => (await drawnAt([RANCH[0], RANCH[1], 470, 380])) > 150000, { what: 'the ranch drawn' });
    },
  },
  {
    name: 'photo mode',
    async play() {
      await clickAt(session, game.dirs, FAB);
      await waitFor(menuOpen, { what: 'the menu unfolded' });
      await clickAt(session, game.dirs, GEAR);
      await waitFor(async () => (await drawnAt(PANEL)) > 50000, { what: 'the settings panel' });
      await clickAt(session, game.dirs, PHOTO_ROW);
    },
  },
  {
    name: 'three companions out',
    save: MORA_SAVE,
    async play() {
      await morasStanding(session, game.overlay, 'three companions on the floor');
    },
  },
  {
    name: 'a status card open',
    async play() {
      // A right press on the pet (or a companion beside it) opens its card,
      // framed in the panels' border colour.
      const pet = await petOnFloor();
      await clickAt(session, game.dirs, [Math.round(pet.cx), pet.y + Math.round(pet.h * 0.6)], 3);
      await waitFor(async () => borderPixels(await reader.picture()) > 1500, { what: 'the card drawn' });
    },
  },
  {
    name: 'the ranch open with a full page of species',
    save: { owned: FULL_PAGE, glim: 5000 },
    async play() {
      await clickAt(session, game.dirs, FAB);
      await waitFor(menuOpen, { what: 'the menu unfolded' });
      await clickAt(session, game.dirs, BARN);
      await waitFor(async () => (await drawnAt([RANCH[0], RANCH[1], 470, 380])) > 150000, { what: 'the ranch drawn' });
    },
  },
  {
    name: 'the nursery open over the ranch',
    save: { ...collectionSave(), active: 'sprout', petHome: false },
    async play() {
      await clickAt(session, game.dirs, FAB);
      await waitFor(menuOpen, { what: 'the menu unfolded' });
      await clickAt(session, game.dirs, BARN);
      await waitFor(async () => (await drawnAt([RANCH[0], RANCH[1], 470, 380])) > 150000, { what: 'the ranch drawn' });
      await clickAt(session, game.dirs, NURSERY);
      // Its light blue body below the ranch.
      await waitFor(async () => colourPixels(await reader.picture(), [234, 244, 252]) > 40000, { what: 'the nursery drawn' });
    },
  },
];

// Pixels of one colour in a picture.
function colourPixels({ rgb }, [r, g, b]) {
  let n = 0;
  for (let i = 0; i < rgb.length; i += 3) if (rgb[i] === r && rgb[i + 1] === g && rgb[i + 2] === b) n++;
  return n;
}

// Pixels of the panels' border colour in a picture.
const borderPixels = (picture) => colourPixels(picture, [92, 70, 50]);

for (const scene of SCENES) {
  test(`the screen shows what the game draws: ${scene.name}`, async (t) => {
    if (scene.save) await startGame(scene.name.replace(/\W+/g, '-'), scene.save);
    for (let attempt = 1; ; attempt++) {
      await scene.play();
      const pictures = [];
      let again = 0;
      for (let n = 0; n < 5; n++) {
        const t0 = Date.now();
        let pair = await samePicture(scene.name, n);
        // A new plan's windows may not have drawn yet on a starved machine,
        // so a picture with nothing in it is read again for half a second.
        for (let k = 0; pair.drawn <= 500 && k < 10; k++) {
          await sleep(50);
          pair = await samePicture(scene.name, n);
        }
        const { drawn, expected, again: late } = pair;
        again += late;
        assert.ok(drawn > 500, `${scene.name}: the game drew something (${drawn} pixels)`);
        pictures.push({ w: W, h: H, rgb: expected });
        await sleep(Math.max(0, 400 - (Date.now() - t0)));
      }
      t.diagnostic(`play ${attempt}: ${again} of 5 pairs read again`);
      if (!scene.shown || scene.shown(pictures)) break;
      assert.ok(attempt < 3, `${scene.name}: never seen on the pictures`);
    }
  });
}
