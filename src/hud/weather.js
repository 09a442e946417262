'use strict';
// Weather cosmetics. Placeholder until the weather request is in: no
// weather is known, so it is neither rainy nor snowy.

function wxRainy() {
  return false;
}

function wxSnowy() {
  return false;
}
