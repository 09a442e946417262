// Serves src/ on loopback with a harness page that loads the page-wide value
// helpers, the catalogue and render scripts in their index.html order, and
// opens it in Debian's Chromium.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSrc, CHROMIUM_ARGS } from '../../e2e/lib/page_browser.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const SRC = path.join(ROOT, 'src');
export const SHEETS = path.join(ROOT, 'tests', 'e2e', 'sheets');

// Names of later parts of the page read by these scripts, with their start values.
const PRELUDE = "'use strict'; let vol = 1; let awakeAt = Date.now(); let reduceMotion = false; let propSpin = 0;" +
  ' let shinyOwned = {};';

function harnessHtml() {
  const index = fs.readFileSync(path.join(SRC, 'index.html'), 'utf8');
  const srcs = [...index.matchAll(/<script[^>]*\ssrc="([^"]+)"/g)].map((m) => m[1])
    .filter((s) => s === '/overlay/values.js' || s.startsWith('/catalogue/') || s.startsWith('/render/'));
  return '<!doctype html><html><head><meta charset="utf-8"><script>' + PRELUDE + '</script>' +
    srcs.map((s) => `<script defer src="${s}"></script>`).join('') +
    '</head><body style="margin:0;background:#000"></body></html>';
}

// Opens the harness page; returns { page, close }.
export async function openHarness() {
  const server = await serveSrc({ '/__harness.html': harnessHtml });
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS, headless: true });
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
