// A save with a collection worth showing in the panels: glim, several
// species (one renamed, one shiny), gear, a baby and a grown hybrid, today's
// gifts already had. Used by the Chromium panel checks and the real window.
const pad2 = (n) => String(n).padStart(2, '0');
export const localDay = (d) => `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;

// The ISO week of the local day, "YYYY-Www".
export function localWeek(d) {
  const day = Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  const thursday = new Date(day + (4 - (new Date(day).getUTCDay() || 7)) * 86400000);
  const year = thursday.getUTCFullYear();
  return `${year}-W${pad2(Math.ceil(((thursday - Date.UTC(year, 0, 1)) / 86400000 + 1) / 7))}`;
}

const PAL = { o: '#35704f', b: '#6fdca0', l: '#a9f0cb', s: '#4cb07e', e: '#23332c', w: '#ffffff', m: '#23332c', k: '#ff9fb0' };
const PAL2 = { o: '#7d3a56', b: '#f78fb3', l: '#ffc2d4', s: '#d4608c', e: '#33232c', w: '#ffffff', m: '#33232c', k: '#ff7f96' };

export function collectionSave(now = new Date(), fields = {}) {
  const t = now.getTime();
  return {
    ver: 2, glim: 1234, xp: 645, seen: true, hybSeq: 2, active: 'tide',
    owned: ['sprout', 'berry', 'pebble', 'tide', 'ember', 'mochi', 'shade', 'prism', 'gold', 'hyb0', 'hyb1'],
    accOwned: ['cap', 'crown', 'specs'], accEquip: { tide: 'crown', berry: 'cap' },
    names: { berry: 'BOB' }, shiny: { ember: true }, bond: { tide: 95 },
    lastDaily: localDay(now), lastWeekly: localWeek(now), lastSelfie: localDay(now), savedAt: t - 60000,
    hybrids: [
      { id: 'hyb0', name: 'Sprry', r: 1, shape: 'round', trait: 'drip', ps: 'calm', pal: PAL, top: [], bornAt: t - 10 * 60000 },
      { id: 'hyb1', name: 'Bebble', r: 0, shape: 'flat', pal: PAL2, top: [], bornAt: t - 3 * 86400000 },
    ],
    ...fields,
  };
}
