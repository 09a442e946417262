'use strict';
// Static check of the page: compiles the page scripts, in the order
// src/index.html loads them, as one shared global scope with TypeScript's
// checker over plain JavaScript (with the options of src/jsconfig.json, the
// ones an editor uses to follow the page's names), and fails on names that
// are used but never declared, or declared twice, and on a reference loop
// among the frame pipeline's files (below). Type complaints are left out:
// the page is plain JavaScript. An initial value that uses a name of a later file is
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
function duplicateFunctions(scripts, textOf) {
  const seen = new Map();
  const dups = [];
  for (const name of scripts) {
    const lines = textOf(name).split('\n');
    lines.forEach((line, i) => {
      const m = /^(?:async\s+)?function\s*\*?\s*([A-Za-z_$][\w$]*)/.exec(line);
      if (!m) return;
      const where = `${name}:${i + 1}`;
      if (seen.has(m[1])) dups.push(`${where} function ${m[1]} is declared again (first at ${seen.get(m[1])})`);
      else seen.set(m[1], where);
    });
  }
  return dups;
}

// The frame pipeline, the files the check keeps in one-way order: every
// script of overlay/ (the spine: the frame, its loop, passes, idle scene and
// heartbeat, the recorder, what changed, the islands, the presenter, and
// the helpers, intake, platforms, click regions and effect lists beside
// them) and the cached pictures (render/picture.js), which the panels'
// drawing goes through into the recorder. None may reach back to a file
// that reaches it (a name of one used in another is a reference), so each
// can be read and tested from the ones it uses. Taken from the load order,
// so a file added to overlay/ is followed without being listed. Left out:
// the input layer (input.js and input_*.js), whose router and handlers call
// each other by design.
const inPipeline = (name) =>
  (name.startsWith('overlay/') && !/^overlay\/input(_\w+)?\.js$/.test(name)) || name === 'render/picture.js';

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

// The page's program: the scripts in load order, `scripts`, each read from
// src/ unless `sources` gives its text (the check's own test puts a loop in).
function pageProgram(scripts, sources) {
  const host = path.join(__dirname, 'page_host.d.ts');
  const config = ts.readConfigFile(path.join(SRC, 'jsconfig.json'), ts.sys.readFile);
  if (config.error) throw new Error(ts.flattenDiagnosticMessageText(config.error.messageText, '\n'));
  const { options, errors } = ts.convertCompilerOptionsFromJson(config.config.compilerOptions, SRC, 'jsconfig.json');
  if (errors.length) throw new Error(ts.flattenDiagnosticMessageText(errors[0].messageText, '\n'));
  const given = new Map(Object.entries(sources).map(([name, text]) => [path.join(SRC, name), text]));
  const compiler = ts.createCompilerHost(options);
  const getSourceFile = compiler.getSourceFile.bind(compiler);
  const fileExists = compiler.fileExists.bind(compiler);
  compiler.getSourceFile = (file, lang, ...rest) =>
    given.has(file) ? ts.createSourceFile(file, given.get(file), lang) : getSourceFile(file, lang, ...rest);
  compiler.fileExists = (file) => given.has(file) || fileExists(file);
  return ts.createProgram([host, ...scripts.map((f) => path.join(SRC, f))], options, compiler);
}

// Checks the page; `scripts` and `sources` stand in for src/ (see
// pageProgram). Answers whether it passed and the pipeline's loops; `log`
// gets the lines that say what failed.
function check({ scripts = scriptOrder(), sources = {}, log = console.error } = {}) {
  const textOf = (name) => (Object.hasOwn(sources, name) ? sources[name] : fs.readFileSync(path.join(SRC, name), 'utf8'));
  const dups = duplicateFunctions(scripts, textOf);
  for (const d of dups) log(d);
  const program = pageProgram(scripts, sources);
  const diags = ts.getPreEmitDiagnostics(program).filter((d) => NAME_ERRORS.has(d.code));
  for (const d of diags) {
    const where = d.file ? `${path.relative(SRC, d.file.fileName)}:${d.file.getLineAndCharacterOfPosition(d.start).line + 1}` : '';
    log(`${where} TS${d.code}: ${ts.flattenDiagnosticMessageText(d.messageText, '\n')}`);
  }
  const pipeline = scripts.filter(inPipeline);
  const loops = referenceLoops(program, pipeline);
  for (const l of loops) log(`frame pipeline reference loop: ${l}`);
  const ok = diags.length === 0 && dups.length === 0 && loops.length === 0;
  return { ok, loops, pipeline, summary: `page static check: ${scripts.length} files, ${diags.length + dups.length} name errors, ` +
    `${loops.length} reference loops among the ${pipeline.length} files of the frame pipeline` };
}

if (require.main === module) {
  const { ok, summary } = check();
  console.log(summary);
  process.exit(ok ? 0 : 1);
}
module.exports = { check };
