'use strict';
// The game's passes of a frame body, in order: the update passes, then the
// drawing from back to front, each drawing pass a layer of the recording of
// its own (draw_record.js), so one that draws as it did is not shown again
// when another changes. The effect layers and then the companions are
// advanced by the last update passes.

// One thing made ahead of need (render/ahead.js), the pet (springs,
// support, window riding, life layer, behaviour), the daily egg, hints, accessory routines, bowl steam, trait particles and
// quirks, idle fidgets, pomodoro, the pet's motion, thrown treats and the
// ball, treat seeking, signature acts, the pet's pose, the effect layers
// (their sleep bubble placed by that pose), the companions.
function updatePasses(now, dt) {
  aheadStep();
  petUpdate(now, dt);
  eggStep(now, dt);
  hintStep(now, dt);
  accActStep(now, dt);
  bowlSteam(now, dt);
  petTraitFx(now, dt);
  petQuirkStep(now, dt);
  fidgetStep(now, dt);
  pomoStep(now, dt);
  petMotion(now, dt);
  toyStep(now, dt);
  treatSeek(now, dt);
  sigStep(now, dt);
  petTransform(now, dt, stretch);
  stepEffects(now, dt);
  moraPass(now, dt);
}

function drawPasses(now, dt) {
  // The transform is reset first, so a stray translation never accumulates.
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.globalAlpha = 1;
  // The pet's shadow, halo and snack are drawn before the crumbs; the shadow
  // stays on the support while the pet flies or hangs.
  drawPetShadow(now, sup.y);
  drawSnack(now);
  drawCrumbs();
  // Furniture and egg, then the companions, behind the pet.
  recordLayer('props');
  drawProps(now, dt);
  drawEgg(now);
  recordLayer('moras');
  drawMoras(now, dt);
  recordLayer('pet');
  drawSilkLine(now);
  drawPet(now, angle);
  recordLayer('effects');
  drawCardMarker(now);
  drawPomoRing(now);
  drawEffects();
  drawBlanket(now);
  // Treats and the ball, under the buff icons.
  drawToys(now);
  drawBuffIcons(now);
  // The HUD (unless a photo is being taken), then the panels, then the
  // settings, a modal over every panel.
  recordLayer('hud');
  if (!photoHide) drawHud(now);
  else notePhotoFrame();
  drawPanels(now);
  recordLayer('settings');
  if (settingsOpen && !photoHide) drawSettings();
}

// Where the things that move by themselves are, for the islands' pace: the
// pet, each companion, the ball, as x, y of each; null when no frame may be
// held (frame.js, holdFrame): while the pointer holds something (it follows
// the pointer, however fast) or a photo is taken (it reads the world canvas).
function moverPoints() {
  if (anyHold() || photoHide) return null;
  const pts = [petX, petY];
  for (const m of moras) pts.push(m.x, m.y);
  if (ball) pts.push(ball.x, ball.y);
  return pts;
}
