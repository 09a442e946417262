'use strict';
// Nursery, status card and bestiary card state that the spine reads.

let nurseryOpen = false;
let cardTarget = null;
let infoPick = null;
// Dragged panel positions, kept only for the resolution they were made at.
let panelPos = {};

// Opens, closes or toggles the nursery. Its placement comes with the panels.
function toggleNursery(force) {
  nurseryOpen = force === undefined ? !nurseryOpen : !!force;
  document.getElementById('nursery').classList.toggle('open', nurseryOpen);
}
