'use strict';
// Slime sprites synthesized from a species record and a face: each species
// index seeds its own body outline, eye style and animation timing, and the
// body is painted as translucent gel into a 72 x 52 bitmap (two bitmap pixels
// per grid cell). Every table and bitmap is built once and kept for the page's
// lifetime.

const shapeVarCache = new Map();
const faceSetCache = new Map();
const animProfCache = new Map();
const spriteCache = new Map();

// A repeatable generator of draws in [0, 1) over a 32-bit state.
function seededRng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

const eyeSeed = (i) => (Math.imul(i, 2246822519) + 0x326457E9) >>> 0;
const shapeSeed = (i) => (Math.imul(i, 2654435761) + 0x9E3779B9) >>> 0;
const animSeed = (i) => (Math.imul(i, 2654435761) + 0x85EBCA6B) >>> 0;

// "10-13" to [10, 13]; "7" to [7, 7].
function faceSpan(text) {
  const [a, b] = text.split('-').map(Number);
  return [a, b === undefined ? a : b];
}

// Cells [x, y] of a "rows:columns;..." text (see FACE_SRC).
function faceCells(text) {
  const cells = [];
  for (const group of text.split(';')) {
    const [rows, cols] = group.split(':');
    const [y0, y1] = faceSpan(rows);
    for (let y = y0; y <= y1; y++) {
      for (const part of cols.split(',')) {
        const [x0, x1] = faceSpan(part);
        for (let x = x0; x <= x1; x++) cells.push([x, y]);
      }
    }
  }
  return cells;
}

// The layers of an open-eyed face with the eyes of template tpl placed at the
// face's base columns: eyes, shine, mouth, cheeks, iris depth, glint.
function withEyeStyle(name, layers, tpl) {
  const eyes = { e: [], w: [], u: [], c: [] };
  for (const bx of EYE_BASE[name]) {
    for (let ty = 0; ty < 5; ty++) {
      for (let tx = 0; tx < 4; tx++) {
        const ch = tpl[ty][tx];
        if (ch !== '.') eyes[ch].push([bx + tx, EYE_TOP + ty]);
      }
    }
  }
  const kept = (code) => layers.filter((l) => l[0] === code).flatMap((l) => l[1]);
  return [['e', eyes.e], ['w', eyes.w], ['m', kept('m')], ['k', kept('k')], ['u', eyes.u], ['c', eyes.c]];
}

// Face name to its layers [code, cells] in stamping order; the open-eyed
// faces carry the default round eyes.
const FACES = {};
for (const [name, src] of Object.entries(FACE_SRC)) {
  const layers = src.map(([code, text]) => [code, faceCells(text)]);
  FACES[name] = hasOwn(EYE_BASE, name) ? withEyeStyle(name, layers, EYE_TPL[0]) : layers;
}

// Eye style 0..4 of species index i.
function eyeStyle(i) {
  const sp = SPECIES[i];
  const id = sp ? sp.id : '';
  if (id === 'stella') return 3;
  if (id === 'ghost' || id === 'void' || id === 'shade') return 4;
  const r = seededRng(eyeSeed(i))();
  return r < 0.40 ? 0 : r < 0.60 ? 1 : r < 0.74 ? 2 : r < 0.87 ? 3 : 4;
}

// The face table of species index spIdx: FACES with the open-eyed faces
// given the species' own eyes; FACES itself without an index.
function faceSet(spIdx) {
  if (spIdx === undefined || spIdx === null) return FACES;
  const hit = faceSetCache.get(spIdx);
  if (hit) return hit;
  const tpl = EYE_TPL[eyeStyle(spIdx)];
  const set = { ...FACES };
  for (const name of Object.keys(EYE_BASE)) set[name] = withEyeStyle(name, FACES[name], tpl);
  faceSetCache.set(spIdx, set);
  return set;
}

