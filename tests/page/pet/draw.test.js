'use strict';
// The pet's body transform and the drawing of its shadow and body.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const near = (a, b) => Math.abs(a - b) < 1e-9;

test('petTransform: a saturating squash, shock and yawn stretches, the spin and its settling pop', () => {
  const page = loadPage({ until: 'main.js', pageNow: 10000 });
  // Each case is compared with the same frame without it (breathing held
  // still by a flat sine).
  const cases = [
    // [setup, now, sx factor, sy factor] relative to the plain frame at that time
    ['squash = 2', 0, 1 + 1 * 0.25, 1 - 1 * 0.18],
    ['squash = -2', 0, 1 - 1 * 0.25, 1 + 1 * 0.18],
    ['squash = 8', 0, 1 + 1.6 * 0.25, 1 - 1.6 * 0.18],
    ['squash = 2; reduceMotion = true', 0, 1 + 0.4 * 0.25, 1 - 0.4 * 0.18],
    ['shockUntil = 1', 0, 1 - 0.12 * 0.7, 1 + 0.12],
    ['stretchUntil = 1', 0, 1 - 0.16 * 0.6, 1 + 0.16],
  ];
  for (const [setup, now, fx, fy] of cases) {
    page.run(`state = 'idle'; squash = 0; shockUntil = stretchUntil = spinT0 = 0; reduceMotion = false;
      level = 0; sizeMul = 1; SPECIES[active].mv = 'walk'; Math.sin = (x) => 0`);
    page.run(`petTransform(${now}, 0)`);
    const [sx0, sy0] = page.get('[petSX, petSY]');
    page.run(`${setup}; petTransform(${now}, 0)`);
    const [sx, sy] = page.get('[petSX, petSY]');
    assert.ok(near(sx / sx0, fx) && near(sy / sy0, fy), `${setup}: ${sx / sx0} ${sy / sy0}`);
  }
  page.run('spinT0 = 1000; squashV = 0; petTransform(1000 + 310, 0)');
  assert.ok(near(page.run('spinA'), (1 - 0.125) * 2 * Math.PI), 'half way: seven eighths of the turn');
  page.run('petTransform(1000 + 620, 0)');
  assert.deepEqual(page.get('[spinT0, spinA, squashV]'), [0, 0, 3], 'the end of the spin lands a pop');
});

test('the standing pet: shadow on the support, body with its feet on it; nothing while parked or hidden', () => {
  const page = loadPage({ until: 'main.js', pageNow: 10000 });
  const ops = page.drawn;
  const images = () => ops.filter((o) => o[0] === 'drawImage');
  page.run("level = 0; sizeMul = 1; petX = 400; petY = 650; squash = 0; Math.sin = () => 0; SPECIES[active].mv = 'walk'");
  page.run('petTransform(10000, 0)');
  ops.length = 0;
  page.run('drawPetShadow(10000, 650); drawPet(10000)');
  const [shadow, body] = images();
  assert.equal(shadow[1], page.run('shadowImg()'));
  const s = 1.3;
  const w = 36 * s * 1.1;
  assert.deepEqual(shadow.slice(2).map((v) => +v.toFixed(6)), [400 - w / 2, 646, w, w * 0.27].map((v) => +v.toFixed(6)));
  assert.equal(body[1], page.run('sprite(lastFace, active, false)'));
  assert.deepEqual(body.slice(2).map((v) => +v.toFixed(6)), [-18 * s, -26 * s, 36 * s, 26 * s].map((v) => +v.toFixed(6)));
  assert.ok(ops.some((o) => o[0] === 'translate' && o[1] === 400 && o[2] === 650), 'the feet are the origin');
  for (const hide of ['petHome = true', 'petHome = false; boxHide = 1e12']) {
    ops.length = 0;
    page.run(`${hide}; drawPetShadow(10000, 650); drawPet(10000)`);
    assert.deepEqual(images(), [], hide);
  }
});

