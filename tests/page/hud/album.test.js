'use strict';
// The photo album: opening, the window of loaded photos (one load at a time),
// presses (close, paging, retry, folder, the two-tap delete tied to the photo
// it was armed on), late replies and the drawing's states.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

// A promise the test settles by hand, returned by a fake command.
function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => { resolve = res; reject = rej; });
  return { promise, resolve, reject };
}

// A page whose commands answer from `pending`: every call of a command in
// `held` gets a deferred answer pushed to pending[cmd]; others answer `answers`.
function albumPage(answers = {}, held = []) {
  const pending = {};
  const page = loadPage({ width: 1280, height: 720, until: 'main.js', answers });
  for (const cmd of held) {
    pending[cmd] = [];
    page.answer(cmd, () => {
      const d = deferred();
      pending[cmd].push(d);
      return d.promise;
    });
  }
  page.run(`monPlats = [{ x: 0, top: 0, y: 720, w: 1280, h: 720 }]; rebuildPlatforms();
    var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k);
    var texts = []; const realText = drawText;
    drawText = (c, t, ...a) => { texts.push(String(t)); return realText(c, t, ...a); };
    // The album is drawn straight each time, its cached picture or not.
    drawPicture = (view, pic, key, box, paint) => paint(view);`);
  const [bx, by, bw, bh] = page.get('albumRect()');
  const at = {
    close: [bx + bw - 8, by - 20], del: [bx + bw - 30, by + bh + 30], folder: [bx + bw / 2, by + bh + 34],
    prev: [bx + 5, by + bh + 10], next: [bx + bw - 10, by + bh + 10], photo: [bx + 20, by + bh / 2],
    outside: [bx - 20, by], card: [bx + bw / 2 + 80, by + bh + 40],
  };
  page.press = (where) => page.run(`albumClick(${at[where][0]}, ${at[where][1]})`);
  page.pending = pending;
  // The texts drawAlbum draws now.
  page.drawn = () => {
    page.run('texts.length = 0; drawAlbum(ctx)');
    return page.get('texts');
  };
  return page;
}

const THREE = ['share_3.png', 'glimmora_1.png', 'selfie_2.png'];

test('the album rectangle sits in the middle of the menu circle\'s display', () => {
  const page = albumPage();
  assert.deepEqual(page.get('albumRect()'), [310, 148, 660, 400]);
  page.run(`monPlats = [{ x: 0, top: 0, y: 720, w: 1280, h: 720 }, { x: 1280, top: 100, y: 900, w: 800, h: 800 }];
    rebuildPlatforms(); fabX = 1900; fabY = 300`);
  assert.deepEqual(page.get('albumRect()'), [1432, 288, 496, 400]);
});

test('opening: sorted names, the last one shown, one load in flight at a time', async () => {
  const page = albumPage({ list_photos: [...THREE, 'bad name.png', 7, '../x.png'] }, ['load_photo']);
  assert.equal(await page.run('openAlbum()'), true);
  assert.deepEqual(page.get('[albumOpen, albumList, albumIdx]'),
    [true, ['glimmora_1.png', 'selfie_2.png', 'share_3.png'], 2]);
  assert.deepEqual(page.get('sounds'), ['reveal']);
  assert.deepEqual(page.callsOf('load_photo'), [{ name: 'share_3.png' }], 'the shown photo first, alone');
  assert.ok(page.drawn().includes('3/3') && page.drawn().includes('LOADING...'));
  page.pending.load_photo[0].resolve('iVBORw0KGgo=');
  await page.flush();
  assert.deepEqual(page.callsOf('load_photo').map((a) => a.name), ['share_3.png', 'selfie_2.png']);
  page.pending.load_photo[1].reject('file gone');
  await page.flush();
  assert.deepEqual(page.callsOf('load_photo').map((a) => a.name), ['share_3.png', 'selfie_2.png', 'glimmora_1.png']);
  page.pending.load_photo[2].resolve('iVBORw0KGgo=');
  await page.flush();
  assert.deepEqual(page.get('Object.keys(albumImgs).sort()'), ['glimmora_1.png', 'selfie_2.png', 'share_3.png']);
  assert.equal(page.run('albumImgs["selfie_2.png"]'), 'failed');
  // A decoded image is drawn scaled to fit, nearest-neighbour, centred.
  page.run('const img = albumImgs["share_3.png"]; img.complete = true; img.naturalWidth = 1280; img.naturalHeight = 720');
  page.run('drawList.length = 0');
  page.drawn();
  const draws = page.get('drawList.filter((o) => o[0] === "drawImage").map((o) => o.slice(2))');
  assert.deepEqual(draws, [[310, 162, 660, 371]]);
  // Next wraps round to the photo-mode picture.
  page.press('next');
  assert.equal(page.run('albumShownName()'), 'glimmora_1.png');
});

