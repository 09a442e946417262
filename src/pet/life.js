'use strict';
// The life layer of the main pet: reactions to the pointer, the hunt, the
// greetings, idle fidgets and the rest of its small acts.

// Placeholder until the life layer is in: the energy tide, attention, the
// hunt, begging, tuck-in, boops, scritches, the circle trick, the legendary
// flourish and the hold-cuddle.
function lifeStep(now, dt) {}

// Placeholder until the life layer is in: the first-launch hello and the
// bond greeting.
function greetStep(now, dt) {}

// Placeholder until the life layer is in: idle fidgets, the turn flourish,
// yawns, nodding off, easing of the drag stretch and chili flames.
function fidgetStep(now, dt) {}
