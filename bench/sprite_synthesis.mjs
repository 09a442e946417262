// Cost of synthesizing every species in every face once, from a cold cache,
// in headless Chromium (the page's engine) and in node's vm with the test
// loader's recording canvas. Prints figures only.
import { createRequire } from 'node:module';
import { openHarness } from '../tests/page/browser/browser.mjs';

const ROUNDS = 5;

// Runs inside the page: clears every sprite cache, builds all species in all
// faces (colour sprites), and returns the milliseconds of each round.
const round = (n) => `(() => {
  const rounds = [];
  for (let k = 0; k < ${n}; k++) {
    spriteCache.clear(); shapeVarCache.clear(); faceSetCache.clear(); animProfCache.clear();
    const t0 = performance.now();
    for (let i = 0; i < SPECIES.length; i++) for (const f of Object.keys(FACES)) sprite(f, i);
    rounds.push(performance.now() - t0);
  }
  return { rounds, sprites: spriteCache.size };
})()`;

function report(where, r) {
  const sorted = [...r.rounds].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${where}: ${r.sprites} sprites, cold cache, median of ${ROUNDS} rounds ${median.toFixed(1)} ms ` +
    `(${(median / r.sprites * 1000).toFixed(1)} us a sprite), first round ${r.rounds[0].toFixed(1)} ms, ` +
    `all rounds ${r.rounds.map((t) => t.toFixed(1)).join(' ')} ms`);
}

const h = await openHarness();
try {
  report('chromium', await h.page.evaluate(round(ROUNDS)));
} finally {
  await h.close();
}

// The loader's page clock stands still, so node is timed from outside.
const { loadPage } = createRequire(import.meta.url)('../tests/page/lib/loader.js');
const vmPage = loadPage({ until: 'main.js' });
const rounds = [];
for (let k = 0; k < ROUNDS; k++) {
  const t0 = performance.now();
  vmPage.run(round(1));
  rounds.push(performance.now() - t0);
}
report('node vm', { rounds, sprites: vmPage.run('spriteCache.size') });
