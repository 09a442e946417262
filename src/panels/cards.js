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

// Placeholder until the status card is in: opens the card of "pet" or a
// companion record.
function openCard(target) {}

// Placeholder until the status card is in: closes the card.
function closeCard() {
  cardTarget = null;
}

// Placeholder until the card is in: the gold marker under the card's subject.
function drawCardMarker(now) {}

// Placeholder until the panels are in: the panels' drawing (ranch, nursery,
// status card, bestiary card and album), last in the frame.
function drawPanels(now) {}
