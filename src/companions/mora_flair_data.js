'use strict';
// Tables of the companions' small shows: each species' one-second flourish
// by its signature act id (colours, particle pattern, closing glyph), and
// the elemental synergies of two traits meeting in a play bump.

const MORA_FLAIR = {
  shower: { c: ['#ffd75e', '#ffe9a8'], pat: 'rain', t: '✦' },
  starburst: { c: ['#ffd75e', '#e8f0ff'], pat: 'ring', t: '✦' },
  landslide: { c: ['#8a7a66', '#a89478', '#c9b89a'], pat: 'rain', t: '!' },
  frenzy: { c: ['#ffb0a0', '#e8d8bc'], pat: 'zig', t: '!' },
  reentry: { c: ['#ff8a3f', '#ffd75e'], pat: 'rise', t: '!' },
  eruption: { c: ['#ff8a3f', '#e05a3a'], pat: 'rise', t: '!' },
  song: { c: ['#8fd4f0', '#b8e8f5'], pat: 'drift', t: '♪' },
  webshot: { c: ['#eef2f6'], pat: 'drift', t: '✦' },
  firebreath: { c: ['#ff8a3f', '#e05a3a', '#ffd75e'], pat: 'cone', t: '!' },
  singularity: { c: ['#8ad4f0', '#6b5a9e'], pat: 'implode', t: '✦' },
  decree: { c: ['#ffd75e'], pat: 'ring', t: '★' },
  pounce: { c: ['#8fd4f0'], pat: 'hop', t: '!' },
  zap: { c: ['#8fd4f0'], pat: 'crackle', t: '!' },
  voidpull: { c: ['#6b5a9e'], pat: 'implode', t: '✦' },
  veil: { c: ['#5ad4c4', '#b88ad4', '#7a9fe8'], pat: 'drift', t: '✦' },
  bubbleup: { c: ['#8ee03f'], pat: 'rise', t: '♪' },
  beep: { c: ['#8fd4f0'], pat: 'crackle', t: '!' },
  phase: { c: ['#c4b2f0'], pat: 'drift', t: '✦' },
  orbit: { c: ['#ffd75e'], pat: 'ring', t: '✦' },
  smokebomb: { c: ['#9aa7b8'], pat: 'drift', t: '!' },
  burst: { c: ['#e05a6e', '#ffd75e'], pat: 'ring', t: '!' },
  flare: { c: ['#ffb35c'], pat: 'cone', t: '✦' },
  rollout: { c: ['#ffd75e'], pat: 'zig', t: '!' },
  ribbit: { c: ['#7ec860'], pat: 'hop', t: '!' },
  umbral: { c: ['#43346b'], pat: 'drift', t: '✦' },
  spectrum: { c: ['#ff5a6e', '#ff8a2a', '#ffd75e', '#5ad46e', '#5aa8f0', '#b88ad4'], pat: 'ring', t: '✦' },
  jingle: { c: ['#ffffff', '#e0455a', '#4fbd63'], pat: 'rain', t: '♪' },
};

// Keyed by the two traits sorted and joined with "+": n particles at speed
// v (rising ones go up), their colours and the glyph.
const SYNERGY = {
  'drip+spark': { n: 8, v: 26, up: true, c: ['#e8e8e8', '#cfd8e0'], t: '!' }, // steam
  'glint+spark': { n: 7, v: 60, up: false, c: ['#ffd75e', '#fff0a8'], t: '✦' }, // fireworks
  'drip+glint': { n: 6, v: 34, up: true, c: ['#ff9ad5', '#9ad5ff', '#c8ff9a'], t: '✦' }, // prism drops
  'spark+wisp': { n: 7, v: 40, up: true, c: ['#b48cff', '#7fd8ff'], t: '✦' }, // will-o-wisp
  'bubble+drip': { n: 8, v: 30, up: true, c: ['#aee8ff', '#d8f4ff'], t: 'o' }, // bubble burst
  'glint+wisp': { n: 6, v: 30, up: true, c: ['#c9f2ff', '#e8ccff'], t: '★' }, // aurora motes
};
