'use strict';
// Stand-in scenes played through the page's own frame loop until the pet
// exists: the effect layers' step and draw are wrapped so the stand-ins
// move and are drawn where the pet and the HUD will be, only on frames the
// body runs.
//   walk:   a 36x26 sprite at scale 3 with its shadow, walking at 55 px/s
//   parked: the pet at home (deep idle) and a 56x56 menu button at 0.6 opacity
//   busy:   walk, with the particle lists held at their caps
//   panel:  parked, plus the ranch panel shown (class "open") with its
//           canvas drawn once
//   ball:   the real page with the ball put out 3 s after start, as the
//           toy box does
const SCENE_SCALE = 3;
const SCENE_SPEED = 55;
const sceneSprite = document.createElement('canvas');
sceneSprite.width = 36;
sceneSprite.height = 26;
{
  const g = sceneSprite.getContext('2d');
  g.fillStyle = 'rgb(255, 0, 255)';
  g.fillRect(0, 0, 36, 26);
}
let sceneName = '';
let sceneX = 200;
let sceneDir = 1;

function sceneWalkerStep(dt) {
  sceneX += sceneDir * SCENE_SPEED * dt;
  if (sceneX > winW - 300) sceneDir = -1;
  if (sceneX < 200) sceneDir = 1;
}

function sceneWalker() {
  const w = Math.round(36 * SCENE_SCALE);
  const h = Math.round(26 * SCENE_SCALE);
  const x = Math.round(sceneX);
  const y = winH - 100 - h;
  ctx.globalAlpha = 1;
  ctx.fillStyle = 'rgba(0, 0, 0, 0.25)';
  ctx.beginPath();
  ctx.ellipse(x + w / 2, y + h + 4, w * 0.45, 6, 0, 0, Math.PI * 2);
  ctx.fill();
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(sceneSprite, x, y, w, h);
}

function sceneMenuButton() {
  ctx.globalAlpha = 0.6;
  ctx.fillStyle = 'rgb(0, 255, 0)';
  ctx.fillRect(winW - 120, winH - 120, 56, 56);
  ctx.globalAlpha = 1;
}

function sceneTopUp(now) {
  let i = 0;
  const at = () => 300 + ((i++ * 37) % Math.max(1, winW - 600));
  while (fx.length < FX_CAP) fx.push({ x: at(), y: winH - 300, vx: 20, vy: -10, life: 1, c: '#ffd27f' });
  while (bangs.length < 90) bangs.push({ x: at(), y: winH - 260, t: 7, life: 1 });
  while (hearts.length < 50) hearts.push({ x: at(), y: winH - 220, life: 1 });
  while (ripples.length < 70) ripples.push({ x: at(), y: winH - 150, r: 10, life: 1 });
  return now;
}

const sceneStep = stepEffects;
// eslint-disable-next-line no-global-assign
stepEffects = function sceneStepEffects(now, dt) {
  if (sceneName === 'walk' || sceneName === 'busy') sceneWalkerStep(dt);
  if (sceneName === 'busy') sceneTopUp(now);
  sceneStep(now, dt);
};
const sceneEffects = drawEffects;
// eslint-disable-next-line no-global-assign
drawEffects = function sceneDrawEffects() {
  if (sceneName === 'walk' || sceneName === 'busy') sceneWalker();
  sceneEffects();
  if (sceneName === 'parked' || sceneName === 'panel') sceneMenuButton();
};

// A panel of 300 x 200 filled blue, shown at (400, 200) with its frame as
// the game shows its panels.
function sceneOpenPanel() {
  const canvas = document.createElement('canvas');
  canvas.width = 300;
  canvas.height = 200;
  const view = panelView(canvas);
  const fill = () => {
    view.setTransform(1, 0, 0, 1, 0, 0);
    view.fillStyle = 'rgb(0, 0, 255)';
    view.fillRect(0, 0, 300, 200);
  };
  setPanelSpot('ranch', 400, 200);
  const gamePanels = drawPanels;
  // eslint-disable-next-line no-global-assign
  drawPanels = function scenePanels(now) {
    gamePanels(now);
    showPanel('ranch', view, fill, now);
  };
  wakeFrames();
}

invokeAsync('scene_name').then((name) => {
  sceneName = String(name);
  if (sceneName === 'parked' || sceneName === 'panel') petHome = true;
  if (sceneName === 'panel') sceneOpenPanel();
  if (sceneName === 'ball') {
    setTimeout(() => {
      ball = newBall();
      wakeFrames();
    }, 3000);
  }
}).catch((e) => logCrash('SCENE ' + e));
