// Cost of one frame body of the page in headless Chromium (fake bridge):
// median and 99th percentile per frame, in deep idle (the pet parked), with
// the pet awake and standing, busy with every particle list at its cap, with
// the pet walking back and forth, with the life layer busy (the pointer
// swishing over the pet, the lists at their caps), and performing (the
// heaviest acts, or a routine) with fx at its cap, and with the HUD open
// (menu and toy strip, settings panel, pomodoro arc), at play (all eight
// pieces of furniture animating, the ball bouncing, one treat flying and
// one landed, and the egg), with three companions flourishing without a
// break beside the pet, the lists at their caps; then with the ranch, the
// nursery and the pet's card open, and the photo album open on a 1920 x 1080
// photo beside the same frames with it closed. Prints figures only.
import { openPage } from '../tests/e2e/lib/page_browser.mjs';

const FRAMES = 3000;
const env = await openPage();
try {
  const { page } = env;
  const measure = (parked, busy, mode = '', setup = '', teardown = '') => page.evaluate(`(() => {
    const busy = ${busy};
    const mode = '${mode}';
    petHome = ${parked};
    // Walking: a new walk across the floor whenever one ends. Swishing: the
    // pointer sweeps 60 px either side of the pet's middle at 800 px/s.
    const drive = (i, now) => {
      if (mode === 'walk' && walkTarget === null && !flying) walkTarget = petX < winW / 2 ? winW * 0.8 : winW * 0.2;
      if (mode === 'swish') {
        const s = Math.cos(i / 5);
        curX = petX + 60 * Math.sin(i / 5);
        curY = petY - bh / 2;
        curV = 800;
        curVX = 800 * Math.sign(s);
        lastCurT = now;
      }
    };
    ${setup};
    const play = mode === 'play';
    // At play: every piece on the floor 90 px apart, each kept in its animated state.
    const floor = plats[0];
    const kinds = ['bowl', 'cushion', 'box', 'plant', 'music', 'mirror', 'mat', 'jar'];
    if (play) kinds.forEach((k, i) => setProp(k, { x: 200 + 90 * i, y: floor.y, plat: floor, fill: 3 }));
    const animate = (now) => {
      bowl.steamUntil = now + 1000;
      cushionPoof = now + 500;
      matPoof = now + 500;
      boxHide = now + 1000;
      plant.steamUntil = music.spinUntil = jar.raidUntil = Date.now() + 1000;
      if (!ball || (ball.vy === 0 && Math.abs(ball.vx) < 5)) ball = { x: 1100, y: 60, vx: 160, vy: 0, r: 9, rot: 0 };
      if (!treatFly) treatFly = { x: 300, y: floor.y - 40, vx: 120, vy: -700, kind: 1 };
      if (!treat || now - treat.t0 > 9000) treat = { x: 1300, y: floor.y, t0: now, kind: 0 };
      if (!egg) egg = { x: 1500, y: floor.y, plat: floor, t0: now - 100000, wob: 1 };
      egg.t0 = Math.max(egg.t0, now - 140000);
    };
    // Companions with a flourish each (a ring, a drift and a rain of
    // particles), kept flourishing.
    const moraCount = mode === 'moras' ? 3 : 0;
    moras.length = 0;
    for (const id of ['prism', 'shade', 'gold'].slice(0, moraCount)) {
      if (!owned.includes(id)) owned.push(id);
      spawnMora(speciesIndexOf(id));
    }
    const flourish = (now) => {
      for (const p of moras) if (!p.sigT && !p.fly) { p.sigT = now + 900; p.sigId = SPECIES[p.sp].sig; p.sigDid = 0; }
    };
    const fill = () => {
      while (fx.length < 80) fx.push({ x: Math.random() * winW, y: Math.random() * winH, vx: 20, vy: -20, life: 1, c: '#ffd75e' });
      while (bangs.length < 90) bangs.push({ x: 200, y: 300, life: 1, t: 'HEY!' });
      while (hearts.length < 50) hearts.push({ x: 300, y: 300, life: 1 });
      while (ripples.length < 70) ripples.push({ x: 400, y: 500, r: 0, life: 1 });
      while (zzzs.length < 20) zzzs.push({ x: 500, y: 400, life: 1 });
      while (crumbs.length < 30) crumbs.push({ x: 600, y: 100, vy: 0, life: 1, floor: 700 });
      while (gravRings.length < 10) gravRings.push({ x: 700, y: 500, r: 60, life: 1 });
    };
    const times = [];
    let now = performance.now();
    for (let i = 0; i < ${FRAMES}; i++) {
      if (busy) fill();
      now += 16.7;
      drive(i, now);
      if (play) animate(now);
      if (moraCount) flourish(now);
      const t0 = performance.now();
      frameBody(now);
      times.push(performance.now() - t0);
    }
    fx.length = bangs.length = hearts.length = ripples.length = zzzs.length = crumbs.length = gravRings.length = 0;
    if (play) {
      kinds.forEach((k) => setProp(k, null));
      ball = treat = treatFly = egg = null;
      boxHide = 0;
    }
    if (moraCount) moras.length = 0;
    ${teardown};
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  // The pet performing, fx held at its cap: the heaviest acts in turn
  // (singularity, firebreath, spectrum) with a pulsar's quirks ticking
  // beside it, or the party routine; trait particles every frame.
  const perform = (mode) => page.evaluate(`(() => {
    const ACTS = ['pulsar', 'drago', 'prism'];
    const pulsar = SPECIES.find((s) => s.id === 'pulsar');
    petHome = false; flying = false; state = 'idle'; petX = winW / 2; petY = floorAt(petX);
    let k = 0;
    const times = [];
    let now = performance.now();
    for (let i = 0; i < ${FRAMES}; i++) {
      while (fx.length < FX_CAP) fx.push({ x: Math.random() * winW, y: Math.random() * winH, vx: 20, vy: -20, life: 1, c: '#ffd75e' });
      nextTraitFx = 0;
      if ('${mode}' === 'acts' && !sigT0) {
        const id = ACTS[k++ % 3];
        active = SPECIES.findIndex((s) => s.id === id);
        flying = false; petY = floorAt(petX);
        sigId = SPECIES[active].sig; sigT0 = now; sigInit = 0;
        sigWow(now, SPECIES[active], petX, petY);
      }
      if ('${mode}' === 'routine' && !accAct) {
        active = SPECIES.findIndex((s) => s.id === 'pulsar');
        flying = false; petY = floorAt(petX);
        startAccAct('party', now);
      }
      now += 16.7;
      const t0 = performance.now();
      frameBody(now);
      legTick(pulsar, petX + 120, petY, 0.0167, false, false, () => {});
      times.push(performance.now() - t0);
    }
    sigT0 = 0; sigId = null; accAct = null; propSpin = 0;
    fx.length = bangs.length = hearts.length = ripples.length = zzzs.length = crumbs.length = gravRings.length = 0;
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    times.sort((a, b) => a - b);
    return { mean, median: times[Math.floor(times.length / 2)], p99: times[Math.floor(times.length * 0.99)] };
  })()`);
  await measure(false, false); // warm-up: the compiler's first passes are not counted
  const print = (name, r) => console.log(`frameBody ${name} (n=${FRAMES}): mean ${r.mean.toFixed(4)} ms, median ${r.median.toFixed(4)} ms, p99 ${r.p99.toFixed(4)} ms`);
  for (const [name, parked, busy, mode, setup, teardown] of [['deep idle', true, false], ['the pet awake', false, false],
    ['busy, lists at their caps', false, true], ['the pet walking', false, false, 'walk'],
    ['the life layer busy, pointer swishing by the pet, lists at their caps', false, true, 'swish'],
    ['at play: furniture, ball, treats and egg', false, false, 'play'],
    ['three companions awake and flourishing, lists at their caps', false, true, 'moras'],
    // The HUD: the menu unfolded with the toy strip, the settings panel, the pomodoro arc.
    ['the pet awake, menu and toy strip open', false, false, '', 'fabOpen = toyboxOpen = true', 'fabOpen = toyboxOpen = false'],
    ['the pet awake, settings panel open', false, false, '', 'settingsOpen = true', 'settingsOpen = false'],
    ['the pet awake, pomodoro arc', false, false, '', "pomo = true; pomoPhase = 'focus'; pomoLen = 1500000; pomoUntil = Date.now() + 600000",
      'pomo = false']]) {
    print(name, await measure(parked, busy, mode, setup, teardown));
  }
  await perform('acts'); // warm-up of the act scripts
  print('heaviest acts, pulsar quirks, trait particles, fx at its cap', await perform('acts'));
  print('party routine, pulsar quirks, trait particles, fx at its cap', await perform('routine'));
  // The panels: twelve owned species animating in their rooms, eight babies
  // bouncing in their cribs, the pet's status card with its live sprite.
  const panels = [
    ['the ranch open, 12 rooms', `owned = SPECIES.slice(0, 12).map((s) => s.id); toggleRanch(true);`],
    ['the nursery, 8 cribs', `toggleRanch(false); for (let k = 0; k < 8; k++) {
      SPECIES.push({ id: 'hyb' + k, name: 'Babe' + k, r: k % 3, shape: 'round', pal: SPECIES[k].pal, top: [], bornAt: Date.now() });
      slotPh.push(0); owned.push('hyb' + k); } toggleNursery(true);`],
    ["the pet's card", `toggleNursery(false); openCard('pet');`],
  ];
  for (const [name, setup] of panels) {
    await measure(false, false, '', setup);
    print(name, await measure(false, false));
  }
  // The album on the full-window layer, showing a decoded 1920 x 1080 photo
  // (noise, so nothing about it is cheap to draw), measured right after the
  // same frames with it closed.
  await page.evaluate(`(async () => {
    const c = document.createElement('canvas');
    c.width = 1920;
    c.height = 1080;
    const g = c.getContext('2d');
    const px = g.createImageData(1920, 1080);
    for (let i = 0; i < px.data.length; i++) px.data[i] = (i & 3) === 3 ? 255 : (Math.random() * 256) | 0;
    g.putImageData(px, 0, 0);
    const img = new Image();
    img.src = c.toDataURL('image/png');
    await img.decode();
    window.benchPhoto = img;
  })()`);
  const albumSetup = "albumList = ['glimmora_1.png']; albumIdx = 0; albumImgs = Object.create(null); " +
    "albumImgs['glimmora_1.png'] = window.benchPhoto; albumOpen = true";
  const albumTeardown = 'albumOpen = false; albumList = []; albumImgs = Object.create(null)';
  // The pet's card, opened last above, is closed first.
  await page.evaluate('closeCard()');
  await measure(false, false, '', albumSetup, albumTeardown);
  print('the pet awake, album closed', await measure(false, false));
  print('the pet awake, album open on a 1920 x 1080 photo', await measure(false, false, '', albumSetup, albumTeardown));
  console.log('(the page clock is coarse in Chromium; the mean is the figure to read for cheap frames)');
} finally {
  await env.close();
}
