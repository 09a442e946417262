'use strict';
// The thirteen rows of the settings panel, top to bottom: each one's label
// and what a press on it does. press(mx, my, row, e) gets the press point,
// the row's rectangle and the pointer event.

const nextOf = (list, v) => list[(list.indexOf(v) + 1) % list.length];

const SETTINGS_ROWS = [
  {
    id: 'sound', label: () => (vol <= 0.001 ? 'SOUND OFF' : 'SOUND ' + Math.round(vol * 100) + '%'),
    press: (mx, my, row, e) => startVolDrag(mx, row, e),
  },
  {
    id: 'size', label: () => 'SIZE ' + sizeMul.toFixed(1) + 'X',
    press() {
      sizeMul = nextOf(SIZE_STEPS, sizeMul);
      markDirty();
      sfx.pop();
    },
  },
  {
    id: 'motion', label: () => (reduceMotion ? 'MOTION LOW' : 'MOTION FULL'),
    press() {
      reduceMotion = !reduceMotion;
      markDirty();
      sfx.pop();
    },
  },
  {
    id: 'photo', label: () => 'PHOTO',
    press() {
      settingsOpen = false;
      photoMode();
    },
  },
  {
    id: 'album', label: () => 'ALBUM',
    press() {
      settingsOpen = false;
      openAlbum();
    },
  },
  { id: 'pomo', label: () => pomoLabel(), press: () => pomoToggle() },
  { id: 'focus', label: () => 'FOCUS ' + pomoFocusMin + 'M', press: () => pomoNextLength('focus') },
  { id: 'break', label: () => 'BREAK ' + pomoBreakMin + 'M', press: () => pomoNextLength('break') },
  {
    id: 'share', label: () => 'SHARE',
    press() {
      settingsOpen = false;
      shareCard();
      sfx.pop();
    },
  },
  {
    id: 'weather', label: () => (weatherOn ? 'WEATHER ON' : 'WEATHER OFF'),
    press() {
      setWeatherEnabled(!weatherOn);
      markDirty();
      sfx.pop();
    },
  },
  { id: 'boot', label: () => (bootOn ? 'BOOT ON' : 'BOOT OFF'), press: () => bootRowPress() },
  { id: 'reset', label: () => (resetArmed() ? 'SURE?' : 'RESET'), press: (mx, my, row) => resetRowPress(row[1]) },
  { id: 'quit', label: () => 'QUIT', press: () => onQuitRequest() },
];

const resetArmed = () => Date.now() < resetArm;

// The rows drawn red: QUIT, and RESET while armed.
const settingsRowRed = (id) => id === 'quit' || (id === 'reset' && resetArmed());
