'use strict';
// Renaming a species in the ranch: the keys typed while a rename is open.

const NAME_MAX = 10;

// One key event e of the rename: Escape cancels, Enter stores the trimmed
// text (an empty one removes the custom name), Backspace deletes, a letter,
// digit or blank is appended upper-cased; other keys are ignored.
function renameKey(e) {
  if (!nameEdit) return;
  const key = e && typeof e.key === 'string' ? e.key : '';
  if (key === 'Escape') {
    nameEdit = null;
  } else if (key === 'Enter') {
    const sp = SPECIES[nameEdit.i];
    const name = nameEdit.buf.trim().slice(0, NAME_MAX);
    if (sp && name) customNames[sp.id] = name;
    else if (sp) delete customNames[sp.id];
    nameEdit = null;
    markDirty();
    sfx.pop();
  } else if (key === 'Backspace') {
    nameEdit.buf = nameEdit.buf.slice(0, -1);
  } else if (/^[A-Za-z0-9 ]$/.test(key) && nameEdit.buf.length < NAME_MAX) {
    nameEdit.buf += key.toUpperCase();
  }
}
