'use strict';
// The settings panel: its rectangle and scrolling, presses on visible rows,
// the rows' labels and actions, the volume slider and the drawing.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('../lib/loader');
const { loaded } = require('../profile/helper');

function panelPage(height = 600, width = 1000) {
  const page = loadPage({ width, height, until: 'main.js' });
  page.run(`monPlats = [{ x: 0, top: 0, y: ${height}, w: ${width}, h: ${height} }]; rebuildPlatforms();
    var sounds = []; for (const k of Object.keys(sfx)) sfx[k] = () => sounds.push(k);
    settingsOpen = true`);
  return page;
}

test('panel rectangle and scroll range by window height', () => {
  const cases = [
    // [winH, rect, max scroll]
    [466, [405, 35, 190, 396], 0],
    [465, [405, 35, 190, 395], 1],
    [290, [405, 35, 190, 220], 176],
    [200, [405, -10, 190, 220], 176],
    [1000, [405, 263, 190, 474], 0],
  ];
  for (const [h, rect, max] of cases) {
    const page = panelPage(h);
    assert.deepEqual(page.get('[settingsRect(), setMaxScroll()]'), [rect, max], `winH ${h}`);
  }
  // A window that shrank cannot leave the rows scrolled past their end.
  const page = panelPage(290);
  page.run('setScroll = 500');
  assert.deepEqual(page.get('settingsRows()[0]'), [421, 65 - 176, 158, 20]);
  assert.equal(page.run('setScroll'), 176);
});

test('a row half out of the viewport takes presses only on its visible part', () => {
  const page = panelPage(290);
  // Viewport y 61..221. Scrolled by 10, row 0 spans 55..75 and row 6 (FOCUS) 211..231.
  page.run('setScroll = 10; var took = []; SETTINGS_ROWS.forEach((r) => { r.press = () => took.push(r.id); })');
  for (const y of [58, 60, 61, 75, 78, 215, 221, 222, 230]) page.run(`settingsClick(430, ${y})`);
  assert.deepEqual(page.get('took'), ['sound', 'sound', 'focus', 'focus']);
  assert.equal(page.run('settingsOpen'), true, 'presses inside the panel on no row do nothing');
  page.run('settingsClick(404, 100)');
  assert.equal(page.run('settingsOpen'), false, 'a press outside closes it');
});

test('row labels and actions', () => {
  const page = panelPage();
  page.run(`var calls = []; photoMode = () => calls.push('photo'); openAlbum = () => calls.push('album');
    shareCard = () => calls.push('share'); onQuitRequest = () => calls.push('quit');
    requestAutostart = (...a) => calls.push(['autostart', ...a])`);
  const labels = () => page.get('SETTINGS_ROWS.map((r) => r.label())');
  assert.deepEqual(labels(), ['SOUND 100%', 'SIZE 1.0X', 'MOTION FULL', 'PHOTO', 'ALBUM', 'POMO OFF', 'FOCUS 25M',
    'BREAK 5M', 'SHARE', 'WEATHER ON', 'BOOT OFF', 'RESET', 'QUIT']);
  const press = (id) => {
    page.run('settingsOpen = true; sounds.length = 0; dirty = false');
    const [x, y] = page.get(`settingsRows()[SETTINGS_ROWS.findIndex((r) => r.id === '${id}')]`);
    page.run(`settingsClick(${x + 150}, ${y + 3})`);
    return page.get('[settingsOpen, dirty, sounds]');
  };
  const cases = [
    // [row, expression after the press, expected, [open, dirty, sounds]]
    ['size', 'sizeMul', 1.2, [true, true, ['pop']]],
    ['size', 'sizeMul', 0.8, [true, true, ['pop']]],
    ['size', 'sizeMul', 1, [true, true, ['pop']]],
    ['motion', 'reduceMotion', true, [true, true, ['pop']]],
    ['photo', 'calls.pop()', 'photo', [false, false, []]],
    ['album', 'calls.pop()', 'album', [false, false, []]],
    ['share', 'calls.pop()', 'share', [false, false, ['pop']]],
    ['weather', 'weatherOn', false, [true, true, ['pop']]],
    ['boot', '[bootOn, calls.pop()]', [true, ['autostart', true, false, true]], [true, true, ['pop']]],
    ['reset', 'resetArm', page.wall + 3000, [true, false, ['pop']]],
    ['quit', 'calls.pop()', 'quit', [true, false, []]],
  ];
  for (const [id, expr, want, after] of cases) {
    assert.deepEqual(press(id), after, id);
    assert.deepEqual(page.get(expr), want, id);
  }
  assert.deepEqual(labels().filter((t, i) => [1, 2, 9, 10, 11].includes(i)), ['SIZE 1.0X', 'MOTION LOW', 'WEATHER OFF', 'BOOT ON', 'SURE?']);
  page.setWall(page.wall + 3000);
  assert.equal(page.get('SETTINGS_ROWS[11].label()'), 'RESET', 'the arm runs out after 3 s');
});

