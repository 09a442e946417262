// Companions on the real window, for the end-to-end checks and the benches:
// a save with three of them out, and their bodies found by colour in the
// overlay window's own picture.
import { waitFor } from './xsession.mjs';
import { windowPicture, petBox } from './pet_scene.mjs';

// Save fields (for placeSave) with the pet and three companions out.
export const MORAS = ['berry', 'tide', 'ember'];
export const MORA_SAVE = { owned: ['sprout', ...MORAS], moras: MORAS, petHome: false, x: 900 };

// Body colours on screen (transparent pixels read black without a
// compositor): the pet's green sprout, and the companions' pink berry, blue
// droplet and orange ember.
export const BODIES = {
  sprout: (rgb, p) => rgb[p + 1] > rgb[p] + 20 && rgb[p + 1] >= rgb[p + 2],
  berry: (rgb, p) => rgb[p] > 150 && rgb[p + 2] > rgb[p + 1] + 10 && rgb[p] > rgb[p + 2],
  tide: (rgb, p) => rgb[p + 2] > rgb[p] + 40 && rgb[p + 2] > rgb[p + 1] + 10,
  ember: (rgb, p) => rgb[p] > rgb[p + 1] + 40 && rgb[p + 1] > rgb[p + 2] + 15 && rgb[p] > 150,
};

// A grown companion is 92 % of the pet: about 40 x 29 at level 0.
export const moraSized = (b) => !!b && b.w > 26 && b.w < 60 && b.h > 16 && b.h < 45;

// The boxes (petBox) of the pet and the three companions on one picture.
export function bodies(session, overlay) {
  const picture = windowPicture(session, overlay);
  return Object.fromEntries(Object.entries(BODIES).map(([id, isBody]) => [id, petBox(picture, isBody)]));
}

// Waits until all three companions stand on row `floor` on one picture (a
// dark outline row may be left out of a patch: 4 px of slack; they hop now
// and then, so two pictures in a row are not asked for), and answers the
// boxes.
export async function morasStanding(session, overlay, what, floor = 1080) {
  let last = null;
  try {
    return await waitFor(() => {
      last = bodies(session, overlay);
      return MORAS.every((id) => moraSized(last[id]) && Math.abs(last[id].bottom - floor) <= 4) ? last : null;
    }, { ms: 45000, every: 250, what });
  } catch (e) {
    e.message += `; last seen ${JSON.stringify(last)}`;
    throw e;
  }
}
