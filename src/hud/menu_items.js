'use strict';
// What the five menu items do when pressed and when each one is lit. Every
// item but the toy box folds the menu.

const FAB_ACTIONS = {
  recall() {
    fabOpen = false;
    recall();
  },
  snack() {
    fabOpen = false;
    treatAim = true;
  },
  toys() {
    toyboxOpen = !toyboxOpen;
  },
  barn() {
    fabOpen = false;
    toggleRanch();
  },
  gear() {
    fabOpen = false;
    toggleSettings();
  },
};

function fabItemLit(id) {
  switch (id) {
    case 'recall': return petHome;
    case 'snack': return treatAim;
    case 'toys': return toyboxOpen || TOY_SLOTS.some(toyOut);
    case 'barn': return ranchOpen;
    case 'gear': return settingsOpen;
    default: return false;
  }
}
