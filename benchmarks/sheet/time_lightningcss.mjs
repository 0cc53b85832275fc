// Times lightningcss on one file in-process, after a warm-up, as velmara_bench_sheet times
// the reader: the best of several runs, in processor time and on the clock. Prints
// "lightningcss <MB> MB cpu <s> s <MB/s> MB/s clock <s> s <MB/s> MB/s".
// lightningcss has no parse-only call; transform parses and prints (no minifying, no map).
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const require = createRequire(process.cwd() + '/');
const { transform } = require('lightningcss');

const file = process.argv[2];
const code = readFileSync(file);
const run = () => transform({ filename: file, code, minify: false, sourceMap: false, errorRecovery: true });
run(); // warm-up
let best = Infinity;
let bestCpu = Infinity;
for (let i = 0; i < 3; i++) {
    const t0 = process.hrtime.bigint();
    const c0 = process.cpuUsage();
    run();
    const c = process.cpuUsage(c0);
    bestCpu = Math.min(bestCpu, (c.user + c.system) / 1e6);
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e9);
}
const mb = code.length / (1024 * 1024);
console.log(`lightningcss ${mb.toFixed(1)} MB  cpu ${bestCpu.toFixed(3)} s ${(mb / bestCpu).toFixed(1)} MB/s` +
            `  clock ${best.toFixed(3)} s ${(mb / best).toFixed(1)} MB/s`);
