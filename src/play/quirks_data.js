'use strict';
// The quirk flags of the eleven legendary species, by species id. A
// legendary's hybrid children have ids of their own and no entry. Colour
// flags carry their colour; the others are true.
//   floaty     falls no faster than 210 px/s          wings   drawn behind the body
//   heavy      lands with a thud                        lunge   charges at treats
//   legs       spider legs while on the silk line       captivate  its notes charm companions
// The rest tick every frame in legTick (quirks.js).

let LEG = {
  stella: { floaty: true, wings: '#f2f6ff', starburst: true },
  drago: { wings: '#7a3a4a', heavy: true, embers: true },
  gold: { halo: '#ffd75e', goldtrail: true },
  rex: { halo: '#ffd75e', strut: true },
  comet: { trail: '#ff8a3f' },
  molten: { glow: '#e85a2a', heart: true },
  siren: { notes: true, captivate: true },
  cliff: { chips: true, tremor: true, summit: true },
  bites: { drool: true, lunge: true, snap: true },
  pulsar: { orbit: true, pulse: true },
  spidr: { legs: true },
};
