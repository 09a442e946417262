'use strict';
// Companions: the list, the held companion and their hit boxes.

const MAX_MORAS = 3;
const moras = [];
let moraHeld = null;

// Draw scale of a companion: start size until size, level and growth are in.
function moraScale(p) {
  return 1.3 * 0.92;
}

function moraRect(p) {
  const scale = moraScale(p);
  const bw = 36 * scale;
  const bh = 26 * scale;
  return [p.x - bw / 2 - 12, p.y - bh - 16, bw + 24, bh + 30];
}

// Ends a companion hold: it resumes falling. True when one was held.
function cancelMoraDrag() {
  if (!moraHeld) return false;
  moraHeld.fly = true;
  moraHeld.vx = 0;
  moraHeld.vy = 0;
  moraHeld = null;
  return true;
}

// Placeholder until the companions are in: none can be summoned yet.
function spawnMora(i) {
  return false;
}
