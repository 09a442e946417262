// Draws every glyph, doodad, species, face and accessory on a sheet for a
// person to look at. A sheet is written to tests/e2e/sheets/ only when its
// pixels differ from the stored one.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openHarness, SHEETS } from './browser.mjs';

function drawGlyphSheet() {
  const glyphs = Object.keys(FONT);
  const cols = 9;
  const cv = document.createElement('canvas');
  cv.id = 'sheet';
  cv.width = cols * 40 + 16;
  cv.height = Math.ceil(glyphs.length / cols) * 48 + 150;
  document.body.appendChild(cv);
  const c = cv.getContext('2d');
  c.fillStyle = '#2a2230';
  c.fillRect(0, 0, cv.width, cv.height);
  glyphs.forEach((g, i) => {
    const x = 8 + (i % cols) * 40;
    const y = 8 + Math.floor(i / cols) * 48;
    c.fillStyle = '#3a3244';
    c.fillRect(x, y, 32, 40);
    drawText(c, g, x + 3, y + 5, 4, '#f7ecd7');
  });
  let y = 8 + Math.ceil(glyphs.length / cols) * 48 + 4;
  drawText(c, 'The quick brown fox', 8, y, 2, '#f7ecd7');
  drawText(c, 'jumps over 13 lazy dogs!', 8, y + 20, 2, '#ffd75e', '#00000088');
  drawText(c, 'BOLD: 100% (+50) <=> 7/8', 8, y + 40, 2, '#ff8fb8', '#000000', true);
  drawText(c, 'Unknown: # @ & ~ é', 8, y + 60, 2, '#8fd4f0');
  drawText(c, "V" + APP_VER + " - IT'S 3:45_PM, OK? *", 8, y + 80, 2, '#8fe8c0');
  drawText(c, 'scale 1: ' + FLAVOR.stella.split('|')[0], 8, y + 102, 1, '#f7ecd7');
  drawText(c, 'scale 3: ' + RARITY_NAME.join(' '), 8, y + 116, 3, '#eec23f', '#4a2e18', true);
}

function drawDoodadSheet() {
  const ids = Object.keys(SPR);
  const cols = 8;
  const cw = 100;
  const chh = 64;
  const cv = document.createElement('canvas');
  cv.id = 'sheet';
  cv.width = cols * cw;
  cv.height = Math.ceil(ids.length / cols) * chh + 150;
  document.body.appendChild(cv);
  const c = cv.getContext('2d');
  c.fillStyle = '#9a96a4';
  c.fillRect(0, 0, cv.width, cv.height);
  ids.forEach((id, i) => {
    const x = (i % cols) * cw;
    const y = Math.floor(i / cols) * chh;
    c.fillStyle = (i + Math.floor(i / cols)) % 2 ? '#a6a2b0' : '#8e8a98';
    c.fillRect(x, y, cw, chh);
    const img = sprImg(id);
    const s = img.width > 16 ? 3 : 4;
    drawSpr(c, id, x + cw / 2, y + 26, s);
    const label = id + ' ' + img.width + 'X' + img.height;
    drawText(c, label, x + Math.round((cw - textW(label, 1)) / 2), y + chh - 10, 1, '#1e1a24');
  });
  let y = Math.ceil(ids.length / cols) * chh + 10;
  drawText(c, 'TINTED', 8, y, 1, '#1e1a24');
  drawSpr(c, 'house', 30, y + 30, 4, '#4c9e50');
  drawSpr(c, 'heart', 70, y + 30, 4, '#8fd4f0');
  drawSpr(c, 'gem', 110, y + 30, 4, '#4c9e50');
  drawSpr(c, 'ring', 150, y + 30, 4, '#ffd75e');
  drawText(c, 'WINGS', 190, y, 1, '#1e1a24');
  c.imageSmoothingEnabled = false;
  ['#ffffff', '#b9a5f0'].forEach((base, row) => {
    for (let f = 0; f < 3; f++) {
      const w = wingImg(f, base);
      c.drawImage(w, 190 + f * 60, y + 12 + row * 36, w.width * 4, w.height * 4);
    }
  });
  drawText(c, 'SHADOW AND HALO', 400, y, 1, '#1e1a24');
  c.drawImage(shadowImg(), 400, y + 14, 44 * 3, 12 * 3);
  c.drawImage(haloImg(), 560, y + 14, 48 * 3, 16 * 3);
  drawText(c, 'POP-UPS', 400, y + 70, 1, '#1e1a24');
  Object.keys(BANG_SPR).forEach((g, i) => drawSpr(c, BANG_SPR[g], 420 + i * 30, y + 100, 2));
}

// Every species as its colour sprite (x2) beside its silhouette and its
// companion variant (x1), on a mid grey so the gel's translucency shows.
function drawSpeciesSheet() {
  const cols = 6;
  const cw = 232;
  const chh = 132;
  const cv = document.createElement('canvas');
  cv.id = 'sheet';
  cv.width = cols * cw;
  cv.height = Math.ceil(SPECIES.length / cols) * chh;
  document.body.appendChild(cv);
  const c = cv.getContext('2d');
  c.imageSmoothingEnabled = false;
  c.fillStyle = '#9a96a4';
  c.fillRect(0, 0, cv.width, cv.height);
  SPECIES.forEach((sp, i) => {
    const x = (i % cols) * cw;
    const y = Math.floor(i / cols) * chh;
    c.fillStyle = (i + Math.floor(i / cols)) % 2 ? '#a6a2b0' : '#8e8a98';
    c.fillRect(x, y, cw, chh);
    c.drawImage(sprite('idle', i), x + 4, y + 4, 144, 104);
    c.drawImage(sprite('idle', i, true), x + 154, y + 4, 72, 52);
    c.drawImage(sprite('idle', i, false, true), x + 154, y + 58, 72, 52);
    const v = shapeVar(i);
    const label = i + ' ' + sp.id + ' ' + sp.shape + ' E' + eyeStyle(i) + ' L' + v.lean;
    drawText(c, label, x + 6, y + chh - 14, 1, '#1e1a24');
  });
}