test('a list reply after the album was closed is dropped; opens share one request', async () => {
  const page = albumPage({}, ['list_photos']);
  const first = page.run('openAlbum()');
  assert.equal(page.run('openAlbum()'), first, 'a second press shares the request');
  assert.equal(page.callsOf('list_photos').length, 1);
  page.run('onKey({ key: "Escape" })');
  page.pending.list_photos[0].resolve(THREE);
  assert.equal(await first, false);
  assert.deepEqual(page.get('[albumOpen, albumOpenWanted, bangs.length, albumListRequest]'), [false, false, 0, null]);
});

// Each decoded photo holds the display's pixels: a closed album holds none,
// however it was closed, and a load answered after the close is not kept.
test('a closed album holds no decoded photo; a late load is dropped; the next open loads again', async () => {
  for (const close of ['outside', 'close', 'Escape']) {
    const page = albumPage({ list_photos: THREE }, ['load_photo']);
    await page.run('openAlbum()');
    page.pending.load_photo[0].resolve('iVBORw0KGgo=');
    await page.flush();
    page.pending.load_photo[1].resolve('iVBORw0KGgo=');
    await page.flush();
    page.run('var heldPhotos = Object.values(albumImgs).filter((v) => typeof v === "object")');
    assert.equal(page.run('heldPhotos.length'), 2);
    if (close === 'Escape') page.run('onKey({ key: "Escape" })');
    else page.press(close);
    assert.equal(page.run('albumOpen'), false, close);
    assert.deepEqual(page.get('[Object.keys(albumImgs), albumLoadQueue]'), [[], []], close);
    assert.deepEqual(page.get('heldPhotos.map((img) => [img.src, img.onload, img.onerror])'), [['', null, null], ['', null, null]],
      close + ': the sources are let go');
    page.pending.load_photo[2].resolve('iVBORw0KGgo=');
    await page.flush();
    assert.deepEqual(page.get('[Object.keys(albumImgs), albumLoadName]'), [[], null], close + ': the late load');
    assert.equal(page.callsOf('load_photo').length, 3, close + ': nothing more loads while closed');
    await page.run('openAlbum()');
    assert.deepEqual(page.callsOf('load_photo').slice(3), [{ name: 'share_3.png' }], close + ': reopened');
  }
});

test('an empty folder and a failing list each give their pop-up', async () => {
  for (const [answer, text] of [[[], 'NO PHOTOS YET - USE PHOTO MODE'], [() => { throw 'no folder'; }, 'ALBUM FAILED']]) {
    const page = albumPage({ list_photos: answer });
    assert.equal(await page.run('openAlbum()'), false);
    assert.deepEqual(page.get('[albumOpen, albumOpenWanted, bangs.map((b) => b.t)]'), [false, false, [text]]);
  }
});

test('a one-photo album holds one entry; paging shows it again', async () => {
  const page = albumPage({ list_photos: ['a.png'], load_photo: 'iVBORw0KGgo=' });
  await page.run('openAlbum()');
  await page.flush();
  for (const where of ['prev', 'next', 'photo']) page.press(where);
  assert.deepEqual(page.get('[albumIdx, Object.keys(albumImgs), albumWindowNames()]'), [0, ['a.png'], ['a.png']]);
  assert.equal(page.callsOf('load_photo').length, 1);
});

test('presses: close box, outside, retry of a failed photo, folder shared', async () => {
  const page = albumPage({ list_photos: THREE, load_photo: () => { throw 'bad'; } }, ['open_photos']);
  await page.run('openAlbum()');
  await page.flush();
  assert.equal(page.run('albumImgs["share_3.png"]'), 'failed');
  assert.ok(page.drawn().includes('PHOTO LOAD FAILED') && page.drawn().includes('CLICK TO RETRY'));
  page.answer('load_photo', 'iVBORw0KGgo=');
  page.press('photo');
  await page.flush();
  assert.equal(page.run('typeof albumImgs["share_3.png"]'), 'object', 'retried and loaded');
  assert.equal(page.run('albumIdx'), 2, 'a retry does not page');
  page.press('folder');
  page.press('folder');
  assert.equal(page.callsOf('open_photos').length, 1);
  page.pending.open_photos[0].reject('no browser');
  await page.flush();
  assert.deepEqual(page.get('bangs.map((b) => b.t)'), ['OPEN FOLDER FAILED']);
  page.press('folder');
  assert.equal(page.callsOf('open_photos').length, 2, 'the request is cleared when it ends');
  page.run('sounds.length = 0');
  page.press('card');
  assert.equal(page.run('albumOpen'), true, 'an empty spot of the card does nothing');
  page.press('close');
  assert.deepEqual(page.get('[albumOpen, albumOpenWanted, sounds]'), [false, false, ['pop']]);
  await page.run('openAlbum()');
  page.run('sounds.length = 0');
  page.press('outside');
  assert.deepEqual(page.get('[albumOpen, sounds]'), [false, []], 'outside closes silently');
});

