// The soak: the real game under a virtual display for a number of minutes
// of scripted pointer play (random presses, drags and throws on and around
// the pet, clicks on the menu items, the toy box, the ranch and the
// settings rows, the wheel, xterms opened, moved and closed under the pet),
// then QUIT from the settings panel. It answers what a run must be judged
// on: crash lines ("FRAME", "LOAD FAILED"), the heartbeat repairs the page
// logged with their counts, whether the save is valid and loads again, the
// memory (PSS of the whole process tree) after the first minute and at the
// end, and the processes left after quit. bench/soak.mjs prints the figures;
// the short e2e run fails on a crash line, a lost save or a process left.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { startX, stopX, privateDirs, sleep, xcmd, startClient, findOtherWindow, waitFor, windowShot } from './xsession.mjs';
import { placeSave, windowPicture, petBox, petSized } from './pet_scene.mjs';
import { nearColour } from './play_scene.mjs';
import {
  startRefusingProxy, launchGame, readSave, crashLog, dataFolder, overlayCovering, moveTo, clickAt as clickAtPoint, line,
  gameTree, allEnded, pssKiB, pssByName, clickWhenTaken,
} from './desk_day.mjs';

const W = 1920;
const H = 1080;
const FAB = [W - 28, 28];
const itemAt = (k) => [W - 28, 28 + 26 + 40 * k + 17];
// Settings rows that are safe to press at random: all but SHARE, BOOT,
// RESET and QUIT (the last one ends the run, the others touch the desktop or
// wipe the save).
const SAFE_ROWS = [0, 1, 2, 3, 4, 5, 6, 7, 9];
const rowAt = (i) => [W / 2, (H - 474) / 2 + 30 + 26 * i + 10];
const QUIT_ROW = 12;
// Tags of the heartbeat's repairs in crash.log.
const REPAIRS = /\] (NAN-GUARD|OFFSCREEN|ACT-WEDGED|SIG-WEDGED|GRAB-STUCK|NAN-MORA|MORA-OFFSCREEN|NAN-BALL)\b/;

const savePath = (dirs) => path.join(dataFolder(dirs), 'state.json');

// Whether the page's load pipeline (the real scripts, in a vm) takes the
// saved text: the load succeeds (saving is allowed again) and the collection
// comes back as saved.
async function loadsOnPage(text) {
  const { loadPage } = createRequire(import.meta.url)('../../page/lib/loader.js');
  const page = loadPage({ until: 'main.js', wallNow: Date.now(), answers: { load_state: text } });
  page.run('loadProfile()');
  await page.flush();
  const saved = JSON.parse(text);
  return page.get('saveReady') === true && JSON.stringify(page.get('owned')) === JSON.stringify(saved.owned);
}

// Random points can fall off the screen: they are kept on it.
const onScreen = ([x, y]) => [Math.max(0, Math.min(W - 1, x)), Math.max(0, Math.min(H - 1, y))];
const clickAt = (session, x, y, opts) => clickAtPoint(session, ...onScreen([x, y]), opts);

