'use strict';
// The update probe: once per start the host fetches a small version file;
// a newer version lights a note in the settings footer. An empty
// UPDATE_URL turns the probe off.

const UPDATE_URL = 'https://glimmora.app/version.txt';

// Whether version text a is newer than b: an optional leading "v", then up
// to three numeric parts compared in order (a part that is not a number, or
// a missing one, counts as 0).
function verNewer(a, b) {
  const parts = (v) => String(v).replace(/^[vV]/, '').split('.').slice(0, 3).map((p) => {
    const n = Number(p);
    return p.trim() !== '' && Number.isFinite(n) ? n : 0;
  });
  const pa = parts(a);
  const pb = parts(b);
  for (let i = 0; i < 3; i++) {
    const x = pa[i] || 0;
    const y = pb[i] || 0;
    if (x !== y) return x > y;
  }
  return false;
}

function checkForUpdate() {
  if (!UPDATE_URL) return Promise.resolve(false);
  return invokeAsync('check_update', { url: UPDATE_URL }).then((v) => {
    if (typeof v !== 'string' || !v || v.length > 64 || !verNewer(v, APP_VER)) return false;
    newVer = v;
    sfx.reveal();
    wakeFrames();
    return true;
  }, () => false);
}