// A page with the plain sprout standing at (400, 650): no breathing (flat
// sine) unless a test puts the real one back.
function standingPage(opts = {}) {
  const page = loadPage({ until: 'main.js', pageNow: 10000, ...opts });
  page.run(`realSin = Math.sin; level = 0; sizeMul = 1; petX = 400; petY = 650; squash = 0; jigX = 0;
    state = 'idle'; walkTarget = null; Math.sin = () => 0`);
  const ops = page.drawn;
  return { page, ops, images: () => ops.filter((o) => o[0] === 'drawImage') };
}

// The drawImage arguments drawSpr gives doodad id centred on (x, y) at scale s.
function sprBox(page, id, x, y, s) {
  const [w, h] = page.get(`[sprImg('${id}').width, sprImg('${id}').height]`);
  return [Math.floor(x - w * s / 2 + 0.5), Math.floor(y - h * s / 2 + 0.5), w * s, h * s];
}

test('breathing: a sleeper breathes slower and deeper; held it breathes as awake', () => {
  const { page } = standingPage();
  const f = page.run('2.6 * animProf(active).breathe');
  // [state, held, depth, rate]
  const cases = [['idle', false, 0.028, f], ['sleeping', false, 0.05, 1.2], ['sleeping', true, 0.028, 1.2]];
  for (const [st, hold, depth, rate] of cases) {
    page.run(`state = '${st}'; held = ${hold}`);
    // sin = 1 gives the depth; sin(x) = x at t = 1 s gives depth x rate.
    page.run('Math.sin = () => 1; petTransform(1000, 0)');
    const a = page.run('petSX / blobSize().scale - 1');
    page.run('Math.sin = (x) => x; petTransform(1000, 0)');
    const ar = page.run('petSX / blobSize().scale - 1');
    assert.ok(near(a, depth) && near(ar / a, rate), `${st} held=${hold}: ${a} ${ar / a}`);
    assert.ok(near(page.run('petSY / blobSize().scale - 1'), -0.7 * depth * rate), 'taller as it breathes in');
  }
});

test('gait and dance tilts set the frame tilt; a scurry nibbles; other frames keep the motion mode tilt', () => {
  const { page } = standingPage();
  const now = 12345;
  const t = now / 1000;
  // [movement style, walking, dance start, climbing, expected angle (null: untouched), munching]
  const cases = [
    ['walk', true, 0, false, Math.sin(t * 9) * 0.11, false],
    [undefined, true, 0, false, Math.sin(t * 9) * 0.11, false],
    ['scurry', true, 0, false, Math.sin(t * 15) * 0.17, true],
    ['hover', true, 0, false, Math.sin(t * 3) * 0.05, false],
    ['blink', true, 0, false, null, false],
    ['walk', false, 0, false, null, false],
    ['walk', false, now - 1000, false, Math.sin(now / 85) * 0.24, false],
    ['scurry', true, now - 1000, false, Math.sin(now / 85) * 0.24, true],
    ['walk', false, now - 1700, false, null, false],
    ['walk', false, now - 1000, true, null, false],
  ];
  page.run('Math.sin = realSin');
  for (const [mv, walking, dance, climb, want, munch] of cases) {
    page.run(`SPECIES[active].mv = ${JSON.stringify(mv)}; walkTarget = ${walking ? 900 : null};
      danceT0 = ${dance}; climbing = ${climb}; angle = 0.5; munchUntil = 0; petTransform(${now}, 0.016)`);
    const label = `${mv} walking=${walking} dance=${dance} climbing=${climb}`;
    assert.ok(near(page.run('angle'), want === null ? 0.5 : want), label);
    assert.equal(page.run('munchUntil'), munch ? now + 90 : 0, label);
  }
});

