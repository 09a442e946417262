'use strict';
// Sound effects synthesized from oscillator notes when they play. While the user
// is away (no activity for 1.5 s) at most one effect plays per AMB_SFX_GAP;
// effects that follow the user's own action play at once. An audio system that
// cannot start, or refuses a note, leaves the page silent.

let AC = null;
let lastAmbSfx = 0;
const AMB_SFX_GAP = 2200;
/** @type {number} */
let lastUiTap = 0;

// Notes: f start Hz (+ a random 0..fr), f2 end Hz of an exponential glide,
// d seconds, type wave, v peak gain before the volume, at offset seconds.
const SFX_DEFS = {
  munch: [{ f: 470, fr: 120, f2: 700, d: 0.055, type: 'triangle', v: 0.05 },
    { f: 620, f2: 500, d: 0.06, type: 'sine', v: 0.035, at: 0.06 }],
  pop: [{ f: 400, f2: 780, d: 0.08, type: 'sine', v: 0.08 }],
  boing: [{ f: 300, f2: 560, d: 0.13, type: 'triangle', v: 0.07 }],
  heart: [{ f: 880, f2: 1174, d: 0.08, type: 'sine', v: 0.05 },
    { f: 1174, f2: 1568, d: 0.1, type: 'sine', v: 0.045, at: 0.07 }],
  giggle: [{ f: 980, f2: 1318, d: 0.05, type: 'sine', v: 0.05 },
    { f: 1174, f2: 1568, d: 0.05, type: 'sine', v: 0.045, at: 0.06 },
    { f: 1318, f2: 1760, d: 0.07, type: 'sine', v: 0.04, at: 0.12 }],
  shock: [{ f: 740, f2: 1480, d: 0.1, type: 'sine', v: 0.055 }],
  angry: [{ f: 170, f2: 120, d: 0.1, type: 'triangle', v: 0.06 },
    { f: 150, f2: 110, d: 0.1, type: 'triangle', v: 0.05, at: 0.11 }],
  drop: [{ f: 330, f2: 160, d: 0.13, type: 'sine', v: 0.08 }],
  reveal: [{ f: 523, d: 0.09, type: 'sine', v: 0.05 },
    { f: 659, d: 0.09, type: 'sine', v: 0.05, at: 0.08 },
    { f: 784, d: 0.16, type: 'sine', v: 0.055, at: 0.16 },
    { f: 1568, d: 0.12, type: 'sine', v: 0.025, at: 0.2 }],
  zzz: [{ f: 780, f2: 540, d: 0.08, type: 'sine', v: 0.022 }]
};

// Once the last note has ended and nothing played for a second, the context
// is suspended: a running context keeps the engine's audio output threads
// busy while it plays silence. The next effect resumes it, and its notes
// wait until it runs again (while suspended its clock stands still, so notes
// scheduled on it then would start late or be cut).
const AUDIO_REST_S = 1;
// Whether the page suspended AC (or asked it to): effects then wait for it.
let audioParked = false;
// The suspend or resume asked for last; the next one waits for it.
let audioOp = Promise.resolve();
let audioResuming = false;
// Notes of effects played while the context was on its way back.
let audioWaiting = [];
// Context time at which the last scheduled note has stopped.
let audioEnd = 0;
let audioRestTimer = 0;

// Creates the page's audio context when there is none; false when the audio
// system is not available. Throws what the audio system throws.
function makeAudioContext() {
  if (!AC) {
    const Ctor = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctor) return false;
    AC = new Ctor();
  }
  return true;
}

// The page's audio context, created on first use and resumed whenever it is
// suspended; null when the audio system is not available.
function ac() {
  try {
    if (!makeAudioContext()) return null;
    if (audioParked) wakeAudio();
    else if (AC.state === 'suspended') {
      const p = AC.resume();
      if (p && typeof p.catch === 'function') p.catch(() => {});
      armAudioRest();
    }
  } catch (e) {
    // no audio: effects stay silent
  }
  return AC;
}

const quietly = (p) => Promise.resolve(p).then(() => {}, () => {});