const pick = (list) => list[Math.floor(Math.random() * list.length)];
const rand = (lo, hi) => lo + Math.random() * (hi - lo);
// An xdotool call; one that fails (a window closed meanwhile) is left out.
function xdo(session, args) {
  try {
    xcmd(session, 'xdotool', args.map((a) => (typeof a === 'number' ? String(Math.round(a)) : a)), { stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (_) { /* skipped */ }
}

// A held drag along points, `stepMs` apart, released at the end.
function drag(session, path, stepMs) {
  const points = path.map(onScreen);
  const [x0, y0] = points[0];
  const args = ['mousemove', x0, y0, 'sleep', '0.2', 'mousedown', '1', 'sleep', '0.15'];
  for (const [x, y] of points.slice(1)) args.push('mousemove', x, y, 'sleep', (stepMs / 1000).toFixed(3));
  args.push('mouseup', '1');
  xdo(session, args);
}

// One random act of play. `state` keeps the xterms and the pet's last box.
async function playOnce(session, overlay, state) {
  const b = state.pet;
  const petAt = b ? [b.cx, b.y + b.h / 2] : [rand(100, W - 100), H - 20];
  const act = pick(['press', 'press', 'drag', 'throw', 'throw', 'menu', 'menu', 'toys', 'ranch', 'settings', 'wheel', 'xterm', 'xterm', 'look']);
  switch (act) {
    case 'press':
      await clickAt(session, petAt[0] + rand(-30, 30), petAt[1] + rand(-20, 20), { rest: 150 });
      break;
    case 'drag':
      drag(session, [petAt, ...line(petAt, [rand(100, W - 100), rand(200, H - 50)], 20)], 40);
      break;
    case 'throw': {
      const up = [petAt[0] + rand(-200, 200), rand(150, 600)];
      const fling = [up[0] + rand(-300, 300), up[1] + rand(-200, 100)];
      drag(session, [petAt, ...line(petAt, up, 10), ...line(up, fling, 4)], 15);
      break;
    }
    case 'menu':
      await clickAt(session, ...FAB, { rest: 300 });
      await sleep(700);
      await clickAt(session, ...itemAt(Math.floor(rand(0, 5))), { rest: 300 });
      if (Math.random() < 0.5) await clickAt(session, rand(100, W - 100), rand(H - 300, H - 5), { rest: 300 });
      break;
    case 'toys':
      await clickAt(session, ...FAB, { rest: 300 });
      await sleep(700);
      await clickAt(session, ...itemAt(2), { rest: 300 });
      await sleep(700);
      await clickAt(session, W - 28 - 17 - 328 + Math.floor(rand(0, 9)) * 36 + 18, itemAt(2)[1], { rest: 300 });
      break;
    case 'ranch':
      await clickAt(session, ...FAB, { rest: 300 });
      await sleep(700);
      await clickAt(session, ...itemAt(3), { rest: 300 });
      await sleep(1500);
      // Presses about where the ranch opens (over the pet), then one that
      // closes whatever is open by pressing away from it.
      for (let i = 0; i < 3; i++) await clickAt(session, petAt[0] + rand(-235, 235), petAt[1] - rand(60, 440), { rest: 200 });
      break;
    case 'settings':
      await clickAt(session, ...FAB, { rest: 300 });
      await sleep(700);
      await clickAt(session, ...itemAt(4), { rest: 300 });
      await sleep(1000);
      await clickAt(session, ...rowAt(pick(SAFE_ROWS)), { rest: 300 });
      await sleep(500);
      await clickAt(session, 60, 60, { rest: 200 });
      break;
    case 'wheel':
      moveTo(session, ...onScreen(petAt));
      await sleep(200);
      xdo(session, ['click', '--repeat', '3', Math.random() < 0.5 ? '4' : '5']);
      break;
    case 'xterm':
      if (state.xterms.length < 2 && Math.random() < 0.6) {
        const title = `soak-${state.next++}`;
        const x = Math.max(0, Math.min(W - 620, petAt[0] - rand(100, 500)));
        const child = startClient(session, ['xterm', '-T', title, '-geometry', `100x6+${Math.round(x)}+${Math.round(rand(500, 900))}`]);
        state.xterms.push({ title, child });
      } else if (state.xterms.length) {
        const t = pick(state.xterms);
        const id = findOtherWindow(session, t.title);
        if (id && Math.random() < 0.6) {
          for (let i = 0; i < 4; i++) {
            xdo(session, ['windowmove', id, rand(0, W - 620), rand(400, 950)]);
            await sleep(300);
          }
        } else {
          t.child.kill('SIGTERM');
          state.xterms = state.xterms.filter((o) => o !== t);
        }
      }
      break;
    default:
      moveTo(session, rand(0, W), rand(0, H));
  }
  await sleep(rand(300, 1200));
}

// Whether a point of the window's picture is drawn (not transparent).
function drawnAt(p, [x, y]) {
  const i = (y * p.w + x) * 3;
  return p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2] > 150;
}

// Whether the QUIT row is drawn: its red, left of the label. Anything else
// open in the middle of the display (the ranch, a card) is drawn there too,
// so being drawn is not enough.
function quitRowShown(p) {
  const [x, y] = rowAt(QUIT_ROW);
  const i = (y * p.w + x - 70) * 3;
  const [r, g, b] = [p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]];
  return r > 180 && g < 130 && b < 150;
}

// The ranch, the nursery and the status card share a 3-px frame colour and
// are drawn above the settings panel: one left open over the display's
// middle hides the QUIT row. Where the close button of the topmost open one
// is, or null when none is open. A panel is found by its frame's top edge
// (its rounded corners cut the frame into sides), whose length tells the
// ranch and the nursery (476 wide, the straight edge 467, the button 212
// right of the middle) from the card (270 wide, 116 right of the middle).
const PANEL_FRAME = nearColour([0x5c, 0x46, 0x32], 4);
function panelCloseAt(p) {
  const frameAt = (x, y) => PANEL_FRAME(p.rgb, (y * p.w + x) * 3);
  for (let y = 1; y < p.h; y++) {
    for (let x = 0; x < p.w; x++) {
      if (!frameAt(x, y)) continue;
      const x0 = x;
      while (x < p.w && frameAt(x, y)) x++;
      const run = x - x0;
      const cx = Math.round((x0 + x - 1) / 2);
      if (run < 250 || frameAt(cx, y - 1)) continue;
      if (run >= 455 && run <= 476) return [cx + 212, y + 26];
      if (run <= 270) return [cx + 116, y + 18];
    }
  }
  return null;
}

// QUIT from the settings panel: an open panel is closed first (its close
// button), then whatever else is open is folded (a press away from
// everything folds the menu and ends an aimed treat), the menu is opened,
// then the gear item, until the panel shows its QUIT row; the row is pressed
// again while it stays shown and the game runs (a press the window took too
// late; three at most). The presses made; 0 when the panel never showed.
// The buttons are pressed once the window takes the mouse there: on a
// starved machine it can follow the page's click regions by a second or
// more, and a press before that goes to the desktop.
async function quitFromSettings(session, overlay, game) {
  const snackItem = [itemAt(1)[0] - 15, itemAt(1)[1]];
  const press = (at) => clickWhenTaken(session, ...onScreen(at), { rest: 300 });
  let presses = 0;
  for (let i = 0; i < 12 && game.child.exitCode === null; i++) {
    const p = windowPicture(session, overlay);
    if (quitRowShown(p)) {
      await press(rowAt(QUIT_ROW));
      presses++;
      if (presses === 3 || await Promise.race([game.exited.then(() => true), sleep(8000).then(() => false)])) break;
      continue;
    }
    if (presses) break;
    const close = panelCloseAt(p);
    if (close) {
      await press(close);
    } else if (drawnAt(p, snackItem)) {
      await press(itemAt(4));
    } else {
      await clickAt(session, 60, 60, { rest: 200 });
      await sleep(600);
      await press(FAB);
    }
    await sleep(1500);
  }
  return presses;
}

// PSS of the tree: the median of five reads two seconds apart (the web
// process swings by a tenth between its collections), in all and by
// process, with the anonymous part by process from the same read.
async function pssMedian(pids) {
  const reads = [];
  for (let i = 0; i < 5; i++) {
    if (i) await sleep(2000);
    reads.push({ total: pssKiB(pids), byName: pssByName(pids), anonByName: pssByName(pids, 'Pss_Anon') });
  }
  reads.sort((a, b) => a.total - b.total);
  return reads[2];
}

// The host's part of memory it shares (the X server's image segments among it).
function hostShmemKiB(pid) {
  try {
    return Number(/Pss_Shmem:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
  } catch (_) {
    return 0;
  }
}

export async function runSoak({ minutes = 30, log = () => {} } = {}) {
  const session = await startX({ width: W, height: H });
  const proxy = await startRefusingProxy();
  const result = { minutes, pssByMinute: {}, anonByMinute: {} };
  try {
    const dirs = privateDirs(session, 'soak');
    placeSave(dirs, { glim: 5000, owned: ['sprout', 'berry', 'tide', 'ember'], moras: ['berry', 'tide'], petHome: false, x: 900 });
    const game = launchGame(session, dirs, proxy, 'soak');
    const overlay = await overlayCovering(session);
    const state = { xterms: [], next: 1, pet: null };
    const t0 = Date.now();
    const end = t0 + minutes * 60000;
    let acts = 0;
    let pids = gameTree(game.child.pid);
    while (Date.now() < end && game.child.exitCode === null) {
      if (acts % 5 === 0) {
        const b = petBox(windowPicture(session, overlay));
        state.pet = petSized(b) ? b : null;
      }
      await playOnce(session, overlay, state);
      acts++;
      // PSS after the first minute and then every five, by process: whether
      // growth levels off (caches warming up) or keeps on, and where.
      const minute = Math.floor((Date.now() - t0) / 60000);
      if (minute >= 1 && (minute === 1 || minute % 5 === 0) && !result.pssByMinute[minute]) {
        pids = gameTree(game.child.pid);
        const pss = await pssMedian(pids);
        result.pssByMinute[minute] = pss.byName;
        result.anonByMinute[minute] = pss.anonByName;
        if (minute === 1) result.pssFirst = pss.total;
        log(`${minute} min: PSS ${pss.total} KiB over ${pids.length} processes ${JSON.stringify(pss.byName)}, anonymous ${JSON.stringify(pss.anonByName)}, the host's shared with the X server ${hostShmemKiB(game.child.pid)} KiB`);
      }
      if (acts % 50 === 0) log(`${Math.round((Date.now() - t0) / 1000)} s: ${acts} acts`);
    }
    result.acts = acts;
    result.aliveAtEnd = game.child.exitCode === null;
    for (const t of state.xterms) t.child.kill('SIGTERM');
    pids = gameTree(game.child.pid);
    const pss = await pssMedian(pids);
    result.pssEnd = pss.total;
    result.pssByName = pss.byName;
    result.anonByName = pss.anonByName;
    result.pssFirst = result.pssFirst || result.pssEnd;
    const quitAt = Date.now();
    result.quitPresses = result.aliveAtEnd ? await quitFromSettings(session, overlay, game) : 0;
    // What the window showed when its QUIT row never did, for a person to look at.
    if (result.aliveAtEnd && !result.quitPresses && game.child.exitCode === null) {
      result.quitShot = windowShot(session, overlay, path.join(os.tmpdir(), 'glimmora-soak-no-quit.png'));
    }
    let exit = await Promise.race([game.exited, sleep(30000).then(() => null)]);
    result.exit = exit ? exit.code : 'still running';
    if (!exit) {
      // QUIT was not reached: SIGTERM, so the processes left can still be told.
      game.child.kill('SIGTERM');
      exit = await Promise.race([game.exited, sleep(15000).then(() => null)]);
      result.exit += exit ? `, then ${exit.code} after SIGTERM` : ', also after SIGTERM';
    }
    result.quitMs = Date.now() - quitAt;
    await waitFor(() => allEnded(pids), { ms: 10000, what: 'the processes ended' }).catch(() => {});
    result.left = pids.filter((p) => !allEnded([p]));
    if (game.child.exitCode === null) game.child.kill('SIGKILL');
    const crashText = crashLog(dirs);
    result.crashLines = crashText.split('\n').filter((l) => /\] (FRAME|LOAD FAILED)/.test(l));
    result.repairs = {};
    for (const l of crashText.split('\n')) {
      const m = REPAIRS.exec(l);
      if (m) result.repairs[m[1]] = (result.repairs[m[1]] || 0) + 1;
    }
    // The save after quit, and whether the page's own load takes it whole.
    const text = fs.existsSync(savePath(dirs)) ? fs.readFileSync(savePath(dirs), 'utf8') : '';
    result.saveValid = !!readSave(dirs);
    result.loads = result.saveValid && await loadsOnPage(text);
    result.requests = proxy.requests.length;
    result.requestsRefused = proxy.requests.every((r) => r.startsWith('CONNECT '));
    fs.rmSync(path.join(dirs.root), { recursive: true, force: true });
  } finally {
    await stopX(session);
    await proxy.close();
  }
  result.pssGrowth = result.pssFirst ? (result.pssEnd - result.pssFirst) / result.pssFirst : 0;
  return result;
}