test('a hover species floats 0.8 to 5.2 px above its feet point; its shadow stays on the support', () => {
  const { page, ops, images } = standingPage();
  page.run("active = 44; Math.sin = realSin");
  let low = Infinity;
  let high = -Infinity;
  for (let now = 10000; now < 13000; now += 7) {
    ops.length = 0;
    page.run(`petTransform(${now}, 0.007); drawPetShadow(${now}, 650); drawPet(${now})`);
    const lift = 650 - ops.find((o) => o[0] === 'translate')[2];
    low = Math.min(low, lift);
    high = Math.max(high, lift);
    assert.equal(images()[0][3], 646, 'the shadow on the support');
  }
  assert.ok(low >= 0.8 - 1e-9 && low < 0.81 && high <= 5.2 + 1e-9 && high > 5.19, `${low} .. ${high}`);
});

test('a legendary gets a halo at 55 % under it; a wisp is drawn at 85 %, times the act fade', () => {
  const { page, ops } = standingPage();
  // [species, act fade, halo drawn, body alpha]
  const cases = [[0, 1, false, 1], [21, 1, true, 1], [6, 1, false, 0.85], [6, 0.5, false, 0.425], [0, 0.3, false, 0.3]];
  for (const [sp, fade, halo, alpha] of cases) {
    page.run(`active = ${sp}; petAlpha = ${fade}; petTransform(10000, 0)`);
    ops.length = 0;
    page.run('drawPetShadow(10000, 650); drawPet(10000)');
    // The alpha in force at each image draw.
    let a = 1;
    const drawn = [];
    for (const o of ops) {
      if (o[0] === 'set' && o[1] === 'globalAlpha') a = o[2];
      if (o[0] === 'drawImage') drawn.push([o[1], a]);
    }
    const haloAt = drawn.findIndex(([img]) => img === page.run('haloImg()'));
    assert.equal(haloAt >= 0, halo, `species ${sp}`);
    if (halo) assert.equal(drawn[haloAt][1], 0.55);
    assert.ok(near(drawn[drawn.length - 1][1], alpha), `species ${sp} fade ${fade}: ${drawn[drawn.length - 1][1]}`);
    assert.equal(page.run('ctx.globalAlpha'), 1, 'alpha back to 1');
  }
});

test('reduced motion: no shear, pull or spin turn; tilts cut to 35 %', () => {
  const { page, ops } = standingPage();
  page.run(`jigX = 0.2; held = true; heldStretch = 0.3; heldStretchAng = 0.7; spinT0 = 9800; leanSm = 0.05;
    Math.sin = realSin; petTransform(10000, 0)`);
  const lean = page.run('leanTilt');
  const spin = page.run('spinA');
  for (const reduce of [false, true]) {
    page.run(`reduceMotion = ${reduce}`);
    ops.length = 0;
    page.run('drawPet(10000, 0.1)');
    const moves = ops.filter((o) => ['rotate', 'transform', 'scale'].includes(o[0]))
      .map((o) => [o[0], ...o.slice(1).map((v) => +v.toFixed(6))]);
    const tilt = +((0.1 + lean) * (reduce ? 0.35 : 1)).toFixed(6);
    const want = reduce ? [['rotate', tilt]] : [['rotate', tilt], ['transform', 1, 0, 0.2, 1, 0, 0],
      ['rotate', +spin.toFixed(6)], ['rotate', 0.7], ['scale', 1.3, +(1 - 0.3 * 0.45).toFixed(6)], ['rotate', -0.7]];
    assert.deepEqual(moves, want, `reduceMotion ${reduce}`);
  }
});