test('the volume slider: the press sets the volume and holds, moves follow, both ends clamp', () => {
  const page = panelPage();
  const cv = page.canvas('c');
  // SOUND row x 421..579: track from 429, 142 px wide.
  const [x, y] = page.get('settingsRows()[0]');
  page.setNow(500);
  page.run(`settingsClick(${x + 8}, ${y + 10}, { pointerId: 9 })`);
  assert.deepEqual(page.get('[vol, muted, volStep, volDrag, dirty, grabT0, sounds, SETTINGS_ROWS[0].label()]'),
    [0, true, 3, { x0: 429, w: 142 }, true, 500, ['pop'], 'SOUND OFF'], 'the left end');
  assert.deepEqual([cv.captured, cv.style.cursor, page.callsOf('set_dragging')], [[9], 'grabbing', [{ on: true }]]);
  page.setNow(900);
  page.run('volDragMove(429 + 71)');
  assert.deepEqual(page.get('[vol, muted, volStep, grabT0, SETTINGS_ROWS[0].label()]'), [0.5, false, 2, 900, 'SOUND 50%'],
    'half way: 1.5 rounds up to step 2');
  page.run('volDragMove(2000)');
  assert.deepEqual(page.get('[vol, volStep]'), [1, 0]);
  page.run('volDragMove(-5)');
  assert.equal(page.run('vol'), 0);
  page.run('volDrag = null; vol = 0.7; volDragMove(500)');
  assert.equal(page.run('vol'), 0.7, 'no hold, no change');
});

test('saved settings: the forms the load accepts and the ones it refuses', async () => {
  const cases = [
    // [save, expression, expected]
    [{ volStep: 1 }, '[vol, volStep, muted]', [0.6, 1, false]],
    [{ muted: true }, 'vol', 0],
    [{ vol: 7 }, 'vol', 1],
    [{ sizeMul: 1.1, reduceMotion: 'true' }, '[sizeMul, reduceMotion]', [1, false]],
    [{ pomoFocusMin: 17, pomoBreakMin: 15 }, '[pomoFocusMin, pomoBreakMin, pomo]', [25, 15, false]],
    [{ pomo: true, pomoFocusMin: 45 }, '[pomo, pomoPhase, pomoLen, pomoUntil - Date.now()]', [true, 'focus', 2700000, 2700000]],
  ];
  for (const [save, expr, want] of cases) {
    const page = await loaded(save);
    assert.deepEqual(page.get(expr), want, JSON.stringify(save));
  }
});

// The ops of one drawSettings call, its cached picture drawn straight.
function drawOps(page) {
  const ops = page.drawn;
  ops.length = 0;
  page.run('{ const realPicture = drawPicture; drawPicture = (view, pic, key, box, paint) => paint(view); drawSettings(); drawPicture = realPicture; }');
  return ops.slice();
}

// drawText calls of one drawSettings call: [text, x, y], shadows left out.
function panelTexts(page) {
  page.run(`var texts = []; if (!drawText.spied) { const real = drawText;
    drawText = (c, t, x, y, s, col, sh, b) => { texts.push([String(t), x, y]); return real(c, t, x, y, s, col, null, b); };
    drawText.spied = true; }`);
  page.run('drawSettings()');
  return page.get('texts');
}

