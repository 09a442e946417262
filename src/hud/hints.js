'use strict';
// Discovery hints, one gesture at a time, each shown once per profile: when
// its gesture is first seen, or unprompted a while after the last hint; and
// the first-run lines of a new profile's first minute.

// Discovery hints in the order they are offered, with their triggers.
const HINTS = [
  { id: 'swish', text: 'SWISH THE CURSOR NEARBY - IT HUNTS MOVEMENT', when: () => curV > 400 },
  { id: 'poke', text: 'A SLOW POKE BOOPS THE SNOOT', when: () => boopT > 0.3 },
  { id: 'swipe', text: 'SWIPE BACK AND FORTH OVER IT - SCRITCHES', when: () => rubCount > 0 },
  { id: 'circle', text: 'DRAW A CIRCLE AROUND IT - IT SPINS', when: () => false },
  { id: 'fling', text: 'GRAB + FLING - IT BOUNCES OFF WINDOWS', when: () => false },
  { id: 'mora', text: 'MORAS TAKE PETS AND SCRITCHES TOO', when: () => moras.length >= 1 },
  { id: 'mora2', text: 'MORAS PLAY TOGETHER - WATCH THEM', when: () => moras.length >= 2 },
  { id: 'ball', text: "BALL BUTTON UP TOP - THEY'LL PUSH IT AROUND", when: () => !!ball },
];
const HINT_SHOW_MS = 6000;
const HINT_FADE_MS = 600;
const HINT_DRIP_MS = 150000;
const FIRST_RUN_MS = 60000;

// Hint id to 1 for every hint already shown (persisted as "hints").
let hintsSeen = {};
// Page-clock end of the hint on screen, its text, and the time after which
// the next unseen hint comes without its gesture.
let hintUntil = 0;
let hintText = '';
let hintDrip = 60000;
// The first-run phase is over (persisted).
/** @type {boolean} */
let seen = false;
// Wall clock at page start.
const bootT = Date.now();

function sanitizeHints(value) {
  const out = {};
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return out;
  for (const { id } of HINTS) {
    if (hasOwn(value, id) && (value[id] === 1 || value[id] === true)) out[id] = 1;
  }
  return out;
}

// Hints wait while the pet is away, busy or held and while anything modal,
// an aim or a photo is under way.
function hintGateOpen(now) {
  return now > hintUntil && !petHome && !petBusy(now) && !held && !moraHeld && !settingsOpen && !ranchOpen &&
    !albumOpen && !treatAim && !photoHide;
}

function hintStep(now, dt) {
  if (!hintGateOpen(now)) return;
  const drip = now > hintDrip;
  for (const h of HINTS) {
    if (hasOwn(hintsSeen, h.id) || !(drip || h.when())) continue;
    hintsSeen[h.id] = 1;
    hintText = h.text;
    hintUntil = now + HINT_SHOW_MS;
    hintDrip = now + HINT_DRIP_MS;
    markDirty();
    return;
  }
}

const hintShowing = (now) => now < hintUntil && hintText !== '';

// Left edge of a text centred on the pet, kept on the window.
const petCentredX = (t) => clampTo(Math.round(petX - textW(t, 1) / 2), 4, winW - textW(t, 1) - 4);

// Top of the line above the pet, bobbing gently.
const lineAbovePetY = (now) => Math.max(8, petY - SH * petSY - 46 + 2 * Math.sin(2.4 * now / 1000));

// The first-run lines; they give way to a hint, which shows at the same spot.
function drawFirstRun(now) {
  if (seen || !(Date.now() - bootT < FIRST_RUN_MS) || hintShowing(now)) return;
  const y = lineAbovePetY(now);
  for (const [t, dy] of [['GLIM DRIPS IN', 0], ['RIGHT CLICK = STATUS', 12]]) {
    drawText(ctx, t, petCentredX(t), y + dy, 1, '#fff6e8', '#5c4632');
  }
}

function drawHint(now) {
  if (!hintShowing(now)) return;
  ctx.globalAlpha = Math.min(1, (hintUntil - now) / HINT_FADE_MS);
  drawText(ctx, hintText, petCentredX(hintText), lineAbovePetY(now), 1, '#ffd75e', '#5c4632');
  ctx.globalAlpha = 1;
}
