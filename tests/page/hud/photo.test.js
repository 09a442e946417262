'use strict';
// Photo mode (what is hidden, when the canvas is encoded, its outcomes), the
// share card and the daily selfie (stems, sizes, contents, outcomes).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');
const { NOW, fixture, loaded } = require('../profile/helper');

// Off-screen canvases encode to a PNG data URL and record their size.
function encodingCanvases(page) {
  page.run(`var encoded = []; const makeEl = document.createElement;
    document.createElement = (tag) => {
      const el = makeEl(tag);
      if (tag === 'canvas') el.toDataURL = () => { encoded.push([el.width, el.height]); return 'data:image/png;base64,QUJD'; };
      return el;
    };
    var texts = []; const realText = drawText;
    drawText = (c, t, ...a) => { texts.push(String(t)); return realText(c, t, ...a); };
    var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k);`);
}

async function startedPage(answers = {}) {
  const page = loadPage({ width: 1000, height: 600, wallNow: NOW,
    answers: { load_state: JSON.stringify({ ver: 2, seen: true, petHome: false, lastSelfie: '2026-12-14' }), ...answers } });
  await page.flush();
  page.setNow(1000);
  page.frame();
  encodingCanvases(page);
  page.run(`var log = []; const realHud = drawHud; drawHud = (now) => { log.push('hud'); realHud(now); };
    cv.toDataURL = () => { log.push('encode ' + photoHide); return 'data:image/png;base64,UE5H'; }`);
  return page;
}

// Counts the panels shown in the world (showPanel calls) from now on.
const countPanels = (page) => page.run('var panelsShown = 0; const show1 = showPanel; showPanel = (...a) => { panelsShown++; return show1(...a); }');

test('photo mode hides the interface, poses the pet and saves the canvas 160 ms later', async () => {
  const page = await startedPage({ save_png: '/d/photos/x.png' });
  countPanels(page);
  page.run('toggleRanch(true); settingsOpen = true; photoMode()');
  assert.deepEqual(page.get('[settingsOpen, photoHide, contentUntil, winkUntil, hearts.length]'), [false, true, 3500, 2100, 1]);
  page.setNow(1016);
  page.frame();
  page.advance(144);
  assert.deepEqual(page.get('log'), ['encode true'], 'the frame drawn after the press left the HUD out');
  assert.equal(page.run('panelsShown'), 0, 'the open ranch was left out of the picture');
  assert.deepEqual(page.callsOf('save_png'), [{ data: 'UE5H', name: 'glimmora_' + page.wall }]);
  assert.match(page.callsOf('save_png')[0].name, /^glimmora_\d{13}$/);
  assert.deepEqual(page.get('[photoHide]'), [false], 'the interface is back as the save starts');
  page.setNow(1300);
  page.frame();
  assert.ok(page.run('panelsShown') > 0, 'the ranch is shown again');
  await page.flush();
  assert.deepEqual(page.get('[bangs.map((b) => b.t), sounds]'), [['SAVED'], ['reveal']]);
});

test('with frames coming only from the watchdog, a frame without the HUD is drawn before encoding', async () => {
  const page = await startedPage({ save_png: '/d/photos/x.png' });
  page.run('photoMode()');
  // No animation frame arrives; the watchdog's next turn is after the snapshot.
  page.advance(160);
  assert.deepEqual(page.get('log'), ['encode true']);
  assert.equal(page.callsOf('save_png').length, 1);
});

test('a canvas that cannot be encoded, or a refused save, shows PHOTO FAILED and brings the interface back', async () => {
  const cases = [
    ['cv.toDataURL = () => "data:image/png;base64,"', {}],
    ['cv.toDataURL = () => { throw new Error("tainted"); }', {}],
    ['cv.toDataURL = () => "data:image/jpeg;base64,AAAA"', {}],
    ['0', { save_png: () => { throw 'invalid png structure'; } }],
  ];
  for (const [setup, answers] of cases) {
    const page = await startedPage(answers);
    page.run(setup);
    page.run('photoMode()');
    page.advance(160);
    await page.flush();
    assert.deepEqual(page.get('[photoHide, bangs.map((b) => b.t)]'), [false, ['PHOTO FAILED']], setup);
  }
});

test('a photo taken with the album open joins the album', async () => {
  const page = await startedPage({ save_png: '/d/photos/x.png', list_photos: ['share_1.png'], load_photo: 'AAAA' });
  await page.run('openAlbum()');
  page.run('photoMode()');
  page.advance(160);
  await page.flush();
  const taken = page.callsOf('save_png')[0].name + '.png';
  assert.deepEqual(page.get('[albumList, albumShownName()]'), [[taken, 'share_1.png'], taken]);
});

