'use strict';
// Weather setting and cosmetics: the poll (asked only once the saved choice
// is known, since the host looks up the machine's location), the answers it
// keeps, and whether it rains or snows for the pet's umbrella and glint.

let weatherOn = true;
// The last accepted weather code (-1: none) and the wall clock it came at.
let wxCode = -1;
let wxAt = 0;
// Number of the newest weather request; older answers are dropped.
let weatherRequest = 0;
// True until the start-up probe timer has fired.
let weatherBootProbeWaiting = true;

const WX_STALE_MS = 2700000;
const WX_POLL_MS = 1800000;
const WX_BOOT_PROBE_MS = 4000;

const isWeatherCode = (v) => Number.isInteger(v) && v >= 0 && v <= 99;

function wxFresh() {
  return weatherOn && wxCode >= 0 && Date.now() - wxAt < WX_STALE_MS;
}

function wxRainy() {
  return wxFresh() && ((wxCode >= 51 && wxCode <= 67) || (wxCode >= 80 && wxCode <= 82) || wxCode >= 95);
}

function wxSnowy() {
  return wxFresh() && ((wxCode >= 71 && wxCode <= 77) || wxCode === 85 || wxCode === 86);
}

function pollWeather() {
  if (!saveReady || !weatherOn) return;
  const request = ++weatherRequest;
  invokeAsync('get_weather').then((code) => {
    if (request !== weatherRequest || !weatherOn || !isWeatherCode(code)) return;
    wxCode = code;
    wxAt = Date.now();
    wakeFrames();
  }, () => {});
}

// Turning it off forgets the code and drops every answer in flight.
function setWeatherEnabled(enabled) {
  weatherOn = enabled === true;
  if (weatherOn) {
    pollWeather();
  } else {
    weatherRequest++;
    wxCode = -1;
    wxAt = 0;
  }
}

// The start-up probe (4 s after start; a later load polls itself) and the
// poll every 30 minutes.
function startWeatherTimers() {
  setInterval(pollWeather, WX_POLL_MS);
  setTimeout(() => {
    weatherBootProbeWaiting = false;
    pollWeather();
  }, WX_BOOT_PROBE_MS);
}