test('what the pet wears and carries: accessory with its motion, pacifier, umbrella, wings and legs', () => {
  const { page, ops, images } = standingPage();
  page.run(`seen = []; drawAcc = (c, id, x, y, u) => seen.push(['acc', id, x, y, u, accMV && { ...accMV }]);
    drawPaci = (c, x, y, u) => seen.push(['paci', x, y, u]);
    drawWings = (c, t, sx, sy, flap, col) => seen.push(['wings', t, sx, sy, flap, col]);
    drawLegs = (c, t, sx, sy) => seen.push(['legs', t, sx, sy]);
    LEG = { cliff: { wings: '#7a3a4a', legs: true }, sprout: { wings: '#fff' } };
    drawImage0 = ctx.drawImage; ctx.drawImage = (...a) => { seen.push(['image']); return drawImage0(...a); }`);
  const frame = (setup) => {
    page.run(`active = 0; SPECIES[0] = sprout0; accEquip = {}; flying = webbing = false; wxRainy = () => false; jigX = 0;
      ${setup}; petTransform(10000, 0); seen = []`);
    ops.length = 0;
    page.run('drawPet(10000, 0.1)');
    return page.get('[seen, petSX, petSY, accMV]');
  };
  page.run('sprout0 = SPECIES[0]');

  let [seen, sx, sy, mv] = frame("accEquip = { sprout: 'cap' }; jigX = 0.2; squash = 2");
  assert.deepEqual(seen.map((s) => s[0]), ['image', 'acc'], 'the accessory over the body');
  const [, id, x, y, u, worn] = seen[1];
  assert.deepEqual([id, x, y, u], ['cap', 0, -26 * sy + 2, Math.max(1.2, sy * 0.9)]);
  assert.deepEqual(worn, { jig: 0.2, lean: 0.1 + page.run('leanTilt'), bob: 0, sq: page.run('msq'), t: 10, ph: 0 });
  assert.equal(mv, null, 'the motion record is cleared after the draw');
  page.run("drawAcc = () => { throw new Error('bad art'); }");
  assert.throws(() => frame("accEquip = { sprout: 'cap' }"));
  assert.equal(page.run('accMV'), null, 'cleared when drawing fails too');
  page.run('drawAcc = () => {}');

  [seen, sx, sy] = frame("SPECIES[0] = Object.assign({}, sprout0, { id: 'hyb9', bornAt: Date.now() - 1000 })");
  assert.deepEqual(seen, [['image'], ['paci', 0, -26 * sy * 0.42, Math.max(1, sy * 0.85)]], 'a baby hybrid sucks its pacifier');
  [seen] = frame("SPECIES[0] = Object.assign({}, sprout0, { id: 'hyb9', bornAt: Date.now() - 2 * 3600000 })");
  assert.deepEqual(seen, [['image']], 'a grown hybrid has none');

  [seen, sx, sy] = frame('wxRainy = () => true');
  assert.deepEqual(images().at(-1).slice(1), [page.run("sprImg('umbra')"), ...sprBox(page, 'umbra', 13 * sx, -26 * sy * 0.72, Math.max(2, sx * 1.6))],
    'the umbrella beside the head while it rains');

  // [setup, expected calls around the body]
  const quirks = [
    ['active = 21', [['wings', 10, 'sx', 'sy', false, '#7a3a4a'], ['image']]],
    ['active = 21; flying = true', [['wings', 10, 'sx', 'sy', true, '#7a3a4a'], ['image']]],
    ['active = 21; webbing = true', [['wings', 10, 'sx', 'sy', false, '#7a3a4a'], ['legs', 10, 'sx', 'sy'], ['image']]],
    ['active = 0', [['image']]],
  ];
  for (const [setup, want] of quirks) {
    [seen, sx, sy] = frame(setup);
    const named = seen.map((s) => s.map((v) => (v === sx ? 'sx' : v === sy ? 'sy' : v)));
    assert.deepEqual(named, want, setup);
  }
});

test('the snowflake glints for 80 ms in every 2.2 s of snow, above the head', () => {
  const { page, images } = standingPage();
  page.run('wxSnowy = () => true; Math.sin = realSin');
  const flake = page.run("sprImg('flake')");
  let shown = 0;
  for (let now = 22000; now < 24200; now++) {
    page.run(`petTransform(${now}, 0.001)`);
    const before = images().length;
    page.run(`drawPet(${now})`);
    const drawn = images().slice(before).filter((o) => o[1] === flake);
    if (!drawn.length) continue;
    shown++;
    const [sx, sy] = page.get('[petSX, petSY]');
    const t = now / 1000;
    assert.deepEqual(drawn[0].slice(2), sprBox(page, 'flake', Math.sin(t * 3) * 14 * sx, -26 * sy - 6 - Math.sin(t * 5) * 3, 2));
  }
  assert.equal(shown, 80);
});

