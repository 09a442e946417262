// A user's own window beside the game, for the checks of the keyboard: an
// xev window that reports the keys it gets, or a terminal that keeps what
// is typed into it; which window is active and which has the X focus, and
// what was typed into the user's window.
import fs from 'node:fs';
import path from 'node:path';
import { startClient, startWatchedClient, findOtherWindow, waitFor, xcmd, xprop } from './xsession.mjs';

// Starts the user's window (titled `name`) and makes it the active one;
// returns { id, typed } where typed() is every character it got so far.
export async function startUserWindow(session, { name = 'keys', geometry = '500x300+100+600' } = {}) {
  const xev = startWatchedClient(session, ['xev', '-name', name, '-geometry', geometry, '-event', 'keyboard']);
  const id = Number(await waitFor(() => findOtherWindow(session, name), { what: 'the user\'s window' }));
  xcmd(session, 'xdotool', ['windowactivate', '--sync', `${id}`]);
  const typed = () => [...xev.output().matchAll(/^KeyPress event[^]*?XLookupString gives \d+ bytes: \(\w+\) "(.)"/gm)]
    .map((m) => m[1]).join('');
  return { id, typed };
}

// Starts an xterm (titled `name`) whose shell only copies what is typed
// into a file, each key as it comes, and makes it the active window;
// returns { id, typed } as startUserWindow does.
export async function startUserTerminal(session, { name = 'terminal', geometry = '80x20+100+600' } = {}) {
  const file = path.join(session.scratch, `${name}-typed.txt`);
  fs.writeFileSync(file, '');
  startClient(session, ['xterm', '-title', name, '-geometry', geometry, '-e', 'sh', '-c',
    `stty -icanon -echo && exec cat > '${file}'`]);
  const id = Number(await waitFor(() => findOtherWindow(session, name), { what: 'the user\'s terminal' }));
  xcmd(session, 'xdotool', ['windowactivate', '--sync', `${id}`]);
  return { id, typed: () => fs.readFileSync(file, 'utf8') };
}

// The window the window manager says is active, 0 when none.
export function activeWindow(session) {
  const m = /window id # (0x[0-9a-f]+)/.exec(xprop(session, ['-root', '_NET_ACTIVE_WINDOW']));
  return m ? Number.parseInt(m[1], 16) : 0;
}

// The window that has the X focus (the keyboard) now.
export const focusWindow = (session) => Number(xcmd(session, 'xdotool', ['getwindowfocus']).trim());
