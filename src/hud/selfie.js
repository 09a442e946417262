'use strict';
// The daily selfie: a 440 x 320 dated card of the pet with its mood, saved
// as a photo once a day (the load starts the check, once per launch).

// Local day key of the last saved daily selfie ('' when none).
let lastSelfie = '';

const SELFIE_W = 440;
const SELFIE_H = 320;

// The pet's mood in one word.
function selfieMood(now) {
  if (now < begUntil) return 'NEEDY';
  if (energy > 0.62) return 'PLAYFUL';
  if (energy < 0.3) return 'LAZY';
  return 'CONTENT';
}

// Draws the selfie for day key `day` on c.
function drawSelfie(c, day, now) {
  c.fillStyle = '#f7ecd7';
  c.fillRect(0, 0, SELFIE_W, SELFIE_H);
  c.strokeStyle = '#8a6b4a';
  c.lineWidth = 5;
  c.strokeRect(2, 2, 436, 316);
  const tw = textW('GLIMMORA', 3);
  drawText(c, 'GLIMMORA', SELFIE_W / 2 - tw / 2 + 2, 24, 3, '#c9a06c');
  drawText(c, 'GLIMMORA', SELFIE_W / 2 - tw / 2, 20, 3, '#d4a017');
  drawTextCentred(c, day.replace(/-/g, '.'), SELFIE_W / 2, 52, 1, '#8a6b4a');
  const sp = activeSpecies();
  const w = SW * 5;
  const h = SH * 5;
  c.imageSmoothingEnabled = false;
  c.drawImage(sprite(Math.random() < 0.5 ? 'wink' : 'happy', Math.max(0, SPECIES.indexOf(sp)), false),
    SELFIE_W / 2 - w / 2, 78, w, h);
  const acc = hasOwn(accEquip, sp.id) ? accEquip[sp.id] : null;
  if (acc) drawAcc(c, acc, 220, 82, 5 * 0.85);
  drawTextCentred(c, 'TODAY: ' + selfieMood(now), SELFIE_W / 2, 78 + h + 16, 1, '#5c4632', true);
  for (let i = 0; i < 4; i++) drawSpr(c, 'heart', 60 + 106 * i, 40 + 8 * (i % 2), 1.4);
  drawSpr(c, 'star5', 400, 286, 1.6);
  drawText(c, 'DAILY SELFIE', 22, 296, 1, '#8a6b4a');
}

// Takes and saves today's selfie; resolves true when a file was written.
// A failure shows nothing and leaves lastSelfie, so a later launch tries again.
function dailySelfie() {
  const day = localIsoDayKey(new Date(Date.now()));
  let saving;
  try {
    const card = newBitmap(SELFIE_W, SELFIE_H);
    drawSelfie(card.getContext('2d'), day, performance.now());
    saving = saveCanvasPng(card, 'selfie_' + Date.now());
  } catch (e) {
    saving = Promise.reject(e);
  }
  return saving.then(() => {
    popText('SELFIE!', petX, petY - 110, 2);
    hearts.push({ x: petX + 18, y: petY - 70, life: 1.4 });
    sfx.reveal();
    lastSelfie = day;
    markDirty();
    return true;
  }, () => false);
}