test('the silk line: to the pointer while hanging, shooting out in the webshot act, none without a pointer', () => {
  const { page, ops } = standingPage();
  page.run('petTransform(10000, 0)');
  const sy = page.run('petSY');
  const top = [400, 650 - 26 * sy + 2];
  // [setup, end point, sag, end square]; the pointer is at (430, 600) when known.
  const cases = [
    ['webbing = true', [430, 600], (92 - Math.hypot(30, 600 - top[1])) * 0.1, true],
    ['webbing = true; curX = 700; curY = 200', [700, 200], 0, true],
    ["sigId = 'webshot'; sigT0 = 10000 - 190", [(400 + 430) / 2, (top[1] + 600) / 2], 0, false],
    ["sigId = 'webshot'; sigT0 = 10000 - 500", [430, 600], 0, false],
    ["sigId = 'spin'; sigT0 = 10000 - 190", null],
    ['webbing = true; curX = curY = -9999', null],
    ["sigId = 'webshot'; sigT0 = 10000 - 190; curX = curY = -9999", null],
    ['webbing = true; petHome = true', null],
  ];
  for (const [setup, end, sag, square] of cases) {
    page.run(`webbing = petHome = false; sigId = null; sigT0 = 0; curX = 430; curY = 600; ${setup}`);
    ops.length = 0;
    page.run('drawSilkLine(10000)');
    const curve = ops.find((o) => o[0] === 'quadraticCurveTo');
    if (!end) {
      assert.equal(ops.length, 0, setup);
      continue;
    }
    assert.deepEqual(ops.find((o) => o[0] === 'moveTo').slice(1), top, setup);
    const [cx, cy, ex, ey] = curve.slice(1);
    assert.ok(near(ex, end[0]) && near(ey, end[1]), `${setup}: end ${ex} ${ey}`);
    assert.ok(near(cx, (top[0] + ex) / 2) && near(cy, (top[1] + ey) / 2 + sag), `${setup}: control ${cx} ${cy}`);
    assert.ok(ops.some((o) => o[0] === 'stroke'));
    const rect = ops.find((o) => o[0] === 'fillRect');
    assert.deepEqual(rect && rect.slice(1).map((v) => +v.toFixed(6)), square ? [ex - 2, ey - 2, 4, 4].map((v) => +v.toFixed(6)) : undefined, setup);
  }
});

test('the blanket is opaque until its last 600 ms, with a note now and then; the snack rocks where it lies', () => {
  const { page, ops, images } = standingPage();
  page.run('blanketX = 300; blanketY = 420; blanketUntil = 20000');
  const blanket = page.run("sprImg('blanket')");
  const note = page.run("sprImg('note', '#8fd4f0')");
  // [now, alpha of the blanket (null: none), note shown]
  const cases = [[12050, 1, true], [12100, 1, false], [19400, 1, false], [19700, 0.5, false], [19250, 1, true], [20000, null]];
  for (const [now, alpha, withNote] of cases) {
    ops.length = 0;
    page.run(`drawBlanket(${now})`);
    if (alpha === null) {
      assert.deepEqual(images(), [], `${now}`);
      continue;
    }
    const drawn = images();
    assert.deepEqual(drawn[0].slice(1), [blanket, ...sprBox(page, 'blanket', 300, 420, 3)]);
    assert.ok(near(ops.find((o) => o[0] === 'set' && o[1] === 'globalAlpha')[2], alpha), `${now}`);
    assert.deepEqual(drawn.slice(1).map((o) => o.slice(1)), withNote ? [[note, ...sprBox(page, 'note', 314, 406, 1.4)]] : [], `${now}`);
    assert.equal(page.run('ctx.globalAlpha'), 1);
  }
  for (const kind of ['folder', 'file', undefined]) {
    page.run(`snack = { x: 120, y: 640, kind: ${JSON.stringify(kind)} }`);
    ops.length = 0;
    page.run('drawSnack(10000)');
    assert.ok(ops.some((o) => o[0] === 'translate' && o[1] === 120 && o[2] === 640));
    assert.deepEqual(images()[0].slice(1), [page.run(`sprImg('${kind === 'folder' ? 'folder' : 'file'}')`), ...sprBox(page, kind === 'folder' ? 'folder' : 'file', 0, -9, 2)]);
  }
});