// The pixel columns [x0, x1) and rows [y0, y1) a drawText call covers
// (bold one column more).
const textBox = (page, [t, x, y], bold) => [x, y, x + page.run(`textW(${JSON.stringify(t)}, 1)`) + (bold ? 1 : 0), y + 7];
const apart = (a, b) => a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];

test('the title centred on top; the version in the footer at its place; the counters around it, inside the card', () => {
  const page = panelPage();
  const [x, y, w, ph] = page.get('settingsRect()');
  const inner = [x + 3, y + 3, x + w - 3, y + ph - 3];
  const inside = (b) => b[0] >= inner[0] && b[1] >= inner[1] && b[2] <= inner[2] && b[3] <= inner[3];
  const ver = 'V' + page.run('APP_VER');
  // The footer's rows, from the bottom: the version's (with the focus time), and two above it.
  const rows = [y + ph - 32, y + ph - 23, y + ph - 14];
  const cases = [
    // [stats, newVer, where the version starts (from x), the lines (each as
    // written at x + 16 when it fits, else ending at its room's right end,
    // never left of the left margin)]
    [{ pulls: 0, breeds: 0, shiny: 0, treats: 0, plays: 0, focusSec: 0 }, '', 152,
      ['PULLS 0  BREEDS 0  SHINY 0', 'TREATS 0  PLAYS 0', 'FOCUS 0M']],
    // A first week, a newer version found.
    [{ pulls: 12, breeds: 3, shiny: 1, treats: 120, plays: 40, focusSec: 250 * 60 + 59 }, '0.4.0', 120,
      ['PULLS 12  BREEDS 3  SHINY 1', 'TREATS 120  PLAYS 40', 'FOCUS 250M']],
    // A year: the first line fits only with single spaces, focus in hours from 1000 minutes on.
    [{ pulls: 400, breeds: 150, shiny: 30, treats: 5000, plays: 3456, focusSec: 36500 * 60 }, '', 152,
      ['PULLS 400 BREEDS 150 SHINY 30', 'TREATS 5000  PLAYS 3456', 'FOCUS 608H']],
    // Years of play: long counts made short, then shorter.
    [{ pulls: 12345, breeds: 9876, shiny: 432, treats: 123456789, plays: 98765, focusSec: 6e9 }, '', 152,
      ['PULLS 12K BREEDS 9K SHINY 432', 'TREATS 123456789 PLAYS 98765', 'FOCUS 1666666H']],
    // A version that takes the whole row: the focus time ends the second line.
    [{ pulls: 1, breeds: 1, shiny: 1, treats: 1, plays: 1, focusSec: 60 }, '4294967295.4294967295.4294967295', 8,
      ['PULLS 1  BREEDS 1  SHINY 1', 'TREATS 1  PLAYS 1  FOCUS 1M']],
  ];
  for (const [counts, v, from, lines] of cases) {
    page.run(`stats = ${JSON.stringify(counts)}; newVer = '${v}'`);
    const label = JSON.stringify(counts) + v;
    const texts = panelTexts(page);
    const find = (t) => texts.find(([s]) => s.startsWith(t));
    assert.deepEqual(find('SETTINGS'), ['SETTINGS', Math.round(x + 95 - page.run("textW('SETTINGS', 1)") / 2), y + 11]);
    const version = v ? find('NEW V') : find(ver);
    const vx = x + from;
    assert.deepEqual(version, [v ? 'NEW V' + v + '!' : ver, vx, rows[2]], label);
    // Each line in its room; all start where the one that had to move furthest starts.
    const widths = lines.map((line) => page.run(`textW(${JSON.stringify(line)}, 1)`));
    const right = (i) => (i < 2 ? x + w - 8 : vx - 6);
    const at = Math.min(...widths.map((tw, i) => Math.max(x + 8, Math.min(x + 16, right(i) - tw))));
    const boxes = lines.map((line, i) => {
      const drawn = find(line.split(' ')[0] + ' ' + line.split(' ')[1]);
      assert.deepEqual(drawn, [line, at, rows[i]], label);
      assert.ok(at + widths[i] <= right(i), `${line}: inside its room`);
      return textBox(page, drawn);
    });
    // Apart from each other and from the version, inside the card, below the rows' viewport.
    const vbox = textBox(page, version, !!v);
    if (vx > x + 8) boxes.push(vbox);
    boxes.forEach((b, i) => {
      assert.ok(inside(b) && b[1] >= y + ph - 34, `${label}: ${b}`);
      for (const other of boxes.slice(i + 1)) assert.ok(apart(b, other), `${label}: ${b} apart from ${other}`);
    });
    if (vx === x + 8) assert.ok(vbox[1] > boxes[1][3], 'the long version below the lines');
  }
  // What runs past the card is cut by the clip, inside the outline.
  const ops = drawOps(page);
  const clip = ops.findIndex((o) => o[0] === 'clip');
  assert.deepEqual(ops[clip - 1], ['rect', x + 3, y + 3, w - 6, ph - 6]);
  // A newer version that would reach the outline ends at the right margin.
  page.run("newVer = '0.10.0'");
  assert.deepEqual(panelTexts(page).find(([s]) => s.startsWith('NEW V')), ['NEW V0.10.0!', x + w - 8 - 72, rows[2]]);
});

