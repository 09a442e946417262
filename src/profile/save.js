'use strict';
// Save state flags and the save call. Placeholder until the profile load is
// in: no load has succeeded, so every save is refused.

let dirty = false;
let saveReady = false;

function persist() {
  dirty = true;
  return Promise.reject('save blocked until state load succeeds');
}