// The body outline of species index i: {hw: 26 half-widths, tfm(x, y) placing
// an authored cell on it}. Taller or squatter, slimmer or fatter, and leaning
// up to two columns at the top; the feet row stays anchored.
function shapeVar(i) {
  const hit = shapeVarCache.get(i);
  if (hit) return hit;
  const sp = SPECIES[i];
  const hw0 = (sp && hasOwn(SHAPES, sp.shape)) ? SHAPES[sp.shape] : HW_ROUND;
  const r = seededRng(shapeSeed(i));
  const hs = 0.88 + 0.24 * r();
  const bulge = 0.9 + 0.2 * r();
  const lean = Math.round((r() - 0.5) * 4);
  const hw = [];
  for (let y = 0; y < SH; y++) {
    const sy = 25 - Math.round((25 - y) / hs);
    let w = sy < 0 ? 0 : hw0[Math.min(25, sy)];
    w = Math.round(w * bulge * (0.88 + 0.24 * Math.sin(Math.PI * y / 26)));
    hw.push(clampTo(w, 0, 17));
  }
  const tfm = (x, y) => {
    const ny = clampTo(25 - Math.round((25 - y) * hs), 0, 25);
    const srcW = hw0[y] || 1;
    const dstW = hw[ny] || 1;
    const ratio = clampTo(dstW / srcW, 0.4, 2);
    let nx = CX + Math.round((x - CX) * ratio) + Math.round(lean * (1 - ny / 26));
    nx = clampTo(nx, CX - (dstW + 4), CX + (dstW + 4));
    return [clampTo(nx, 0, SW - 1), ny];
  };
  const v = { hw, tfm, hs, bulge, lean };
  shapeVarCache.set(i, v);
  return v;
}

const ANIM_FIELDS = [
  ['blink', 2400, 2800], ['blinkLen', 100, 80], ['fidget', 0.65, 1.0], ['breathe', 0.88, 0.3], ['hop', 0.82, 0.45],
  ['lean', 0.7, 0.9], ['waddle', 0.8, 0.5], ['arc', 0.85, 0.5], ['glee', 0, 1],
];

// The animation timing profile of species index i (milliseconds for the
// blink fields, multipliers for the rest, glee a reaction bias in [0, 1)).
function animProf(i) {
  const hit = animProfCache.get(i);
  if (hit) return hit;
  const r = seededRng(animSeed(i));
  const p = {};
  for (const [name, base, span] of ANIM_FIELDS) p[name] = base + span * r();
  animProfCache.set(i, p);
  return p;
}

const GEL_WHITE = [255, 255, 255];
const GEL_ALPHA = { i: 124, b: 212, s: 224, l: 246 };
const GEL_ALPHA_FIRM = { i: 146, b: 226, s: 238, l: 252 };

