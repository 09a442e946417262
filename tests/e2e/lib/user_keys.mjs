// A user's own window beside the game, for the checks of the keyboard: an
// xev window that reports the keys it gets, which window is active and
// which has the X focus, and what was typed into the user's window.
import { startWatchedClient, findOtherWindow, waitFor, xcmd, xprop } from './xsession.mjs';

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

// The window the window manager says is active, 0 when none.
export function activeWindow(session) {
  const m = /window id # (0x[0-9a-f]+)/.exec(xprop(session, ['-root', '_NET_ACTIVE_WINDOW']));
  return m ? Number.parseInt(m[1], 16) : 0;
}

// The window that has the X focus (the keyboard) now.
export const focusWindow = (session) => Number(xcmd(session, 'xdotool', ['getwindowfocus']).trim());
