'use strict';
// Nursery, status card and bestiary card state that the spine reads.

let nurseryOpen = false;
let cardTarget = null;
let infoPick = null;