// The code grid of one sprite: rows of SW codes, "." empty.
function spriteCells(face, top, H, T) {
  const g = [];
  for (let y = 0; y < SH; y++) {
    const row = new Array(SW).fill('.');
    for (let x = CX - H[y]; x < CX + H[y]; x++) {
      let ch = 'b';
      if ((x - 12) ** 2 + (y - 6) ** 2 < 20) ch = 'l';
      if (y >= 21 || (x - CX >= 8 && y >= 17)) ch = 's';
      if (ch === 'b') {
        const gx = (x - CX) / Math.max(5, 0.7 * H[y]);
        const gy = (y - 12) / 7.5;
        const d2 = gx * gx + gy * gy;
        if (d2 < 1 && (d2 < 0.75 || (x + y) % 2 === 0)) ch = 'i';
      }
      row[x] = ch;
    }
    g.push(row);
  }
  for (const p of Array.isArray(top) ? top : []) {
    if (!Array.isArray(p) || p.length < 3 || typeof p[0] !== 'number' || typeof p[1] !== 'number') continue;
    if (typeof p[2] !== 'string' || p[2].length !== 1) continue;
    const [nx, ny] = T(p[0], p[1]);
    if (Number.isInteger(nx) && Number.isInteger(ny) && nx >= 0 && nx < SW && ny >= 0 && ny < SH) g[ny][nx] = p[2];
  }
  for (const layer of face) {
    if (layer[0] !== 'a') continue;
    for (const [x, y] of layer[1]) {
      const [nx, ny] = T(x, y);
      g[ny][nx] = 'b';
    }
  }
  const empty = (x, y) => x < 0 || y < 0 || x >= SW || y >= SH || g[y][x] === '.';
  for (let y = 0; y < SH; y++) {
    for (let x = 0; x < SW; x++) {
      if (g[y][x] === '.') continue;
      if (empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1)) g[y][x] = 'o';
    }
  }
  for (let y = SH - 2; y >= 1; y--) {
    for (let x = 0; x < SW; x++) {
      if (g[y][x] === 's' && (g[y + 1][x] === 'o' || g[y + 1][x] === '.')) g[y][x] = 'i';
    }
  }
  for (const [code, cells] of face) {
    if (code === 'a') continue;
    for (const [x, y] of cells) {
      const [nx, ny] = T(x, y);
      g[ny][nx] = code;
    }
  }
  return g;
}

// Paint of one palette: paint(code) gives the colour [r, g, b] and base
// alpha of a code; outline is the outline colour the soft edge blends toward
// (null for a silhouette, whose edge keeps its colour).
function spritePaint(pal, sil, opa) {
  const rgbOf = (k) => hexRgb(hasOwn(pal, k) ? pal[k] : pal.b);
  if (sil) return { paint: (code) => [rgbOf(code), 255], outline: null };
  const B = rgbOf('b');
  const L = rgbOf('l');
  const S = rgbOf('s');
  const O = rgbOf('o');
  const E = hexRgb(hasOwn(pal, 'e') ? pal.e : '#26262e');
  // Dark bodies take more white so their gel still reads as light.
  const luma = 0.299 * B[0] + 0.587 * B[1] + 0.114 * B[2];
  const lift = luma < 76 ? Math.min(0.3, (76 - luma) / 76 * 0.34) : 0;
  const gel = {
    b: mixRgb(mixRgb(B, L, 0.24), GEL_WHITE, 0.14 + lift),
    i: mixRgb(mixRgb(B, L, 0.74), GEL_WHITE, 0.20 + lift),
    s: mixRgb(mixRgb(S, L, 0.32), GEL_WHITE, 0.16 + 0.6 * lift),
    o: mixRgb(O, mixRgb(B, L, 0.35), 0.45 + lift),
    l: mixRgb(L, GEL_WHITE, 0.16),
    u: mixRgb(E, L, 0.45),
  };
  const alphas = opa ? GEL_ALPHA_FIRM : GEL_ALPHA;
  const paint = (code) => [
    hasOwn(gel, code) ? gel[code] : hasOwn(FIXED, code) ? hexRgb(FIXED[code]) : rgbOf(code),
    hasOwn(alphas, code) ? alphas[code] : 255,
  ];
  return { paint, outline: gel.o };
}

