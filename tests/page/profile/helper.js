'use strict';
// A rich profile that the load keeps as it is, and a page that loads a save.
const { loadPage } = require('../lib/loader');

// Monday 14 December 2026, noon local time.
const NOW = new Date(2026, 11, 14, 12, 0, 0).getTime();
const MAX = 9007199254740990;

function hybrid(id, name, extra = {}) {
  return {
    id, name, r: 1, shape: 'tall', trait: 'drip', mv: 'hop', sig: 'zap', kr: 'LOVES GLIM', ps: 'calm',
    pal: { o: '#112233', b: '#445566', l: '#778899', s: '#AABBCC', e: '#23332c', w: '#ffffff', m: '#23332c', k: '#010203' },
    top: [[17, 0, 'l'], [18, 1, 'c']], bornAt: NOW - 2 * 86400000, ...extra,
  };
}

// Saved a few minutes ago, today and this ISO week, at 1280 x 720, with three
// companions out (one of them a hybrid).
function fixture() {
  return {
    ver: 2, xp: 1234, x: 400, glim: 777, owned: ['sprout', 'berry', 'tide', 'hyb0', 'hyb3'], active: 'tide',
    pityRare: 5, pityLeg: 20, hybSeq: 4, accOwned: ['cap', 'crown', 'wings'], accEquip: { tide: 'crown', hyb3: 'wings' },
    breedReadyAt: NOW + 3600000, muted: false, vol: 0.6, sizeMul: 1.2, seen: true, savedAt: NOW - 3 * 60000,
    reduceMotion: true, treatKind: 2, stats: { pulls: 12, breeds: 2, shiny: 1, treats: 30, plays: 4, focusSec: 123.5 },
    volStep: 1, pomo: true, dexMile: 0, lastDaily: '2026-12-14', dailyStreak: 4, lastWeekly: '2026-W51',
    pomoFocusMin: 30, pomoBreakMin: 10, panelPos: { _res: '1280x720', ranch: { x: 100, y: 50 }, card: { x: 700, y: 300 } },
    petHome: false, weatherOn: false, bootOn: true, lastSelfie: '2026-12-14', hints: { swish: 1, ball: 1 },
    props: { bowl: { x: 300, y: 720, fill: 1 }, cushion: null, box: null, plant: null, music: null, mirror: null,
      mat: { x: 900, y: 720 }, jar: null },
    bond: { tide: 50, sprout: 3 }, lastEgg: '2026-12-13', fab: [500, 300], names: { berry: 'BERRY BOB' },
    shiny: { tide: true }, moras: ['berry', 'hyb3', 'sprout'],
    hybrids: [hybrid('hyb0', 'Sprrry'), hybrid('hyb3', 'Dropber', { trait: undefined, r: 2 })],
  };
}

// A page whose load_state answers `reply` (an object is sent as JSON text),
// loaded up to start-up; `load` runs the load and waits for it.
async function loaded(reply, opts = {}) {
  const text = reply !== null && typeof reply === 'object' ? JSON.stringify(reply) : reply;
  const page = loadPage({ until: 'main.js', wallNow: NOW, ...opts, answers: { load_state: text, ...opts.answers } });
  page.run('loadProfile()');
  await page.flush();
  return page;
}

// The object the page writes at its next save.
async function saved(page) {
  const before = page.callsOf('save_state').length;
  page.run('persist().catch(() => {})');
  await page.flush();
  const all = page.callsOf('save_state');
  if (all.length !== before + 1) throw new Error('no save was written');
  return JSON.parse(all[all.length - 1].json);
}

module.exports = { NOW, MAX, fixture, hybrid, loaded, saved };
