'use strict';
// The page side of the desktop services: the weather poll and cosmetics, the
// login-item queue and the BOOT row, the update probe, RESET and QUIT.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');

function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => { resolve = res; reject = rej; });
  return { promise, resolve, reject };
}

// Every call of cmd gets a deferred answer, kept in the returned list.
function hold(page, cmd) {
  const list = [];
  page.answer(cmd, () => {
    const d = deferred();
    list.push(d);
    return d.promise;
  });
  return list;
}

async function loadedPage(saved = { ver: 2, seen: true }, answers = {}) {
  const page = loadPage({ until: 'main.js', answers: { load_state: JSON.stringify(saved), ...answers } });
  page.run('var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k)');
  page.run('loadProfile()');
  await page.flush();
  return page;
}

test('weather codes: what counts as a code, rain and snow', async () => {
  const page = await loadedPage();
  const codes = [
    // [answer, is a code, rainy, snowy]
    [0, true, false, false], [99, true, true, false], [100, false], [61.5, false], [null, false], ['61', false],
    [-1, false], [51, true, true, false], [67, true, true, false], [68, true, false, false], [80, true, true, false],
    [82, true, true, false], [83, true, false, false], [94, true, false, false], [95, true, true, false],
    [71, true, false, true], [77, true, false, true], [78, true, false, false], [85, true, false, true],
    [86, true, false, true], [87, true, false, false],
  ];
  for (const [v, isCode, rainy, snowy] of codes) {
    page.run(`wxCode = -1; wxAt = 0`);
    page.answer('get_weather', v);
    page.run('pollWeather()');
    await page.flush();
    assert.equal(page.run(`isWeatherCode(${JSON.stringify(v)})`), isCode, String(v));
    assert.equal(page.run('wxCode'), isCode ? v : -1, String(v));
    if (isCode) assert.deepEqual(page.get('[wxRainy(), wxSnowy()]'), [rainy, snowy], String(v));
  }
});

test('a bad answer keeps the last code until it goes stale after 45 minutes', async () => {
  const page = await loadedPage();
  page.answer('get_weather', 61);
  page.run('pollWeather()');
  await page.flush();
  for (const bad of [61.5, 100, null, () => { throw 'fetch failed'; }]) {
    page.answer('get_weather', bad);
    page.run('pollWeather()');
    await page.flush();
    assert.equal(page.run('wxCode'), 61);
  }
  assert.equal(page.run('wxRainy()'), true);
  page.setWall(page.wall + 2700000 - 1);
  assert.equal(page.run('wxRainy()'), true);
  page.setWall(page.wall + 1);
  assert.equal(page.run('wxRainy()'), false);
});

test('turning the weather off drops answers in flight; on again uses the new answer', async () => {
  const page = await loadedPage();
  const answers = hold(page, 'get_weather');
  page.run('pollWeather()');
  page.run('setWeatherEnabled(false)');
  assert.deepEqual(page.get('[weatherOn, wxCode, wxAt]'), [false, -1, 0]);
  page.run('setWeatherEnabled(true)');
  assert.equal(answers.length, 2);
  answers[1].resolve(71);
  answers[0].resolve(61);
  await page.flush();
  assert.deepEqual(page.get('[wxCode, wxSnowy(), wxRainy()]'), [71, true, false]);
  page.run('setWeatherEnabled(false)');
  assert.equal(page.run('wxSnowy()'), false);
});

test('the first poll waits for the load and the 4 s probe; a weather saved off never polls', async () => {
  const cases = [
    // [saved profile, load answers at (ms), get_weather calls at 3.9 s, 4 s, 10 s, 30 min]
    [{ ver: 2, seen: true }, 2000, [0, 1, 1, 2]],
    [{ ver: 2, seen: true }, 6000, [0, 0, 1, 2]],
    [{ ver: 2, seen: true, weatherOn: 'false' }, 1000, [0, 0, 0, 0]],
    [{ ver: 2, seen: true, weatherOn: false }, 6000, [0, 0, 0, 0]],
  ];
  for (const [saved, loadAt, want] of cases) {
    const page = loadPage({ until: 'main.js' });
    const loads = hold(page, 'load_state');
    page.loadRest();
    const got = [];
    const step = async (to) => {
      if (page.now < loadAt && to >= loadAt) {
        page.advance(loadAt - page.now);
        loads[0].resolve(JSON.stringify(saved));
        await page.flush();
      }
      page.advance(to - page.now);
      await page.flush();
      got.push(page.callsOf('get_weather').length);
    };
    for (const t of [3900, 4000, 10000, 1800000]) await step(t);
    assert.deepEqual(got, want, JSON.stringify(saved) + ' at ' + loadAt);
  }
});

test('the WEATHER row switches the setting and saves it', async () => {
  const page = await loadedPage();
  page.run('dirty = false; SETTINGS_ROWS.find((r) => r.id === "weather").press()');
  assert.deepEqual(page.get('[weatherOn, dirty, sounds]'), [false, true, ['pop']]);
  assert.equal(page.run('saveStateObject().weatherOn'), false);
});

