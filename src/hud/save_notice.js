'use strict';
// The save notice: a strip at the top middle of the menu circle's display
// that tells the player what is not being kept. While the host refuses every
// save, "NOT SAVING: " and its reason, until a save goes through; after a
// load that could not use the data folder (nothing is saved for the rest of
// the run), the same with the load's reason; after a load that passed over
// the save file (the host's `load-note` event), a line that says so for a
// while. Drawn only: it takes no clicks.

const SAVE_NOTICE_MAX = 72;
const LOAD_NOTE_MS = 12000;
const NOTICE_INK = '#a33b2f';

// "NOT SAVING: ..." while saves fail, else ''.
let saveRefusal = '';
// What the load passed over, shown until `loadNoteUntil` (page clock).
let loadNote = '';
let loadNoteUntil = 0;

// A text from outside as one short line of the pixel font: control
// characters become spaces, runs of spaces one, at most SAVE_NOTICE_MAX
// characters, upper-case.
function noticeText(value) {
  const t = String(value).replace(/[\u0000-\u001f\u007f-\u009f]/g, ' ').replace(/\s+/g, ' ').trim();
  return t.slice(0, SAVE_NOTICE_MAX).toUpperCase();
}

function setSaveRefusal(text) {
  if (text === saveRefusal) return;
  saveRefusal = text;
  wakeFrames();
}

// The host's answer to a save: null when it went through, else what refused it.
function noteSaveResult(refusal) {
  setSaveRefusal(refusal === null ? '' : 'NOT SAVING: ' + noticeText(refusal));
}

// A load that failed: the host's text when it answered one (the data folder
// cannot be used), else the page's own failure. Nothing is saved afterwards.
function noteLoadFailure(e) {
  setSaveRefusal('NOT SAVING: ' + (typeof e === 'string' && e !== '' ? noticeText(e) : 'LOAD FAILED'));
}

// `load-note`: the load passed over the save file; payload the host's text.
function onLoadNote(ev) {
  const payload = ev && ev.payload;
  if (typeof payload !== 'string' || payload.trim() === '') return;
  loadNote = noticeText(payload);
  loadNoteUntil = performance.now() + LOAD_NOTE_MS;
}

// The lines on screen now, top first.
function saveNoticeLines(now) {
  const lines = [];
  if (saveRefusal) lines.push(saveRefusal);
  if (loadNote && now < loadNoteUntil) lines.push(loadNote);
  return lines;
}

// What the notice shows, as a key of the quiet picture ('' for nothing):
// it stays still, so a parked scene with it still draws only on a change.
const saveNoticeKey = (now) => saveNoticeLines(now).join('|');

// One strip per line, centred on the menu circle's display, below the HOME
// slot's place while that shows.
function drawSaveNotice(now) {
  const lines = saveNoticeLines(now);
  if (lines.length === 0) return;
  const a = fabArea();
  const c = ctx;
  let y = a.top + (somethingHeld() ? 54 : 8);
  c.globalAlpha = 1;
  for (const t of lines) {
    const w = textW(t, 1) + 16;
    const x = clampTo(Math.round(a.cx - w / 2), a.left + 4, Math.max(a.left + 4, a.right - w - 4));
    c.fillStyle = HUD_PAPER;
    c.fillRect(x, y, w, 17);
    c.strokeStyle = NOTICE_INK;
    c.lineWidth = 2;
    c.strokeRect(x + 1, y + 1, w - 2, 15);
    drawText(c, t, x + 8, y + 5, 1, NOTICE_INK);
    y += 20;
  }
}
