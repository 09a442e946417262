'use strict';
// What the pet's next reactions and the panels opened most will draw, made
// ahead of need one thing a frame, so none of it lands on the frame that
// first shows it: the audio (on the first frame, before anything is on
// screen); then, once the save is in, the pet's sprite in every face, the
// sprites of the rooms on the ranch's page in the faces they show, those of
// the nursery's cribs, and the frame pictures of the ranch, the pet's status
// card and the nursery.
// Once all is made nothing is checked again until what it depends on
// changes. It runs first of the frame's update passes.
let aheadKey = null;

function aheadStep() {
  warmAudio();
  if (!saveReady) return;
  const key = [active, owned.length, ranchPage, sortMode, filtMode, SPECIES.length, dpr,
    Object.keys(shinyOwned).length].join('|');
  if (key === aheadKey) return;
  const babies = babyIdx();
  const wanted = Object.keys(FACES).map((f) => [f, active, false]);
  for (const i of pageItems()) {
    const have = owned.includes(SPECIES[i].id);
    wanted.push(['idle', i, !have]);
    // The faces a room shows now and then (roomFace).
    if (have) wanted.push(['blink', i, false], [Math.sin((slotPh[i] || 0) * 10) < 0 ? 'lookL' : 'lookR', i, false]);
  }
  for (const i of babies) wanted.push(['idle', i, false]);
  if (warmSprite(wanted)) return;
  const frames = [framed(RW, RANCH_H), framed(KW, KH_PET), framed(NW, nurseryHeight(babies.length))];
  if (frames.some(([w, h]) => warmPanelFrame(w, h))) return;
  aheadKey = key;
}