test('rows drawn clipped to the viewport: hover, red rows, the slider and the scrollbar', () => {
  const page = panelPage(290);
  page.run('setScroll = 10; vol = 0.5; resetArm = Date.now() + 1000');
  const rows = page.get('settingsRows()');
  page.run(`curX = ${rows[2][0] + 5}; curY = ${rows[2][1] + 5}`);
  const ops = drawOps(page);
  const fills = [];
  let fill = null;
  for (const o of ops) {
    if (o[0] === 'set' && o[1] === 'fillStyle') fill = o[2];
    if (o[0] === 'fillRect' && o[3] === 158 && o[4] === 20) fills.push([o[2], fill]);
  }
  // Viewport 61..221: rows 0..6 show (row 0 and row 6 in part), row 7 (at 237) does not.
  assert.deepEqual(fills, [[55, '#e3d0aa'], [81, '#e3d0aa'], [107, '#efe0c2'], [133, '#e3d0aa'], [159, '#e3d0aa'],
    [185, '#e3d0aa'], [211, '#e3d0aa']]);
  assert.ok(ops.some((o) => o[0] === 'rect' && o[1] === 407 && o[2] === 61 && o[3] === 186 && o[4] === 160), 'the viewport clip');
  // Slider: track 142 px at row bottom - 5, half filled, knob at its end.
  assert.ok(ops.some((o) => o[0] === 'fillRect' && o.slice(1).join() === [429, 70, 142, 3].join()));
  assert.ok(ops.some((o) => o[0] === 'fillRect' && o.slice(1).join() === [429, 70, 71, 3].join()));
  assert.ok(ops.some((o) => o[0] === 'fillRect' && o.slice(1).join() === [498, 68, 4, 7].join()));
  // Scrollbar: view 160, max 176, thumb max(18, 160 * 160 / 336) = 76.19 at 61 + 83.8 * 10 / 176.
  assert.ok(ops.some((o) => o[0] === 'fillRect' && o[1] === 588 && o[2] === 61 && o[3] === 3 && o[4] === 160), 'track');
  const thumb = ops.find((o) => o[0] === 'fillRect' && o[1] === 587 && o[3] === 5);
  assert.ok(Math.abs(thumb[2] - (61 + (160 - 160 * 160 / 336) * 10 / 176)) < 1e-9 && Math.abs(thumb[4] - 160 * 160 / 336) < 1e-9);

  // Scrolled to the end: RESET armed and QUIT in red.
  page.run('setScroll = 176');
  const red = drawOps(page).reduce((acc, o, i, all) => {
    if (o[0] === 'fillRect' && o[3] === 158) acc.push(all.slice(0, i).filter((p) => p[0] === 'set' && p[1] === 'fillStyle').pop()[2]);
    return acc;
  }, []);
  assert.deepEqual(red.slice(-2), ['#e05a6e', '#e05a6e']);
  const flat = panelPage(466);
  assert.ok(!drawOps(flat).some((o) => o[0] === 'fillRect' && o[3] === 3 && o[1] === 588), 'no scrollbar when all fit');
});
