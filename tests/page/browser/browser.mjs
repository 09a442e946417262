// Serves src/ on loopback with a harness page that loads the catalogue and
// render scripts in their index.html order, and opens it in Debian's Chromium.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const SRC = path.join(ROOT, 'src');
export const SHEETS = path.join(ROOT, 'tests', 'e2e', 'sheets');

const TYPES = { '.js': 'text/javascript', '.html': 'text/html', '.css': 'text/css', '.png': 'image/png' };

// Names of later parts of the page read by these scripts, with their start values.
const PRELUDE = "'use strict'; let vol = 1; let awakeAt = Date.now(); let reduceMotion = false; let propSpin = 0;" +
  ' let shinyOwned = {};';

function harnessHtml() {
  const index = fs.readFileSync(path.join(SRC, 'index.html'), 'utf8');
  const srcs = [...index.matchAll(/<script[^>]*\ssrc="([^"]+)"/g)].map((m) => m[1])
    .filter((s) => s.startsWith('/catalogue/') || s.startsWith('/render/'));
  return '<!doctype html><html><head><meta charset="utf-8"><script>' + PRELUDE + '</script>' +
    srcs.map((s) => `<script defer src="${s}"></script>`).join('') +
    '</head><body style="margin:0;background:#000"></body></html>';
}

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/__harness.html') {
      res.writeHead(200, { 'content-type': 'text/html' });
      res.end(harnessHtml());
      return;
    }
    const file = path.join(SRC, path.normalize(decodeURIComponent(url.pathname)));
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

const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

// Opens the harness page; returns { page, close }.
export async function openHarness() {
  const server = await serve();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS, headless: true });
  const page = await browser.newPage({ deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`http://127.0.0.1:${server.address().port}/__harness.html`);
  await page.waitForFunction(() => typeof sfx === 'object' && typeof drawSpr === 'function');
  return {
    page,
    errors,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
    },
  };
}
