// The real pet on the real window, for the end-to-end checks and the
// benches: finding the pet's body in the window's own picture, a Summon
// chosen from the tray menu with the pointer at a given place, and a save
// placed in the private data folder before a launch.
import fs from 'node:fs';
import path from 'node:path';
import { waitFor, xcmd, sleep, visibleByClass, openTrayMenu } from './xsession.mjs';
import { gamePicture } from './x_direct.mjs';

// What the game shows over the area of its overlay window `id` (its island
// windows with the overlay over them), as packed RGB in the overlay's
// coordinates. Transparent pixels read black, and so does the pet's shadow,
// which is black at low opacity; what is left is what the page drew in
// colour.
export function windowPicture(session, id) {
  return gamePicture(session, id);
}

// The body of the starting species is green: pixels whose green clearly
// leads red and is not below blue. Pop-ups, puffs and dust are white,
// yellow or beige.
export const bodyPixel = (rgb, p) => rgb[p + 1] > rgb[p] + 20 && rgb[p + 1] >= rgb[p + 2];

// Box { x, y, w, h, bottom, cx, count } (window coordinates) of the largest
// connected patch of body pixels, or null when there is none. Its bottom row
// is where the feet stand: `bottom` is one past it, the platform's y.
// `isBody(rgb, p)` picks the pixels (the starting species' green unless given).
export function petBox(picture, isBody = bodyPixel) {
  const { w, h, rgb } = picture;
  const seen = new Uint8Array(w * h);
  let best = null;
  for (let start = 0; start < w * h; start++) {
    if (seen[start] || !isBody(rgb, start * 3)) continue;
    const box = { x0: w, y0: h, x1: -1, y1: -1, count: 0 };
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const i = stack.pop();
      const x = i % w;
      const y = (i - x) / w;
      box.count++;
      box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
      box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const nx = x + dx;
          const ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const j = ny * w + nx;
          if (!seen[j] && isBody(rgb, j * 3)) {
            seen[j] = 1;
            stack.push(j);
          }
        }
      }
    }
    if (!best || box.count > best.count) best = box;
  }
  if (!best) return null;
  const bw = best.x1 - best.x0 + 1;
  const bh = best.y1 - best.y0 + 1;
  return { x: best.x0, y: best.y0, w: bw, h: bh, bottom: best.y1 + 1, cx: best.x0 + bw / 2, count: best.count };
}

// A pet-sized body: the starting pet at its starting scale is about 44 x 33.
export const petSized = (b) => !!b && b.w > 30 && b.w < 80 && b.h > 20 && b.h < 60;

// Chooses Summon in the tray menu with the pointer left at (x, y) (screen
// coordinates): the icon is clicked (through the click-through overlay),
// the pointer moves away while the menu stays open, and the keyboard picks
// the menu's first item.
export async function summonAt(session, x, y) {
  const menu = await openTrayMenu(session);
  xcmd(session, 'xdotool', ['mousemove', `${x}`, `${y}`]);
  // The tracker reports the pointer within a few frames; the menu takes the
  // keys while it holds its grab.
  await sleep(500);
  xcmd(session, 'xdotool', ['key', 'Down', 'Return']);
  await waitFor(() => !visibleByClass(session, '^glimmora').includes(menu), { ms: 30000, what: 'the tray menu closed' });
}

const pad2 = (n) => String(n).padStart(2, '0');
const localDay = (d) => `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;

// The ISO week of the local day, "YYYY-Www".
function localWeek(d) {
  const day = Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  const thursday = new Date(day + (4 - (new Date(day).getUTCDay() || 7)) * 86400000);
  const year = thursday.getUTCFullYear();
  return `${year}-W${pad2(Math.ceil(((thursday - Date.UTC(year, 0, 1)) / 86400000 + 1) / 7))}`;
}

// Writes "state.json" into the run's data folder before the launch: a
// returning player's save (daily gift, weekly bonus and daily selfie already
// had today, so nothing one-off runs at start) with `fields` on top.
export function placeSave(dirs, fields = {}) {
  const folder = path.join(dirs.XDG_DATA_HOME, 'com.glimmora.desktop');
  fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
  const now = new Date();
  const save = {
    ver: 2, glim: 500, owned: ['sprout'], active: 'sprout', accOwned: ['cap'], seen: true,
    lastDaily: localDay(now), lastWeekly: localWeek(now), lastSelfie: localDay(now), ...fields,
  };
  fs.writeFileSync(path.join(folder, 'state.json'), JSON.stringify(save));
  return save;
}
