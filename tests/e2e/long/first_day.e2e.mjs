// A first day with the real game, as a new user meets it: the executable
// under a virtual display with openbox and a compositing manager, every
// launch behind a loopback proxy that refuses every tunnel (nothing leaves
// the machine), the pointer driven by xdotool on the real window. From an
// empty data folder the pet walks, is thrown onto an xterm, rides it and
// falls when it closes; a treat is thrown and eaten; a pull in the ranch
// brings a new species, which is summoned as a companion; a cushion is put on
// an xterm; the pet is parked in the HOME slot and QUIT ends the game. A
// second launch restores all of it, and a third over a save damaged by hand
// starts from the backup. The tests run in order on one session; each step
// keeps a screenshot (GLIMMORA_SHOTS names the folder, else one in the
// temporary folder), and the second launch's is the README's picture.
// Menu and panel presses are repeated until their effect shows: on a busy
// machine the window can take the mouse a moment late.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  startX, stopX, privateDirs, waitFor, sleep, xcmd, startClient, findOtherWindow, frameBox, colourBox,
} from '../lib/xsession.mjs';
import { windowPicture, petBox, petSized, bodyPixel } from '../lib/pet_scene.mjs';
import { colourBoxIn, nearColour, COLOURS } from '../lib/play_scene.mjs';
import { pointAt } from '../lib/pointer_scene.mjs';
import { playGesture } from '../lib/x_direct.mjs';
import { startRefusingProxy, launchGame, readSave, waitSave, crashLog, dataFolder, overlayCovering, moveTo, clickWhenTaken, pressOnPet, moveAndRelease, line, untilTaken, holding, shotFolder, screenShot, gameTree, allEnded, pngSize } from '../lib/desk_day.mjs';

const W = 1920;
const H = 1080;
// The menu circle and its items (top right of a display with no panel),
// the settings rows (the panel in the display's middle).
const FAB = [W - 28, 28];
const ITEM = { recall: 0, snack: 1, toys: 2, barn: 3, gear: 4 };
const itemAt = (id) => [W - 28, 28 + 26 + 40 * ITEM[id] + 17];
const ROW = { size: 1, photo: 3, quit: 12 };
const rowAt = (id) => [W / 2, (H - 474) / 2 + 30 + 26 * ROW[id] + 10];
// The toy box strip left of the toys item; the cushion is its third slot.
const cushionSlot = [W - 28 - 17 - 328 + 2 * 36 + 18, itemAt('toys')[1]];
// The ranch window's frame colour, its size with the frame, and spots on its
// canvas: the PULL and close buttons, a room's summon toggle.
const FRAME_COLOUR = '#5c4632';
const RANCH_BOX = [476, 396];
const PULL = [282, 23];
const CLOSE = [447, 23];
const roomSummon = (k) => [14 + (k % 4) * 112 + 12, 46 + Math.floor(k / 4) * 104 + 84];

const shots = shotFolder('first-day');
let session;
let proxy;
let dirs;
let game;
let overlay;

before(async () => {
  session = await startX({ width: W, height: H });
  proxy = await startRefusingProxy();
  dirs = privateDirs(session, 'first-day');
});
after(async () => {
  await stopX(session);
  await proxy.close();
});

const shot = (name) => console.log('screenshot: ' + screenShot(session, shots, name));
const picture = () => windowPicture(session, overlay);
const pet = (p = picture()) => {
  const b = petBox(p);
  return petSized(b) ? b : null;
};