test('the share card: 800 x 450, its texts and shelf, then the folder opens', async () => {
  const f = fixture();
  const page = await loaded(f, { answers: { save_png: '/d/photos/share.png' } });
  encodingCanvases(page);
  page.run('var shelf = []; const realSprite = sprite; sprite = (face, i, ...a) => { if (face === "idle") shelf.push(i); return realSprite(face, i, ...a); }');
  assert.equal(await page.run('shareCard()'), true);
  assert.deepEqual(page.get('encoded'), [[800, 450]]);
  assert.deepEqual(page.callsOf('save_png'), [{ data: 'QUJD', name: 'share_' + NOW }]);
  const base = page.run('SPECIES.filter((s) => !s.id.startsWith("hyb")).length');
  const texts = page.get('texts');
  const rarity = page.run('RARITY_NAME[SPECIES[active].r]');
  for (const t of ['GLIMMORA', 'DROPLET *', rarity, `DEX 3/${base}   GLIM 777   SHINY 1`, 'PULLS 12   BREEDS 2   PLAYS 4']) {
    assert.ok(texts.includes(t), t);
  }
  const want = page.get(`owned.map(speciesIndexOf).sort((a, b) => SPECIES[b].r - SPECIES[a].r || b - a)`);
  assert.deepEqual(page.get('shelf'), want);
  assert.deepEqual(page.get('[bangs.map((b) => b.t).slice(-1), sounds]'), [['CARD SAVED!'], ['reveal']]);
  assert.equal(page.callsOf('open_photos').length, 1);
});

test('the shelf shows at most the eight rarest owned species', () => {
  const page = loadPage({ until: 'main.js' });
  page.run('owned = SPECIES.filter((s) => !s.id.startsWith("hyb")).map((s) => s.id).concat(["nope", SPECIES[0].id])');
  const shelf = page.get('rareShelf()');
  const all = page.get('SPECIES.map((s, i) => i).filter((i) => !SPECIES[i].id.startsWith("hyb"))' +
    '.sort((a, b) => SPECIES[b].r - SPECIES[a].r || b - a).slice(0, 8)');
  assert.deepEqual(shelf, all);
});

test('a share card that fails to save or to draw shows CARD FAILED', async () => {
  for (const [setup, answers] of [['0', { save_png: () => { throw 'disk full'; } }], ['sprite = () => { throw new Error("x"); }', {}]]) {
    const page = await loaded(fixture(), { answers });
    encodingCanvases(page);
    page.run(setup);
    assert.equal(await page.run('shareCard()'), false);
    assert.deepEqual(page.get('bangs.map((b) => b.t).slice(-1)'), ['CARD FAILED']);
    assert.equal(page.callsOf('open_photos').length, 0);
  }
});

test('the daily selfie: 440 x 320, dated, with the mood; lastSelfie moves only when a file was written', async () => {
  const moods = [
    ['begUntil = performance.now() + 500; energy = 0.9', 'NEEDY'],
    ['energy = 0.63', 'PLAYFUL'],
    ['energy = 0.29', 'LAZY'],
    ['energy = 0.62', 'CONTENT'],
  ];
  for (const [setup, mood] of moods) {
    const page = await loaded({ ...fixture(), lastSelfie: '2026-12-13' }, { answers: { save_png: '/d/photos/s.png' } });
    encodingCanvases(page);
    page.run(setup + '; dirty = false');
    assert.equal(await page.run('dailySelfie()'), true);
    assert.deepEqual(page.get('encoded'), [[440, 320]]);
    assert.deepEqual(page.callsOf('save_png'), [{ data: 'QUJD', name: 'selfie_' + NOW }]);
    const texts = page.get('texts');
    assert.ok(texts.includes('2026.12.14') && texts.includes('TODAY: ' + mood), mood);
    assert.deepEqual(page.get('[lastSelfie, dirty, bangs.map((b) => b.t).slice(-1)]'), ['2026-12-14', true, ['SELFIE!']]);
  }
  const page = await loaded({ ...fixture(), lastSelfie: '2026-12-13' }, { answers: { save_png: () => { throw 'x'; } } });
  encodingCanvases(page);
  page.run('dirty = false; bangs.length = 0');
  assert.equal(await page.run('dailySelfie()'), false);
  assert.deepEqual(page.get('[lastSelfie, dirty, bangs.length]'), ['2026-12-13', false, 0]);
});

test('the load takes the selfie 12 s later when none was saved today, once', async () => {
  for (const [last, want] of [['2026-12-13', 1], ['2026-12-14', 0], ['', 1]]) {
    const page = await loaded({ ...fixture(), lastSelfie: last }, { answers: { save_png: '/d/photos/s.png' } });
    encodingCanvases(page);
    page.advance(11900);
    assert.equal(page.callsOf('save_png').length, 0);
    page.advance(60000);
    await page.flush();
    assert.equal(page.callsOf('save_png').filter((a) => a.name.startsWith('selfie_')).length, want, last);
  }
});
