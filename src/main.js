'use strict';
// Start-up, in order. Every other script only declares names; this one,
// loaded last, starts the page.

fit();
window.addEventListener('resize', fit);
loadMonitorPlatforms();
startWeatherTimers();
loadProfile();
checkForUpdate();
setInterval(autosaveTick, AUTOSAVE_MS);
setInterval(dripTick, DRIP_TICK_MS);
listenNativeEvents();
installInput();
startIslands();
sendClickable();
setInterval(clickableTick, CLICKABLE_MS);
setInterval(keyboardTick, CLICKABLE_MS);
// The keyboard goes back (or is taken) as soon as a key or a press changed
// what reads keys, after the page's own handlers (it is sent only on a
// change): a name's Enter, Escape or a panel's close hands it back at once,
// not at the next check, which a busy page runs late.
for (const type of ['keydown', 'pointerdown', 'pointerup', 'click']) window.addEventListener(type, keyboardTick);
setInterval(moodTick, MOOD_MS);
installFrameWakes();
startFrameLoop(frame, framePacing, () => islandsOn);
