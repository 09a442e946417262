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
setInterval(moodTick, MOOD_MS);
installFrameWakes();
requestFrame();
setInterval(frameWatchdog, WATCHDOG_MS);
