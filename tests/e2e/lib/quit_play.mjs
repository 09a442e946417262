// The real game asked to quit: started on a save that puts the menu circle at
// a known spot, the circle dragged to another just before the quit (a change
// only the quit's own save can keep), and what the quit left behind.
import { placeSave } from './pet_scene.mjs';
import { launchGame, overlayCovering, untilTaken, holding, moveTo, moveAndRelease, line, readSave, crashLog } from './desk_day.mjs';
import { playGesture } from './x_direct.mjs';
import { sleep } from './xsession.mjs';

export const FAB_AT = [1500, 300];

// Starts the game behind the proxy; resolves once the page has applied the
// save: the window takes the mouse at the menu circle's saved spot (before
// the save is loaded the circle stands at the top right).
export async function startOnSave(session, dirs, proxy, name) {
  placeSave(dirs, { fab: FAB_AT });
  const game = launchGame(session, dirs, proxy, name);
  await overlayCovering(session);
  moveTo(session, ...FAB_AT);
  if (!(await untilTaken(session, ...FAB_AT, 30000))) throw new Error('the page did not show the saved menu circle');
  return game;
}

// Drags the menu circle from `from` to `to`; resolves once the page holds it
// there (the window takes the mouse at the new spot after the release).
export async function dragFab(session, from, to) {
  moveTo(session, ...from);
  if (!(await untilTaken(session, ...from))) throw new Error('the menu circle does not take the mouse');
  playGesture(session, ['down']);
  if (!(await holding(session))) throw new Error('the press on the menu circle was not taken');
  await sleep(100);
  moveAndRelease(session, line(from, to, 10), 30);
  if (!(await untilTaken(session, ...to))) throw new Error('the menu circle did not stay where it was dropped');
}

// The crash log's messages, without their time stamps.
export const crashMessages = (dirs) => crashLog(dirs).split('\n').filter(Boolean).map((l) => l.replace(/^\[\d+\] /, ''));

export { readSave };
