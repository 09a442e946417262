// The soak: the real game for N minutes (default 30) of scripted pointer
// play under a virtual display, then QUIT (see tests/e2e/lib/soak_play.mjs).
// Prints the figures: acts played, crash lines, the heartbeat repairs with
// their counts, whether the save is valid and loads, PSS of the whole
// process tree after the first minute, every five and at the end (also its
// anonymous part alone), the exit status and the processes left after quit.
// usage: node bench/soak.mjs [minutes=30]
import { runSoak } from '../tests/e2e/lib/soak_play.mjs';

const minutes = Number(process.argv[2] || 30);
const r = await runSoak({ minutes, log: (line) => console.log(line) });
const mib = (k) => (k / 1024).toFixed(1) + ' MiB';
console.log(`soak: ${minutes} min, ${r.acts} acts of play`);
console.log(`crash lines (FRAME, LOAD FAILED): ${r.crashLines.length}${r.crashLines.length ? '\n  ' + r.crashLines.join('\n  ') : ''}`);
const repairs = Object.entries(r.repairs);
console.log(`heartbeat repairs: ${repairs.length ? repairs.map(([k, n]) => `${k} x${n}`).join(', ') : 'none'}`);
console.log(`save: ${r.saveValid ? 'valid' : 'MISSING OR INVALID'}, ${r.loads ? 'loads on the page' : 'DOES NOT LOAD'}`);
console.log(`PSS: ${mib(r.pssFirst)} after the first minute, ${mib(r.pssEnd)} at the end (${(100 * r.pssGrowth).toFixed(1)} %, limit 10 %)`);
// Each figure by process (the median of five reads); the growth from the
// fifth minute on too, once start-up's own peak has gone.
const sum = (m) => Object.values(m).reduce((a, b) => a + b, 0);
const byName = (m) => `${mib(sum(m))}: ` + Object.entries(m).map(([k, v]) => `${k} ${mib(v)}`).join(', ');
for (const [minute, m] of Object.entries(r.pssByMinute)) console.log(`  at ${minute} min ${byName(m)}`);
console.log(`  at the end ${byName(r.pssByName)}`);
const five = r.pssByMinute[5];
if (five && minutes > 5) console.log(`  from the fifth minute to the end: ${(100 * (sum(r.pssByName) - sum(five)) / sum(five)).toFixed(1)} %`);
// The anonymous part alone: the file part of each process's PSS halves or
// doubles as other programs map the same libraries (another WebKit program
// started or ended meanwhile), whatever the game does.
console.log('PSS, anonymous part:');
for (const [minute, m] of Object.entries(r.anonByMinute)) console.log(`  at ${minute} min ${byName(m)}`);
console.log(`  at the end ${byName(r.anonByName)}`);
const anonFirst = r.anonByMinute[1];
if (anonFirst) console.log(`  from the first minute to the end: ${(100 * (sum(r.anonByName) - sum(anonFirst)) / sum(anonFirst)).toFixed(1)} %`);
const anonFive = r.anonByMinute[5];
if (anonFive && minutes > 5) {
  console.log(`  from the fifth minute to the end: ${(100 * (sum(r.anonByName) - sum(anonFive)) / sum(anonFive)).toFixed(1)} % (limit 10 %)`);
}
console.log(`quit: ${r.quitPresses ? `QUIT pressed ${r.quitPresses} time(s)` : 'the settings panel never showed'}, exit ${r.exit} after ${r.quitMs} ms; processes left: ${r.left.length ? r.left.join(' ') : 'none'}`);
console.log(`network: ${r.requests} requests, ${r.requestsRefused ? 'all' : 'NOT all'} refused by the loopback proxy`);
