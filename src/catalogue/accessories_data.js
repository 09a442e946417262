'use strict';
// The accessories in shop order ("cap" is owned from the start): id,
// upper-case name, the drawing's reference line dy, an optional season, an
// optional own price and the premium flag. Their drawing comes with the
// accessory art.

const ACCS = [
  { id: 'cap', name: 'CAP', dy: -1 },
  { id: 'specs', name: 'SPECS', dy: 9 },
  { id: 'bow', name: 'BOW', dy: 0 },
  { id: 'crown', name: 'CROWN', dy: -1 },
  { id: 'tophat', name: 'TOPHAT', dy: -1 },
  { id: 'halo', name: 'HALO', dy: -5 },
  { id: 'party', name: 'PARTY', dy: -1 },
  { id: 'flower', name: 'FLOWER', dy: 0 },
  { id: 'phones', name: 'PHONES', dy: 1 },
  { id: 'stache', name: 'STACHE', dy: 13 },
  { id: 'patch', name: 'PATCH', dy: 9 },
  { id: 'shades', name: 'SHADES', dy: 9 },
  { id: 'antenna', name: 'ANTENNA', dy: -1 },
  { id: 'leaf', name: 'LEAF', dy: -1 },
  { id: 'beanie', name: 'BEANIE', dy: -1 },
  { id: 'horns', name: 'HORNS', dy: 0 },
  { id: 'band', name: 'BAND', dy: 3 },
  { id: 'wiz', name: 'WIZARD', dy: -1 },
  { id: 'mohawk', name: 'MOHAWK', dy: -1 },
  { id: 'prop', name: 'PROPEL', dy: -1 },
  { id: 'scarf', name: 'SCARF', dy: 15 },
  { id: 'beret', name: 'BERET', dy: -1 },
  { id: 'clip', name: 'CLIP', dy: 2 },
  { id: 'ribbon', name: 'RIBBON', dy: 0 },
  { id: 'pumpkin', name: 'PUMPKIN', dy: -1, season: 'halloween' },
  { id: 'santa', name: 'SANTA', dy: -1, season: 'winter' },
  { id: 'monocle', name: 'MONOCLE', dy: 9, cost: 800, prem: true },
  { id: 'tiara', name: 'TIARA', dy: -1, cost: 1000, prem: true },
  { id: 'wings', name: 'WINGS', dy: 4, cost: 1400, prem: true },
];