test('login-item requests run one after another; the newest failure falls back', async () => {
  const cases = [
    // [saved bootOn, steps (a press, or the oldest open request answering), bootOn after, pop-ups]
    [false, ['press', 'fail'], false, ['STARTUP FAILED']],
    [false, ['press', 'ok'], true, []],
    [true, ['press', 'fail'], true, ['STARTUP FAILED']],
    // On, then off before the first ends, the first failing: off, no pop-up.
    [false, ['press', 'press', 'fail', 'ok'], false, []],
    // Both failing: the fallback is the last confirmed value, not the value
    // before the second press, which no request ever wrote.
    [false, ['press', 'press', 'fail', 'fail'], false, ['STARTUP FAILED']],
    [true, ['press', 'press', 'fail', 'fail'], true, ['STARTUP FAILED']],
    // A success becomes the value later failures fall back to.
    [false, ['press', 'ok', 'press', 'press', 'fail', 'fail'], true, ['STARTUP FAILED']],
  ];
  for (const [savedOn, steps, after, pops] of cases) {
    const label = JSON.stringify([savedOn, steps]);
    // The load's own request (when the setting was on) succeeds.
    const page = await loadedPage({ ver: 2, seen: true, bootOn: savedOn }, { set_autostart: null });
    const before = page.callsOf('set_autostart').length;
    const reqs = hold(page, 'set_autostart');
    const row = page.run('SETTINGS_ROWS.find((r) => r.id === "boot")');
    let presses = 0;
    let answered = 0;
    for (const step of steps) {
      if (step === 'press') {
        const want = !page.run('bootOn');
        row.press();
        presses++;
        assert.equal(page.run('bootOn'), want, 'the label changes at once ' + label);
      } else {
        await page.flush();
        assert.equal(reqs.length, answered + 1, 'one request at a time ' + label);
        if (step === 'ok') reqs[answered].resolve(null); else reqs[answered].reject('no usable home folder');
        answered++;
      }
      await page.flush();
    }
    const sent = page.callsOf('set_autostart').slice(before).map((a) => a.enable);
    assert.equal(sent.length, presses, label);
    assert.equal(page.run('bootOn'), after, label);
    assert.deepEqual(page.get('bangs.map((b) => b.t)'), pops, label);
  }
});

test('a saved BOOT ON writes the item again at load; a failure turns it off silently', async () => {
  const page = await loadedPage({ ver: 2, seen: true, bootOn: true }, { set_autostart: () => { throw 'x'; } });
  assert.deepEqual(page.callsOf('set_autostart'), [{ enable: true }]);
  assert.deepEqual(page.get('[bootOn, bangs.length]'), [false, 0]);
});

test('verNewer', () => {
  const page = loadPage({ until: 'main.js' });
  const cases = [
    ['0.3.2', '0.3.1', true], ['v1.0.0', '0.9.9', true], ['0.3.1', '0.3.1', false], ['1.2', '1.1.9', true],
    ['1.2.x', '1.2.0', false], ['V0.4', '0.3.9', true], ['0.3.0', '0.3', false], ['0.3.1.9', '0.3.1', false],
    ['0.2.9', '0.3.0', false], ['10.0.0', '9.9.9', true], ['', '0.0.1', false],
  ];
  for (const [a, b, want] of cases) assert.equal(page.run(`verNewer(${JSON.stringify(a)}, ${JSON.stringify(b)})`), want, a + ' vs ' + b);
});

test('the update probe asks once at start and shows only a newer version', async () => {
  const cases = [['0.3.2', '0.3.2', ['reveal']], ['0.3.1', '', []], ['0.1.0', '', []], [() => { throw 'fetch failed'; }, '', []],
    [42, '', []]];
  for (const [answer, want, sounds] of cases) {
    const page = loadPage({ until: 'main.js', answers: { check_update: answer } });
    page.run('var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k)');
    page.loadRest();
    await page.flush();
    assert.deepEqual(page.callsOf('check_update'), [{ url: 'https://glimmora.app/version.txt' }]);
    assert.deepEqual(page.get('[newVer, sounds.filter((s) => s === "reveal")]'), [want, sounds], String(answer));
  }
});

test('RESET: two taps within 3 s reset, a tap in flight is ignored, a failure may be armed again', async () => {
  const page = await loadedPage();
  const resets = hold(page, 'reset_save');
  page.run('resetRowPress(200)');
  assert.deepEqual(page.get('[resetArm, sounds, resetArmed()]'), [page.wall + 3000, ['pop'], true]);
  page.setWall(page.wall + 3000);
  page.run('resetRowPress(200)');
  assert.equal(page.callsOf('reset_save').length, 0, 'taps 3 s apart only re-arm');
  page.setWall(page.wall + 2999);
  page.run('resetRowPress(200)');
  assert.deepEqual(page.get('[resetBusy, resetArm]'), [true, 0]);
  page.run('resetRowPress(200); resetRowPress(200)');
  assert.equal(page.callsOf('reset_save').length, 1);
  resets[0].reject('folder busy');
  await page.flush();
  assert.deepEqual(page.get('[resetBusy, bangs.map((b) => [b.t, b.x, b.y])]'), [false, [['RESET FAILED', 640, 200]]]);
  page.run('resetRowPress(200); resetRowPress(200)');
  assert.equal(page.callsOf('reset_save').length, 2);
});

test('QUIT saves first, but quits after 1.5 s at most, once', async () => {
  const cases = [
    // [save_state answer, quit_app calls right after the save settles, after 1.5 s]
    ['never', 0, 1],
    ['quick', 1, 1],
    ['refused', 1, 1],
  ];
  for (const [kind, first, later] of cases) {
    const answers = { quick: null, refused: () => { throw 'disk full'; } };
    const page = await loadedPage({ ver: 2, seen: true }, kind === 'never' ? {} : { save_state: answers[kind] });
    if (kind === 'never') page.answer('save_state', page.NEVER);
    page.run('SETTINGS_ROWS.find((r) => r.id === "quit").press()');
    assert.equal(page.callsOf('save_state').length, 1, kind);
    await page.flush();
    page.advance(1499);
    assert.equal(page.callsOf('quit_app').length, first, kind);
    page.advance(1);
    assert.equal(page.callsOf('quit_app').length, later, kind);
    page.advance(5000);
    assert.equal(page.callsOf('quit_app').length, 1, kind);
  }
});