// Resumes a context the page suspended, then schedules what waited for it.
// A context that refuses to resume leaves those effects silent.
function wakeAudio() {
  if (audioResuming) return;
  audioResuming = true;
  const a = AC;
  audioOp = audioOp.then(() => a.resume()).then(() => {
    audioResuming = false;
    if (a !== AC) return;
    audioParked = false;
    // It rests again a second after it came back, or after its new notes.
    audioEnd = Math.max(audioEnd, a.currentTime);
    const notes = audioWaiting;
    audioWaiting = [];
    for (const n of notes) scheduleNote(a, n);
    armAudioRest();
  }, () => {
    audioResuming = false;
    audioWaiting = [];
  });
}

// Checks again when the last note has been over for AUDIO_REST_S.
function armAudioRest() {
  clearTimeout(audioRestTimer);
  let wait = AUDIO_REST_S;
  try {
    wait = Math.max(0, audioEnd + AUDIO_REST_S - AC.currentTime);
  } catch (_) {
    // a broken context is left as it is
  }
  audioRestTimer = setTimeout(restAudio, Math.ceil(wait * 1000) + 20);
}

function restAudio() {
  audioRestTimer = 0;
  if (!AC || audioParked) return;
  try {
    if (AC.state !== 'running') return;
    if (AC.currentTime < audioEnd + AUDIO_REST_S) {
      armAudioRest();
      return;
    }
    audioParked = true;
    const a = AC;
    audioOp = audioOp.then(() => quietly(a.suspend()));
  } catch (_) {
    // a context that cannot be suspended keeps running
  }
}

// The wave types of the effects' notes.
const SFX_WAVES = [...new Set(Object.values(SFX_DEFS).flat().map((n) => n.type ?? 'square'))];
let audioWarm = false;

// The engine sets up its oscillators' shared tables when a context makes its
// first oscillator, and a wave type's table when an oscillator first takes
// that type: 150-500 ms of the main thread on the real page for the first,
// a few ms for each type after it, paid by the first effect (or the first
// press, which makes the context). Made once ahead of need, at start-up:
// the context and one oscillator of each wave type, never connected or
// started, so nothing is heard. A context made without a user gesture may
// start suspended; the first press resumes it (ac()). One that starts
// running rests like one that played.
function warmAudio() {
  if (audioWarm) return;
  audioWarm = true;
  try {
    if (!makeAudioContext()) return;
    for (const type of SFX_WAVES) AC.createOscillator().type = type;
    if (AC.state === 'running') armAudioRest();
  } catch (e) {
    // no audio: effects stay silent
  }
}

// Schedules one note with a soft attack and an exponential fade.
function blip(n) {
  if (!(vol > 0.001)) return;
  try {
    const a = ac();
    if (!a) return;
    if (audioParked) {
      audioWaiting.push(n);
      return;
    }
    scheduleNote(a, n);
  } catch (e) {
    // the effect stays silent
  }
}

function scheduleNote(a, n) {
  try {
    const f = n.f ?? 600;
    const d = n.d ?? 0.08;
    const atk = n.atk ?? 0.008;
    const v = n.v ?? 0.05;
    const t = a.currentTime + (n.at ?? 0);
    const o = a.createOscillator();
    const g = a.createGain();
    o.type = n.type ?? 'square';
    o.connect(g);
    g.connect(a.destination);
    o.frequency.setValueAtTime(f, t);
    if (n.f2) o.frequency.exponentialRampToValueAtTime(n.f2, t + d);
    g.gain.setValueAtTime(0.0001, t);
    g.gain.linearRampToValueAtTime(v * vol, t + atk);
    g.gain.exponentialRampToValueAtTime(0.0001, t + d);
    o.start(t);
    o.stop(t + d + 0.02);
    audioEnd = Math.max(audioEnd, t + d + 0.02);
    armAudioRest();
  } catch (e) {
    // the effect stays silent
  }
}

// Plays effect name unless the ambient budget drops it.
function playSfx(name) {
  const now = Date.now();
  if (now - Math.max(awakeAt, lastUiTap) > 1500) {
    if (now - lastAmbSfx < AMB_SFX_GAP) return;
    lastAmbSfx = now;
  }
  for (const n of SFX_DEFS[name]) {
    blip(n.fr ? Object.assign({}, n, { f: (n.f ?? 600) + Math.random() * n.fr }) : n);
  }
}

const sfx = Object.fromEntries(Object.keys(SFX_DEFS).map((name) => [name, () => playSfx(name)]));