// Every face of one species at x3, then the idle face of the first species
// of each eye style.
function drawFacesSheet() {
  const names = Object.keys(FACES);
  const cols = 6;
  const cw = 228;
  const chh = 180;
  const styles = [0, 1, 2, 3, 4].map((e) => SPECIES.findIndex((_, i) => eyeStyle(i) === e));
  const cv = document.createElement('canvas');
  cv.id = 'sheet';
  cv.width = cols * cw;
  cv.height = Math.ceil(names.length / cols) * chh + chh + 20;
  document.body.appendChild(cv);
  const c = cv.getContext('2d');
  c.imageSmoothingEnabled = false;
  c.fillStyle = '#9a96a4';
  c.fillRect(0, 0, cv.width, cv.height);
  const cell = (k, y, img, label) => {
    const x = (k % cols) * cw;
    c.fillStyle = k % 2 ? '#a6a2b0' : '#8e8a98';
    c.fillRect(x, y, cw, chh);
    c.drawImage(img, x + 6, y + 4, 216, 156);
    drawText(c, label, x + 8, y + chh - 14, 1, '#1e1a24');
  };
  names.forEach((f, k) => cell(k, Math.floor(k / cols) * chh, sprite(f, 0), f));
  const y = Math.ceil(names.length / cols) * chh + 20;
  drawText(c, 'EYE STYLES (IDLE)', 8, y - 14, 1, '#1e1a24');
  styles.forEach((i, e) => cell(e, y, sprite('idle', i), 'STYLE ' + e + ': ' + SPECIES[i].id));
}

// Every accessory worn by a slime at x3, as a card shows it, then a few in
// motion on a leaning, sheared body and the propeller spinning.
function drawAccessorySheet() {
  const cols = 6;
  const cw = 160;
  const chh = 150;
  const scale = 3;
  const u = Math.max(1.2, scale * 0.9);
  const moving = ['cap', 'specs', 'bow', 'halo', 'prop', 'wings'];
  const cv = document.createElement('canvas');
  cv.id = 'sheet';
  cv.width = cols * cw;
  cv.height = Math.ceil(ACCS.length / cols) * chh + chh + 20;
  document.body.appendChild(cv);
  const c = cv.getContext('2d');
  c.fillStyle = '#9a96a4';
  c.fillRect(0, 0, cv.width, cv.height);
  const wear = (k, y, id, label, mv) => {
    const x = (k % cols) * cw;
    c.fillStyle = (k + Math.floor(y / chh)) % 2 ? '#a6a2b0' : '#8e8a98';
    c.fillRect(x, y, cw, chh);
    const cx = x + cw / 2;
    const feet = y + chh - 22;
    c.imageSmoothingEnabled = false;
    c.drawImage(sprite('idle', 0), cx - SW * scale / 2, feet - SH * scale, SW * scale, SH * scale);
    accMV = mv || null;
    drawAcc(c, id, cx, feet - SH * scale + 2, u);
    accMV = null;
    drawText(c, label, x + 6, y + chh - 14, 1, '#1e1a24');
  };
  ACCS.forEach((a, k) => wear(k, Math.floor(k / cols) * chh, a.id, a.name + ' ' + ACC_MOTION[a.id]));
  const y = Math.ceil(ACCS.length / cols) * chh + 20;
  drawText(c, 'IN MOTION: JIG 0.15, LEAN 0.2, BOB 4, SQ 0.3', 8, y - 14, 1, '#1e1a24');
  // the blades' angle follows the page clock: hold it still so the sheet repeats
  performance.now = () => 1000;
  propSpin = 14;
  moving.forEach((id, k) => wear(k, y, id, id, { jig: 0.15, lean: 0.2, bob: 4, sq: 0.3, t: 0.6, ph: 0 }));
  propSpin = 0;
  delete performance.now;
}

// Pixels of two PNG files (base64) compared in the page.
async function samePixels(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const cv = document.createElement('canvas');
      cv.width = img.width;
      cv.height = img.height;
      const c = cv.getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return false;
    for (let i = 0; i < x.data.length; i++) if (x.data[i] !== y.data[i]) return false;
    return true;
  }, [a, b]);
}

for (const [name, draw] of [['glyphs', drawGlyphSheet], ['doodads', drawDoodadSheet], ['species', drawSpeciesSheet],
  ['faces', drawFacesSheet], ['accessories', drawAccessorySheet]]) {
  test(`the ${name} sheet`, async (t) => {
    const h = await openHarness();
    t.after(() => h.close());
    await h.page.evaluate(draw);
    assert.deepEqual(h.errors, []);
    const shot = await h.page.locator('#sheet').screenshot();
    const file = path.join(SHEETS, name + '.png');
    const old = fs.existsSync(file) ? fs.readFileSync(file) : null;
    if (!old || !(await samePixels(h.page, old.toString('base64'), shot.toString('base64')))) {
      fs.mkdirSync(SHEETS, { recursive: true });
      fs.writeFileSync(file, shot);
      t.diagnostic(`${file} changed: look at it before committing`);
    }
  });
}
