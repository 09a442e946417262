// The page in headless Chromium (Debian's, driven by playwright-core) with
// src/ served on loopback and a fake bridge injected before any page script:
// it records every command, answers from a table and delivers events.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { repo } from './xsession.mjs';

const SRC = path.join(repo, 'src');
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png' };

export const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

// Serves the files under src/ (no listing, nothing outside it). `pages` maps
// extra paths to functions giving their HTML (test-only documents).
export function serveSrc(pages = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (Object.prototype.hasOwnProperty.call(pages, url.pathname)) {
      res.writeHead(200, { 'content-type': 'text/html' });
      res.end(pages[url.pathname]());
      return;
    }
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const file = path.resolve(SRC, rel);
    if (!file.startsWith(SRC + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Runs in the page before its scripts. `answers` maps a command to its value.
function fakeBridge(answers) {
  const calls = [];
  const handlers = new Map();
  window.__calls = calls;
  window.__emit = (event, payload) => {
    for (const h of handlers.get(event) || []) h({ event, payload });
  };
  window.glimmoraBridge = Object.freeze({
    invoke(cmd, args) {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args === undefined ? {} : args)) });
      return Promise.resolve(Object.prototype.hasOwnProperty.call(answers, cmd) ? answers[cmd] : null);
    },
    listen(event, handler) {
      if (!handlers.has(event)) handlers.set(event, []);
      handlers.get(event).push(handler);
      return Promise.resolve(() => {});
    },
  });
}

// Opens the page; returns { context, page, errors, close }. With `clock` (a
// wall-clock time, ms) the page runs on Playwright's fake clock from that
// time: timers and animation frames run only when the test moves it on.
// `dpr` is the display's pixel ratio. `init` (a function) runs in the page
// after the fake bridge, before the page's scripts.
export async function openPage({ width = 1280, height = 720, answers = {}, clock = null, dpr = 1, init = null } = {}) {
  const server = await serveSrc();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmora-chromium-'));
  // A persistent context gives the fresh user-data folder.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS, viewport: { width, height }, deviceScaleFactor: dpr,
  });
  await context.addInitScript(fakeBridge, answers);
  if (init) await context.addInitScript(init);
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (clock !== null) await page.clock.install({ time: clock });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  const close = async () => {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, errors, close };
}
