'use strict';
// Static check of the page: compiles the page scripts, in the order
// src/index.html loads them, as one shared global scope with TypeScript's
// checker over plain JavaScript (with the options of src/jsconfig.json, the
// ones an editor uses to follow the page's names), and fails on names that
// are used but never declared, or declared twice. Type complaints are left out: the page is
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

// The frame pipeline's files: none may reach back to a file that reaches
// it (a name of one used in another is a reference), so each can be read
// and tested from the ones it uses.
const PIPELINE = ['overlay/canvas.js', 'overlay/draw_record.js', 'overlay/frame_changes.js', 'overlay/island_plan.js',
  'overlay/island_pace.js', 'overlay/island_handoff.js', 'overlay/presenter.js', 'overlay/islands.js',
  'overlay/frame_loop.js', 'overlay/frame.js'];

// Reference loops among `names` (files under SRC): each as the files it
// goes through.
function referenceLoops(program, names) {
  const checker = program.getTypeChecker();
  const edges = new Map(names.map((n) => [n, new Set()]));
  for (const name of names) {
    const sf = program.getSourceFile(path.join(SRC, name));
    const visit = (node) => {
      if (ts.isIdentifier(node)) {
        const sym = checker.getSymbolAtLocation(node);
        const decl = sym && sym.declarations && sym.declarations[0];
        const home = decl && path.relative(SRC, decl.getSourceFile().fileName);
        if (home && home !== name && edges.has(home)) edges.get(name).add(home);
      }
      ts.forEachChild(node, visit);
    };
    visit(sf);
  }
  const loops = [];
  const state = new Map();
  const walk = (n, trail) => {
    state.set(n, 'open');
    for (const m of edges.get(n)) {
      if (state.get(m) === 'open') loops.push([...trail.slice(trail.indexOf(m)), m].join(' -> '));
      else if (!state.has(m)) walk(m, [...trail, m]);
    }
    state.set(n, 'done');
  };
  for (const n of names) if (!state.has(n)) walk(n, [n]);
  return loops;
}

function check() {
  const files = scriptOrder().map((f) => path.join(SRC, f));
  const dups = duplicateFunctions(files);
  for (const d of dups) console.error(d);
  const host = path.join(__dirname, 'page_host.d.ts');
  const config = ts.readConfigFile(path.join(SRC, 'jsconfig.json'), ts.sys.readFile);
  if (config.error) throw new Error(ts.flattenDiagnosticMessageText(config.error.messageText, '\n'));
  const { options, errors } = ts.convertCompilerOptionsFromJson(config.config.compilerOptions, SRC, 'jsconfig.json');
  if (errors.length) throw new Error(ts.flattenDiagnosticMessageText(errors[0].messageText, '\n'));
  const program = ts.createProgram([host, ...files], options);
  const diags = ts.getPreEmitDiagnostics(program).filter((d) => NAME_ERRORS.has(d.code));
  for (const d of diags) {
    const where = d.file ? `${path.relative(SRC, d.file.fileName)}:${d.file.getLineAndCharacterOfPosition(d.start).line + 1}` : '';
    console.error(`${where} TS${d.code}: ${ts.flattenDiagnosticMessageText(d.messageText, '\n')}`);
  }
  const loops = referenceLoops(program, PIPELINE);
  for (const l of loops) console.error(`frame pipeline reference loop: ${l}`);
  console.log(`page static check: ${files.length} files, ${diags.length + dups.length} name errors, ` +
    `${loops.length} reference loops in the frame pipeline`);
  return diags.length === 0 && dups.length === 0 && loops.length === 0;
}

if (require.main === module) process.exit(check() ? 0 : 1);
module.exports = { check };