test('buff icons above the head: chili rush and coffee buzz, shown in the box, not while parked', () => {
  const { page, ops, images } = standingPage({ wallNow: 1.7e12 });
  page.run('petTransform(10000, 0)');
  const sy = page.run('petSY');
  const chili = [page.run("sprImg('chili')"), ...sprBox(page, 'chili', 386, 650 - 26 * sy - 14, 2)];
  const coffee = [page.run("sprImg('coffee')"), ...sprBox(page, 'coffee', 414, 650 - 26 * sy - 14, 2)];
  // [setup, icons]
  const cases = [
    ['hyperUntil = 10001', [chili]],
    ['noSleepUntil = Date.now() + 1', [coffee]],
    ['hyperUntil = 20000; noSleepUntil = Date.now() + 300000', [chili, coffee]],
    ['hyperUntil = 10000; noSleepUntil = Date.now()', []],
    ['hyperUntil = 20000; noSleepUntil = Date.now() + 1; boxHide = 20000', [chili, coffee]],
    ['hyperUntil = 20000; noSleepUntil = Date.now() + 1; petHome = true', []],
  ];
  for (const [setup, want] of cases) {
    page.run(`hyperUntil = noSleepUntil = boxHide = 0; petHome = false; ${setup}`);
    ops.length = 0;
    page.run('drawBuffIcons(10000)');
    assert.deepEqual(images().map((o) => o.slice(1)), want, setup);
  }
});

test('the frame draws back to front: shadow, snack, crumbs, silk line, body, effects, blanket, buff icons', () => {
  const { page, ops } = standingPage();
  // The webshot act holds its line for this frame (the act pass is held still);
  // the HUD, drawn over all of it, is left out.
  page.run('sigStep = () => {}; drawHud = () => {}');
  page.run(`petTransform(10000, 0); crumbs.push({ x: 300, y: 500, vy: 0, life: 1, floor: 650 });
    snack = { x: 200, y: 650, kind: 'file' }; sigId = 'webshot'; sigT0 = 9950; curX = 500; curY = 300;
    hearts.push({ x: 600, y: 500, life: 1 }); blanketX = 700; blanketY = 400; blanketUntil = 20000; hyperUntil = 20000`);
  const names = new Map([['shadow', 'shadowImg()'], ['snack', "sprImg('file')"], ['body', 'sprite(lastFace, active, false)'],
    ['heart', "sprImg('heart')"], ['blanket', "sprImg('blanket')"], ['chili', "sprImg('chili')"]]);
  page.run('frameBody(10016)');
  const imgs = new Map([...names].map(([k, code]) => [page.run(code), k]));
  const seq = [];
  let fill = null;
  for (const o of ops) {
    if (o[0] === 'set' && o[1] === 'fillStyle') fill = o[2];
    if (o[0] === 'fillRect' && fill === '#ffd27f') seq.push('crumb');
    if (o[0] === 'stroke') seq.push('silk');
    if (o[0] === 'drawImage' && imgs.has(o[1])) seq.push(imgs.get(o[1]));
  }
  assert.deepEqual(seq.filter((s, i) => s !== seq[i - 1]), ['shadow', 'snack', 'crumb', 'silk', 'body', 'heart', 'blanket', 'chili']);
});
