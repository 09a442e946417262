'use strict';
// Static check of the page: compiles the page scripts, in the order
// src/index.html loads them, as one shared global scope with TypeScript's
// checker over plain JavaScript, and fails on names that are used but never
// declared, or declared twice. Type complaints are left out: the page is
// plain JavaScript. An initial value that uses a name of a later file is
// caught by the test loader instead: loading the scripts in order throws.
const fs = require('node:fs');
const path = require('node:path');
const ts = require('typescript');
const { scriptOrder } = require('./loader');

const SRC = path.resolve(__dirname, '../../../src');

// Cannot find name (2304, 2552 with a suggestion), duplicate or redeclared
// names (2300, 2451), used before declaration (2448, 2449, 2450), and a
// name cut off by a missing declaration of a property shorthand (18004).
const NAME_ERRORS = new Set([2304, 2552, 2300, 2451, 2448, 2449, 2450, 18004]);

// Two top-level function declarations of one name in different files: the
// checker lets them pass in plain JavaScript, and the later file's silently
// replaces the earlier one for every caller.
function duplicateFunctions(files) {
  const seen = new Map();
  const dups = [];
  for (const file of files) {
    const lines = fs.readFileSync(file, 'utf8').split('\n');
    lines.forEach((line, i) => {
      const m = /^(?:async\s+)?function\s*\*?\s*([A-Za-z_$][\w$]*)/.exec(line);
      if (!m) return;
      const where = `${path.relative(SRC, file)}:${i + 1}`;
      if (seen.has(m[1])) dups.push(`${where} function ${m[1]} is declared again (first at ${seen.get(m[1])})`);
      else seen.set(m[1], where);
    });
  }
  return dups;
}

function check() {
  const files = scriptOrder().map((f) => path.join(SRC, f));
  const dups = duplicateFunctions(files);
  for (const d of dups) console.error(d);
  const host = path.join(__dirname, 'page_host.d.ts');
  const program = ts.createProgram([host, ...files], {
    allowJs: true, checkJs: true, noEmit: true, strict: false, target: ts.ScriptTarget.ES2022,
    lib: ['lib.es2022.d.ts', 'lib.dom.d.ts'], types: [],
  });
  const diags = ts.getPreEmitDiagnostics(program).filter((d) => NAME_ERRORS.has(d.code));
  for (const d of diags) {
    const where = d.file ? `${path.relative(SRC, d.file.fileName)}:${d.file.getLineAndCharacterOfPosition(d.start).line + 1}` : '';
    console.error(`${where} TS${d.code}: ${ts.flattenDiagnosticMessageText(d.messageText, '\n')}`);
  }
  console.log(`page static check: ${files.length} files, ${diags.length + dups.length} name errors`);
  return diags.length === 0 && dups.length === 0;
}

if (require.main === module) process.exit(check() ? 0 : 1);
module.exports = { check };