// One sprite bitmap (72 x 52 canvas) of face faceName with palette pal, the
// species' top pixels and base half-widths hw; sil paints the flat dark
// silhouette, opa the firmer companion gel. With a species index the index's
// outline variant and eyes are used.
function buildSprite(faceName, pal, top, hw, sil, spIdx, opa) {
  const withIdx = spIdx !== undefined && spIdx !== null;
  const v = withIdx ? shapeVar(spIdx) : null;
  const H = v ? v.hw : hw;
  const T = v ? v.tfm : (x, y) => [x, y];
  const faces = faceSet(withIdx ? spIdx : undefined);
  const face = hasOwn(faces, faceName) ? faces[faceName] : faces.idle;
  const g = spriteCells(face, top, H, T);
  const { paint, outline } = spritePaint(pal, !!sil, !!opa);
  const memo = new Map();
  const paintOf = (code) => memo.get(code) || memo.set(code, paint(code)).get(code);
  const cell = (x, y) => (x < 0 || y < 0 || x >= SW || y >= SH ? '.' : g[y][x]);

  const bmp = newBitmap(SW * 2, SH * 2);
  const c = bmp.getContext('2d');
  const img = c.createImageData(SW * 2, SH * 2);
  const px = img.data;
  for (let y = 0; y < SH; y++) {
    for (let x = 0; x < SW; x++) {
      const code = g[y][x];
      if (code === '.') continue;
      const [rgb, base] = paintOf(code);
      for (let qy = 0; qy < 2; qy++) {
        for (let qx = 0; qx < 2; qx++) {
          const dx = qx ? 1 : -1;
          const dy = qy ? 1 : -1;
          const hn = cell(x + dx, y);
          const vn = cell(x, y + dy);
          const dn = cell(x + dx, y + dy);
          let col = rgb;
          let alpha = base;
          if (hn === '.' || vn === '.' || dn === '.') {
            alpha = base * 0.45;
            if (outline) col = mixRgb(col, outline, 0.4);
          } else if (hn === 'o' || vn === 'o') {
            col = [col[0] * 0.86, col[1] * 0.86, col[2] * 0.86];
          } else if ((code === 'b' || code === 'i') && (hn === 'l' || vn === 'l' || dn === 'i')) {
            col = [Math.min(255, col[0] * 1.06), Math.min(255, col[1] * 1.06), Math.min(255, col[2] * 1.06)];
          }
          const bx = 2 * x + qx;
          const by = 2 * y + qy;
          const n = (Math.imul(bx, 73856093) ^ Math.imul(by, 19349663)) >>> 0;
          const grain = ((n % 11) - 5) * 1.6;
          // Uint8ClampedArray clamps to 0..255 and rounds ties to even.
          const o = (by * SW * 2 + bx) * 4;
          px[o] = col[0] + grain;
          px[o + 1] = col[1] + grain;
          px[o + 2] = col[2] + grain;
          px[o + 3] = alpha;
        }
      }
    }
  }
  c.putImageData(img, 0, 0);
  return bmp;
}

function spriteKey(face, spIdx, sil, opa) {
  const shiny = !sil && shinyOwned[SPECIES[spIdx].id] === true;
  return face + '|' + spIdx + '|' + (sil ? 1 : 0) + '|' + (shiny ? 1 : 0) + '|' + (opa ? 1 : 0);
}

// Builds the first sprite of `wanted` ([face, spIdx, sil, opa] each) that
// is not made yet, so one needed soon costs its frame nothing; answers
// whether it built one.
function warmSprite(wanted) {
  for (const [face, spIdx, sil, opa] of wanted) {
    if (!SPECIES[spIdx] || spriteCache.has(spriteKey(face, spIdx, sil, opa))) continue;
    sprite(face, spIdx, sil, opa);
    return true;
  }
  return false;
}

// The cached sprite of species index spIdx with face face: sil the dark
// silhouette of a species not yet owned, opa the companion variant. A shiny
// species gets its own gold sprites under its own keys.
function sprite(face, spIdx, sil, opa) {
  const sp = SPECIES[spIdx];
  const shiny = !sil && shinyOwned[sp.id] === true;
  const key = spriteKey(face, spIdx, sil, opa);
  const hit = spriteCache.get(key);
  if (hit) return hit;
  const pal = sil ? SILH : shiny ? SHINY_PAL(sp.pal) : sp.pal;
  const hw = hasOwn(SHAPES, sp.shape) ? SHAPES[sp.shape] : HW_ROUND;
  const bmp = buildSprite(face, pal, sp.top, hw, sil, spIdx, opa);
  spriteCache.set(key, bmp);
  return bmp;
}