test('an image that fails to decode shows as failed; one that left the window is dropped', async () => {
  const page = albumPage({ list_photos: ['a.png', 'b.png', 'c.png', 'd.png', 'e.png'], load_photo: 'AAAA' });
  await page.run('openAlbum()');
  await page.flush();
  page.run('albumImgs["e.png"].onerror()');
  assert.equal(page.run('albumImgs["e.png"]'), 'failed');
  const d = page.run('albumImgs["d.png"]');
  page.press('prev');
  page.press('prev');
  page.press('prev');
  d.onerror();
  assert.equal(page.run('"d.png" in albumImgs'), false);
  assert.deepEqual(page.get('albumWindowNames()'), ['b.png', 'a.png', 'c.png']);
});

test('a DELETE arm belongs to the photo it was set on', async () => {
  const page = albumPage({ list_photos: THREE, load_photo: 'AAAA', delete_photo: null });
  await page.run('openAlbum()');
  page.press('del');
  assert.ok(page.drawn().includes('SURE?'));
  page.press('next');
  assert.ok(!page.drawn().includes('SURE?'), 'showing another photo disarms it');
  page.press('del');
  assert.deepEqual(page.callsOf('delete_photo'), [], 'a press without a live arm for this photo only arms it');
  page.press('prev');
  page.press('next');
  page.press('del');
  assert.deepEqual(page.callsOf('delete_photo'), [], 'coming back to an armed photo does not keep the arm');
  page.press('del');
  assert.deepEqual(page.callsOf('delete_photo'), [{ name: 'glimmora_1.png' }]);
  // Two presses 3.1 s apart only re-arm.
  await page.flush();
  page.press('del');
  page.setNow(page.now + 3100);
  page.press('del');
  assert.equal(page.callsOf('delete_photo').length, 1);
  assert.ok(page.drawn().includes('SURE?'));
});

test('a delete removes its own name when the album moved on meanwhile', async () => {
  const names = ['a.png', 'b.png', 'c.png', 'd.png'];
  const page = albumPage({ list_photos: names, load_photo: 'AAAA' }, ['delete_photo']);
  await page.run('openAlbum()');
  page.run('albumIdx = 1; loadAlbumWindow()');
  page.press('del');
  page.press('del');
  assert.ok(page.drawn().includes('DELETING'));
  page.press('del');
  assert.equal(page.callsOf('delete_photo').length, 1, 'one delete at a time');
  page.press('next');
  page.press('next');
  assert.equal(page.run('albumShownName()'), 'd.png');
  page.pending.delete_photo[0].resolve(null);
  await page.flush();
  assert.deepEqual(page.get('[albumList, albumShownName(), albumDeleteName]'), [['a.png', 'c.png', 'd.png'], 'd.png', null]);
  // Deleting the photo before the shown one keeps the shown one.
  page.press('prev');
  page.press('prev');
  page.press('del');
  page.press('del');
  page.press('next');
  page.pending.delete_photo[1].resolve(null);
  await page.flush();
  assert.deepEqual(page.get('[albumList, albumShownName()]'), [['c.png', 'd.png'], 'c.png']);
  // A reply for a name no longer listed changes nothing but the cache.
  page.run('albumDeleted("zz.png")');
  assert.deepEqual(page.get('[albumList, albumShownName(), albumOpen]'), [['c.png', 'd.png'], 'c.png', true]);
  // A failure shows its pop-up and leaves the list.
  page.press('del');
  page.press('del');
  page.pending.delete_photo[2].reject('busy');
  await page.flush();
  assert.deepEqual(page.get('[albumList, bangs.map((b) => b.t), albumDeleteName]'), [['c.png', 'd.png'], ['DELETE FAILED'], null]);
  // Deleting the last photos closes the album.
  for (const k of [3, 4]) {
    page.press('del');
    page.press('del');
    page.pending.delete_photo[k].resolve(null);
    await page.flush();
  }
  assert.deepEqual(page.get('[albumList, albumOpen]'), [[], false]);
});

test('a photo taken while the album is open joins it and is shown', async () => {
  const page = albumPage({ list_photos: ['selfie_2.png'], load_photo: 'AAAA' });
  await page.run('openAlbum()');
  page.run('albumAddName("glimmora_9.png")');
  assert.deepEqual(page.get('[albumList, albumShownName()]'), [['glimmora_9.png', 'selfie_2.png'], 'glimmora_9.png']);
});