// The species in catalogue order, as the ranch lists them, and those whose
// body the pet finder would take for the pet's (a body, light or shade
// colour whose green clearly leads red): a companion of one of those could
// not be told from the pet in a picture.
const SPECIES_DATA = fs.readFileSync(new URL('../../../src/catalogue/species_data.js', import.meta.url), 'utf8');
const DEX = [...SPECIES_DATA.matchAll(/\{"id": "([a-z0-9_]+)"/g)].map((m) => m[1]);
const greenLeads = (hex) => bodyPixel([1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)), 0);
const GREENISH = new Set([...SPECIES_DATA.matchAll(/\{"id": "([a-z0-9_]+)"[^{]*"pal": \{"o": "#\w+", "b": "(#\w+)", "l": "(#\w+)", "s": "(#\w+)"/g)]
  .filter((m) => m.slice(2).some(greenLeads)).map((m) => m[1]));

// The pet standing with its feet on row y (within tol) on two pictures in a row.
async function petOn(y, what, ms = 45000, tol = 1) {
  let last = null;
  let seen = 0;
  try {
    return await waitFor(() => {
      last = pet();
      seen = last && Math.abs(last.bottom - y) <= tol ? seen + 1 : 0;
      return seen >= 2 ? last : null;
    }, { ms, every: 200, what });
  } catch (e) {
    throw new Error(`${e.message}; last seen ${JSON.stringify(last)}`);
  }
}

// An xterm framed by openbox at (x, y); answers its id and frame box.
async function xterm(title, x, y) {
  const child = startClient(session, ['xterm', '-T', title, '-geometry', `100x6+${x}+${y}`]);
  const id = await waitFor(() => findOtherWindow(session, title), { ms: 60000, what: `the xterm ${title}` });
  const frame = await waitFor(() => {
    try {
      const f = frameBox(session, id);
      return f.x === x && f.y === y ? f : null;
    } catch (_) {
      return null;
    }
  }, { ms: 30000, what: `the xterm ${title} framed at its place` });
  return { child, id, frame };
}

// Presses until `seen()` holds (each press followed by `ms` of looking).
async function pressUntil(at, seen, what, { tries = 6, ms = 6000 } = {}) {
  for (let i = 0; i < tries; i++) {
    await clickWhenTaken(session, ...at);
    try {
      return await waitFor(seen, { ms, every: 250, what });
    } catch (_) { /* the press was lost: once more */ }
  }
  throw new Error(`no ${what} after ${tries} presses`);
}

// Whether the menu's items are drawn: the snack item's frame over the
// transparent window.
const menuOpen = () => {
  const [x, y] = itemAt('snack');
  const p = picture();
  const i = (y * p.w + x - 15) * 3;
  return p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2] > 150;
};

async function openMenu() {
  if (menuOpen()) return;
  await pressUntil(FAB, menuOpen, 'the menu open');
}

async function menuItem(id, seen, what) {
  await openMenu();
  return pressUntil(itemAt(id), seen, what);
}

// The ranch window's frame box on the screen, or null.
function ranchBox() {
  const file = screenShot(session, shots, 'scratch');
  const b = colourBox(file, FRAME_COLOUR);
  return b.count > 1000 && b.w === RANCH_BOX[0] && b.h >= RANCH_BOX[1] - 8 ? b : null;
}

// The largest companion-sized patch drawn near the floor outside the pet's
// box (any colour: the new species is a random one): its window box.
function companions(p = picture()) {
  const own = petBox(p);
  const inPet = (x, y) => own && x >= own.x - 8 && x < own.x + own.w + 8 && y >= own.y - 8 && y < own.bottom + 8;
  const isBody = (rgb, i) => {
    const k = i / 3;
    const x = k % p.w;
    const y = (k - x) / p.w;
    return y > H - 200 && Math.max(rgb[i], rgb[i + 1], rgb[i + 2]) > 90 && !inPet(x, y);
  };
  const b = petBox(p, isBody);
  return b && b.w > 20 && b.w < 70 && b.h > 14 && b.h < 60 ? b : null;
}

// Whether the settings panel is drawn: its QUIT row over the transparent window.
const settingsShown = () => {
  const p = picture();
  const [x, y] = rowAt('quit');
  const i = (y * p.w + x) * 3;
  return p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2] > 150;
};

let perch;

// Ends a game a failed test left running (a second launch would only wake it).
async function endGame() {
  if (game && game.child.exitCode === null && game.child.signalCode === null) {
    game.child.kill('SIGTERM');
    await game.exited;
  }
}

test('from an empty data folder the pet appears on the floor and walks by itself', async () => {
  assert.equal(fs.existsSync(dataFolder(dirs)), false, 'no data folder yet');
  game = launchGame(session, dirs, proxy, 'day-1');
  overlay = await overlayCovering(session);
  moveTo(session, 40, 500);
  const first = await petOn(H, 'the pet on the floor', 60000);
  shot('01-first-pet');
  const moved = await waitFor(() => {
    const b = pet();
    return b && Math.abs(b.cx - first.cx) >= 30 ? b : null;
  }, { ms: 60000, every: 500, what: 'the pet walking on its own' });
  assert.ok(Math.abs(moved.bottom - H) <= 12, `still near the floor: ${JSON.stringify(moved)}`);
  await waitSave(dirs, (s) => s.owned.includes('sprout'), 'the first save');
});

test('picked up and thrown, the pet lands on an xterm\'s top, rides it and falls when it closes', async () => {
  perch = await xterm('perch', 560, 760);
  try {
    await throwOntoPerch();
  } finally {
    // An xterm left open holds the pet (or the companion to come) up high.
    if (perch.child.exitCode === null) perch.child.kill('SIGTERM');
  }
});

async function throwOntoPerch() {
  const top = perch.frame.y;
  let landed = null;
  for (let i = 0; i < 3 && !landed; i++) {
    const [x, y] = await pressOnPet(session, overlay, pet);
    shot('02-held');
    // Carried over the xterm, held still, then tossed a little sideways.
    const over = [perch.frame.x + perch.frame.w / 2, top - 140];
    moveAndRelease(session, line([x, y], over, 12), 30, false);
    await sleep(400);
    moveAndRelease(session, line(over, [over[0] + 18, over[1] - 8], 3), 20);
    try {
      landed = await petOn(top, 'the pet on the xterm', 12000);
    } catch (_) { /* it missed: once more */ }
  }
  assert.ok(landed, 'the pet landed on the xterm');
  assert.ok(landed.x >= perch.frame.x && landed.x + landed.w <= perch.frame.x + perch.frame.w, 'within its width');
  shot('03-on-xterm');
  // Moved down 10 px at a time, the pointer resting beside the pet (so it
  // stays put): the pet keeps standing on the xterm's top.
  moveTo(session, landed.cx + (landed.cx > W / 2 ? -110 : 110), top - 20);
  for (let i = 1; i <= 8; i++) {
    xcmd(session, 'xdotool', ['windowmove', perch.id, String(perch.frame.x), String(top + 10 * i)]);
    await sleep(500);
  }
  const moved = await waitFor(() => {
    const f = frameBox(session, perch.id);
    return f.y === top + 80 ? f : null;
  }, { what: 'the xterm moved' });
  // (A busy host reports the last move a moment late; 80 px down is the ride.)
  const rode = await petOn(moved.y, 'the pet riding the moved xterm', 20000, 3);
  assert.ok(rode.x >= moved.x && rode.x + rode.w <= moved.x + moved.w, 'on it');
  shot('04-riding');
  perch.child.kill('SIGTERM');
  await petOn(H, 'the pet fallen to the floor');
  shot('05-fell');
}

test('the menu opens; a treat is thrown and eaten', async () => {
  await openMenu();
  shot('06-menu');
  const before = readSave(dirs).stats.treats;
  const b = pet();
  const target = [Math.round(b.cx + (b.cx > W / 2 ? -160 : 160)), H - 4];
  await menuItem('snack', () => !menuOpen(), 'the snack aimed');
  await clickWhenTaken(session, ...target);
  await sleep(500);
  shot('07-treat');
  await waitSave(dirs, (s) => s.stats.treats > before, 'the treat eaten', 60000);
});

let newSpecies;

test('the ranch opens, a pull costs its glim and lists a new species, which is summoned as a companion', async () => {
  const box = await menuItem('barn', ranchBox, 'the ranch window');
  try {
    await ranchPulls(box);
  } finally {
    // A ranch left open covers the desk the next steps look at.
    if (ranchBox()) await pressUntil([box.x + 3 + CLOSE[0], box.y + 3 + CLOSE[1]], () => !ranchBox(), 'the ranch closed');
  }
  const first = await waitFor(() => companions(), { ms: 30000, every: 500, what: 'the companion on the floor' });
  shot('10-companion');
  await waitFor(() => {
    const c = companions();
    return c && Math.abs(c.cx - first.cx) >= 20;
  }, { ms: 90000, every: 1000, what: 'the companion walking' });
});

// Pulls until a new species comes, checks its price and summons it.
async function ranchPulls(box) {
  shot('08-ranch');
  const canvas = [box.x + 3, box.y + 3];
  const at = ([x, y]) => [canvas[0] + x, canvas[1] + y];
  let save = readSave(dirs);
  for (let i = 0; i < 8 && !newSpecies; i++) {
    const { glim, owned, stats } = await waitSave(dirs, () => true, 'the save');
    save = await pressUntil(at(PULL), () => {
      const s = readSave(dirs);
      return s && s.stats.pulls > stats.pulls ? s : null;
    }, 'a pull', { ms: 8000 });
    // A new species costs the price alone, a duplicate refunds 15 of it (the
    // drip may pay 3 meanwhile). The save read before the pull can be a few
    // seconds old: a species the day's egg hatched just then is new to it
    // too, so the price tells what the pull brought.
    const fresh = save.owned.filter((id) => !owned.includes(id));
    const paid = glim - save.glim;
    const was = JSON.stringify({ glim, pulls: stats.pulls, owned });
    const now = JSON.stringify({ glim: save.glim, pulls: save.stats.pulls, owned: save.owned });
    assert.equal(save.stats.pulls, stats.pulls + 1, `one pull: ${was} -> ${now}`);
    assert.ok([50, 47, 35, 32].includes(paid), `glim ${was} -> ${now}`);
    if (paid >= 47) {
      assert.ok(fresh.length, `a pull at the full price brings a new species: ${was} -> ${now}`);
      // The companion must not look like the pet: a green one is kept
      // in the ranch and the pulls go on.
      newSpecies = fresh.find((id) => !GREENISH.has(id)) || null;
    }
    // The reveal is dismissed by a press.
    await sleep(2500);
    await clickWhenTaken(session, ...at([235, 200]));
  }
  assert.ok(newSpecies, 'a new species not green like the pet within eight pulls');
  await sleep(1000);
  shot('09-pulled');
  await summonFromRanch(at, newSpecies);
}

// Presses species id's summon toggle until the save has it out. The rooms are
// listed in dex order and the day's egg may hatch a species into the list at
// any moment (150 s after it drops, or when pecked) while the save tells of
// it up to 5 s late: each press reads the listing from the save again, and a
// companion that a press brought out from a room shifted under it is sent
// back by the same toggle.
async function summonFromRanch(at, id) {
  const roomOf = (s, sp) => at(roomSummon(DEX.filter((d) => s.owned.includes(d)).indexOf(sp)));
  for (let i = 0; i < 6; i++) {
    await clickWhenTaken(session, ...roomOf(await waitSave(dirs, () => true, 'the save'), id));
    const out = await waitFor(() => readSave(dirs)?.moras?.includes(id), { ms: 8000, every: 250, what: 'the companion summoned' }).catch(() => false);
    if (out) break;
    const s = await waitSave(dirs, () => true, 'the save');
    for (const other of (s.moras || []).filter((m) => m !== id)) {
      await pressUntil(roomOf(s, other), () => !readSave(dirs)?.moras?.includes(other), `${other} sent back`, { tries: 3, ms: 8000 });
    }
  }
  const s = readSave(dirs);
  assert.deepEqual(s?.moras, [id], `${id} alone out after the presses: ${JSON.stringify(s?.moras)}`);
}

test('a cushion from the toy box is put on an xterm', async () => {
  if (perch.child.exitCode === null) perch.child.kill('SIGTERM');
  perch = await xterm('shelf', 560, 700);
  // The strip's paper, drawn at 0.92 alpha: the window holds it premultiplied.
  await menuItem('toys', () => {
    const p = picture();
    return colourBoxIn(p, [224, 212, 189], { region: [cushionSlot[0] - 200, cushionSlot[1] - 10, cushionSlot[0] + 100, cushionSlot[1] + 10] });
  }, 'the toy box open');
  await pressUntil(cushionSlot, () => readSave(dirs)?.props?.cushion, 'the cushion out', { ms: 8000 });
  await pressUntil(FAB, () => !menuOpen(), 'the menu closed');
  const top = perch.frame.y;
  const onShelf = (s) => s.props.cushion && Math.abs(s.props.cushion.y - top) <= 1;
  // The cushion where it stands: its pink at the same place on two pictures
  // in a row (it falls from the toy box to the floor first).
  // (The largest patch of its pink: a slime's cheeks can be near that pink.)
  const isCushion = nearColour(COLOURS.cushion);
  // Where it is not seen so within 15 s (once, on a loaded machine, with the
  // cushion lying in plain view; not explained), the save's place counts: by
  // then it has settled and been saved.
  let last = null;
  const resting = () => waitFor(() => {
    const b = petBox(picture(), isCushion);
    const still = b && b.count > 30 && last && Math.abs(last.cx - b.cx) <= 1 && last.bottom === b.bottom;
    last = b;
    return still ? b : null;
  }, { ms: 15000, every: 300, what: 'the cushion resting' }).catch(() => {
    const { cushion } = readSave(dirs).props;
    return { cx: cushion.x, bottom: Math.round(cushion.y) };
  });
  // Carried from where it stands (its grab point is 14 px above its base)
  // to over the xterm and let go; the button goes down once the window
  // takes the mouse there, and the carry starts once the page holds it.
  const carry = async () => {
    const b = await resting();
    const grip = [Math.round(b.cx), b.bottom - 14];
    moveTo(session, ...grip);
    await untilTaken(session, ...grip);
    await sleep(300);
    playGesture(session, ['down']);
    if (!(await holding(session))) {
      playGesture(session, ['up']);
      return;
    }
    const over = [perch.frame.x + 200, top - 80];
    moveAndRelease(session, line(grip, over, 12), 30, false);
    await sleep(400);
    playGesture(session, ['up']);
  };
  let cushion = null;
  try {
    for (let i = 0; i < 4 && !cushion; i++) {
      const s = readSave(dirs);
      if (s && onShelf(s)) {
        cushion = s.props.cushion;
        break;
      }
      await carry();
      try {
        cushion = await waitSave(dirs, onShelf, 'the cushion on the xterm', 10000).then((s) => s.props.cushion);
      } catch (_) { /* dropped elsewhere: once more */ }
    }
  } finally {
    shot('11-cushion');
  }
  assert.ok(cushion, 'the cushion stands on the xterm');
  assert.ok(cushion.x > perch.frame.x && cushion.x < perch.frame.x + perch.frame.w);
  // The pet or the companion may stand in front of part of it.
  const seen = await waitFor(() => colourBoxIn(picture(), COLOURS.cushion, { region: [perch.frame.x, top - 60, perch.frame.x + perch.frame.w, top] }),
    { ms: 10000, every: 500, what: 'the cushion drawn on the xterm' });
  assert.ok(seen, 'drawn on the xterm');
});

// The PHOTO row closes the panel as it is pressed, so a lost press is
// retried from the menu.
test('a photo is taken: a PNG of the window\'s size in photos/', async () => {
  const folder = path.join(dataFolder(dirs), 'photos');
  const photo = () => {
    const names = fs.existsSync(folder) ? fs.readdirSync(folder).filter((n) => /^glimmora_\d+\.png$/.test(n)) : [];
    return names.length ? path.join(folder, names[0]) : null;
  };
  let file = null;
  for (let i = 0; i < 3 && !file; i++) {
    await menuItem('gear', settingsShown, 'the settings panel');
    await clickWhenTaken(session, ...rowAt('photo'));
    file = await waitFor(photo, { ms: 15000, every: 500, what: 'a photo in photos/' }).catch(() => null);
  }
  assert.ok(file, 'a photo in photos/');
  shot('12-photo');
  assert.deepEqual(pngSize(file), [W, H]);
});

test('the pet dragged into the HOME slot is parked; SIZE is set; QUIT from settings exits 0', async () => {
  let parked = null;
  for (let i = 0; i < 3 && !parked; i++) {
    const [x, y] = await pressOnPet(session, overlay, pet);
    moveAndRelease(session, line([x, y], [W / 2, 30], 14), 30, false);
    await sleep(600);
    shot('12-home-slot');
    playGesture(session, ['up']);
    parked = await waitSave(dirs, (s) => s.petHome === true, 'the pet parked', 15000).catch(() => null);
  }
  assert.ok(parked, 'the pet parked');
  await menuItem('gear', settingsShown, 'the settings panel');
  await pressUntil(rowAt('size'), () => readSave(dirs)?.sizeMul === 1.2, 'SIZE 1.2X', { ms: 8000 });
  shot('13-settings');
  const tree = gameTree(game.child.pid);
  await clickWhenTaken(session, ...rowAt('quit'));
  const { code } = await Promise.race([game.exited, sleep(20000).then(() => ({ code: 'still running' }))]);
  assert.equal(code, 0);
  await waitFor(() => allEnded(tree), { ms: 10000, what: 'every process of the game ended' });
});

test('a second launch restores the companion, the cushion where it stood, the glim, the parked pet and the settings', async () => {
  await endGame();
  const saved = readSave(dirs);
  game = launchGame(session, dirs, proxy, 'day-2');
  overlay = await overlayCovering(session);
  moveTo(session, 40, 500);
  await waitFor(() => companions(), { ms: 30000, every: 500, what: 'the companion back' });
  const top = perch.frame.y;
  await waitFor(() => colourBoxIn(picture(), COLOURS.cushion, { region: [saved.props.cushion.x - 40, top - 60, saved.props.cushion.x + 40, top] }),
    { ms: 30000, every: 500, what: 'the cushion where it stood' });
  assert.equal(pet(), null, 'the pet is parked');
  // Brought back from the menu: the pet at SIZE 1.2X, and the save written
  // from what the page restored. The second launch may autosave before the
  // recall (still parked); the recall's own save follows within 5 s.
  await menuItem('recall', () => pet(), 'the pet back');
  const again = await waitSave(dirs, (s) => s.savedAt > saved.savedAt && s.petHome === false,
    'a save of the second launch after the recall');
  assert.ok(again.glim >= saved.glim && again.glim <= saved.glim + 33, `glim ${saved.glim} -> ${again.glim}`);
  assert.deepEqual([again.active, again.owned, again.moras, again.sizeMul, again.props.cushion],
    [saved.active, saved.owned, saved.moras, 1.2, saved.props.cushion]);
  await petOn(H, 'the pet on the floor');
  // Drawn at 1.2x: standing on the floor it is about 52-58 x 37-41 px with
  // 1500-1650 body pixels, where at 1x it is 43-48 x 32-35 with 1050-1250
  // (a stretch makes it taller and narrower, a squash wider and lower).
  // What is drawn over the pet (the sleep bubble, hearts, a treat) cuts
  // pixels out of its area but not its box, so either tells: the pet seen
  // on the floor within 30 s. Companions are drawn behind it.
  const recent = [];
  const big = await waitFor(() => {
    const b = pet();
    if (!b || b.bottom !== H) return null;
    recent.push(b);
    if (recent.length > 6) recent.shift();
    return b.count >= 1400 || (b.w >= 50 && b.h >= 36) ? b : null;
  }, { ms: 30000, every: 300, what: 'the pet drawn at 1.2x' }).catch(() => null);
  if (!big) shot('14-not-bigger');
  assert.ok(big, `drawn at 1.2x (the pet ${again.active}, xp ${again.xp}); the last pets seen on the floor: ${JSON.stringify(recent)}`);
  // The README's picture: the pet carried up beside the cushion on the
  // xterm, the companion, the menu open.
  // (Only for the picture: a pet that cannot be caught stays where it is.)
  try {
    const [hx, hy] = await pressOnPet(session, overlay, pet, { tries: 3 });
    const beside = [again.props.cushion.x + 90, top - 60];
    moveAndRelease(session, line([hx, hy], beside, 12), 30, false);
    await sleep(500);
    xcmd(session, 'xdotool', ['mouseup', '1']);
    await petOn(top, 'the pet beside the cushion', 15000);
  } catch (_) { /* the picture shows it where it is */ }
  await openMenu();
  moveTo(session, itemAt('barn')[0] - 60, itemAt('barn')[1]);
  await sleep(800);
  shot('14-second-launch');
  game.child.kill('SIGTERM');
  assert.equal((await game.exited).code, 0);
});

test('a third launch over a state.json damaged by hand starts from the backup and shows the pet', async () => {
  await endGame();
  const folder = dataFolder(dirs);
  const backup = JSON.parse(fs.readFileSync(path.join(folder, 'state.json.bak'), 'utf8'));
  fs.writeFileSync(path.join(folder, 'state.json'), '{"ver": 2, "glim": 12, "owned": [');
  game = launchGame(session, dirs, proxy, 'day-3');
  overlay = await overlayCovering(session);
  moveTo(session, 40, 500);
  if (backup.petHome) {
    await waitFor(() => companions(), { ms: 30000, every: 500, what: 'the companion of the backup' });
    await menuItem('recall', () => pet(), 'the pet back');
  }
  await petOn(H, 'the pet on the floor');
  shot('15-from-backup');
  // The menu circle dragged a little, so the page saves what it loaded. The
  // button goes down once the window takes the mouse there (a press sent
  // sooner went through to the desktop on a loaded machine).
  let loaded = null;
  for (let i = 0; i < 4 && !loaded; i++) {
    await pointAt(session, dirs, FAB, 10000).catch(() => {});
    await sleep(400);
    xcmd(session, 'xdotool', ['mousedown', '1']);
    await sleep(300);
    moveAndRelease(session, line(FAB, [FAB[0] - 120, FAB[1] + 60], 10), 40);
    loaded = await waitSave(dirs, (s) => s.savedAt > backup.savedAt && s.fab[0] !== null, 'a save after loading the backup', 15000)
      .catch(() => null);
  }
  assert.ok(loaded, 'the page saved what it loaded');
  assert.deepEqual([loaded.owned, loaded.moras], [backup.owned, backup.moras]);
  assert.ok(loaded.glim >= backup.glim && loaded.glim <= backup.glim + 33, `glim ${backup.glim} -> ${loaded.glim}`);
  assert.doesNotMatch(crashLog(dirs), /\] (FRAME|LOAD FAILED)/);
  game.child.kill('SIGTERM');
  assert.equal((await game.exited).code, 0);
  // Every request the game tried went to the proxy, which refused it.
  console.log('requests refused by the proxy: ' + JSON.stringify(proxy.requests));
  assert.ok(proxy.requests.every((r) => r.startsWith('CONNECT ')), JSON.stringify(proxy.requests));
});
