'use strict';
// Weather setting and cosmetics. Placeholder until the weather request is
// in: no weather is known, so it is neither rainy nor snowy.

let weatherOn = true;
// True until the start-up probe timer has fired.
let weatherBootProbeWaiting = true;

// Placeholder until the weather request is in.
function pollWeather() {}

function wxRainy() {
  return false;
}

function wxSnowy() {
  return false;
}

// Placeholder until the weather request is in: only the setting changes.
function setWeatherEnabled(enabled) {
  weatherOn = enabled === true;
}
