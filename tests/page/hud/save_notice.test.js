'use strict';
// The save notice: refused saves told until one goes through, a failed load
// told for the rest of the run, the host's load note for a while, and a
// parked scene that draws the notice when it changes and not otherwise.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

const lines = (page) => page.get('saveNoticeLines(performance.now())');

// The texts one HUD pass draws.
function hudTexts(page) {
  page.run(`var texts = []; if (!drawText.real) { const real = drawText;
    drawText = (c, t, ...r) => { texts.push(String(t)); return real(c, t, ...r); }; drawText.real = real; }
    drawHud(performance.now())`);
  return page.get('texts');
}

test('refused saves keep the notice, with the reason, until a save goes through', async () => {
  let refusal = 'save path is not a regular file';
  const page = loadPage({ answers: { load_state: '{}', save_state: () => { throw refusal; } } });
  await page.flush();
  assert.deepEqual(lines(page), []);
  page.advance(5000);
  await page.flush();
  assert.deepEqual(lines(page), ['NOT SAVING: SAVE PATH IS NOT A REGULAR FILE'], 'the autosave swallows the rejection, not the notice');
  assert.ok(hudTexts(page).includes('NOT SAVING: SAVE PATH IS NOT A REGULAR FILE'));
  refusal = 'Permission denied (os error 13)';
  page.advance(5000);
  await page.flush();
  assert.deepEqual(lines(page), ['NOT SAVING: PERMISSION DENIED (OS ERROR 13)'], 'the latest reason');
  page.answer('save_state', null);
  page.advance(5000);
  await page.flush();
  assert.equal(page.callsOf('save_state').length, 3);
  assert.deepEqual(lines(page), [], 'gone once a save went through');
  assert.ok(!hudTexts(page).some((t) => t.startsWith('NOT SAVING')));
});

test('a failed load says why nothing will be saved, for the rest of the run', async () => {
  const cases = [
    [() => { throw 'path is not a regular directory'; }, 'NOT SAVING: PATH IS NOT A REGULAR DIRECTORY'],
    [() => { throw 'save recovery copy failed'; }, 'NOT SAVING: SAVE RECOVERY COPY FAILED'],
    ['[]', 'NOT SAVING: LOAD FAILED'],
  ];
  for (const [reply, want] of cases) {
    const page = loadPage({ answers: { load_state: reply } });
    await page.flush();
    assert.deepEqual(page.get('bangs.map((b) => b.t)'), ['LOAD FAILED']);
    assert.deepEqual(lines(page), [want]);
    // The quit's save is refused by the page itself; the reason stays.
    page.emit('quit-request', null);
    await page.flush();
    page.advance(60000);
    await page.flush();
    assert.deepEqual(lines(page), [want]);
    assert.equal(page.callsOf('save_state').length, 0);
  }
});

test('the load note shows for 12 s; a payload that is not a text is ignored', async () => {
  const page = loadPage({ answers: { load_state: '{}' } });
  await page.flush();
  for (const bad of [5, null, '', '   ', { text: 'x' }]) page.emit('load-note', bad);
  assert.deepEqual(lines(page), []);
  page.emit('load-note', 'state.json set aside in recovery,\nbackup loaded' + ' and more'.repeat(20));
  const [note] = lines(page);
  assert.ok(note.startsWith('STATE.JSON SET ASIDE IN RECOVERY, BACKUP LOADED AND MORE'), note);
  assert.equal(note.length, 72, 'one line, cut');
  page.advance(11900);
  assert.equal(lines(page).length, 1);
  page.advance(200);
  assert.deepEqual(lines(page), []);
});

test('parked: the notice keeps deep idle, and a body draws when it comes, changes or goes', async () => {
  const page = loadPage({ width: 1000, height: 600, answers: { load_state: JSON.stringify({ ver: 2, petHome: true, seen: true }) } });
  await page.flush();
  page.setNow(16);
  page.frame();
  page.run('idleFrame(); var draws = 0; const realStart = recordStart; recordStart = () => { draws++; realStart(); }');
  // One body after `change`, with the picture drawn last the scene's own.
  const drawsAfter = (change) => {
    page.run('stillDrawn = stillPictureKey(performance.now()); draws = 0');
    change();
    page.run('idleFrame()');
    return page.run('draws');
  };
  assert.equal(drawsAfter(() => {}), 0, 'the same picture draws nothing');
  assert.equal(drawsAfter(() => page.run('noteSaveResult("disk full")')), 1, 'the notice came');
  assert.equal(page.run('deepIdle()'), true, 'a still notice keeps the throttle');
  assert.equal(drawsAfter(() => {}), 0, 'it stays still');
  assert.equal(drawsAfter(() => page.run('noteSaveResult("Read-only file system (os error 30)")')), 1, 'another reason');
  assert.equal(drawsAfter(() => page.run('noteSaveResult(null)')), 1, 'it went');
  assert.equal(drawsAfter(() => page.emit('load-note', 'state.json not read, new profile')), 1, 'the load note came');
  const key = page.run('saveNoticeKey(performance.now())');
  assert.notEqual(page.run(`saveNoticeKey(performance.now() + ${12001})`), key, 'and its going changes the picture');
});
