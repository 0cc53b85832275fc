// css-tree's lexer beside our validator.
//   node csstree_check.mjs errors SHEET FINDINGS_JSON
//     prints: declarations errors falseErrors queries, then one line per false Error
//     (an Error whose declaration css-tree's lexer accepts, or cannot match for var()).
//   node csstree_check.mjs time SHEET
//     parses the sheet and matches every declaration, after a warm-up run; prints MB/s
//     of processor time, the MB, the milliseconds and the number of declarations.
// Run from the folder where css-tree is installed (its node_modules).
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';

const require = createRequire(process.cwd() + '/');
const csstree = require('css-tree');
const [mode, sheet, findingsFile] = process.argv.slice(2);
const text = readFileSync(sheet, 'utf8');

function matchAll(source) {
    const ast = csstree.parse(source, { parseValue: true, parseCustomProperty: false });
    let declarations = 0, rejected = 0;
    csstree.walk(ast, {
        visit: 'Declaration',
        enter(node) {
            ++declarations;
            if (node.property.startsWith('--')) return;
            if (csstree.lexer.matchDeclaration(node).error) ++rejected;
        },
    });
    return { declarations, rejected };
}

if (mode === 'time') {
    matchAll(text); // warm-up
    // Processor time: on a machine shared with other work, clock time varies too much.
    let best = Infinity, result;
    for (let run = 0; run < 3; ++run) {
        const start = process.cpuUsage();
        result = matchAll(text);
        const used = process.cpuUsage(start);
        best = Math.min(best, (used.user + used.system) / 1e6);
    }
    const mb = Buffer.byteLength(text) / (1024 * 1024);
    console.log(`${(mb / best).toFixed(2)} ${mb.toFixed(1)} ${(best * 1000).toFixed(0)} ${result.declarations}`);
} else {
    const { declarations } = matchAll(text);
    const findings = JSON.parse(readFileSync(findingsFile, 'utf8'));
    let errors = 0, queries = 0;
    const falseErrors = [];
    for (const f of findings) {
        if (f.kind === 'Query') ++queries;
        if (f.kind !== 'Error') continue;
        ++errors;
        if (!f.property) continue; // selectors: css-tree's lexer has no opinion
        let accepted = /var\(/i.test(f.value);
        if (!accepted) {
            let value;
            try {
                value = csstree.parse(f.value, { context: 'value' });
            } catch {
                continue; // css-tree cannot even read it: no false Error
            }
            const atRule = /^@([-\w]+)/.exec(f.selector);
            let match = csstree.lexer.matchProperty(f.property, value);
            if (match.error && atRule)
                match = csstree.lexer.matchAtruleDescriptor(atRule[1], f.property, value);
            accepted = !match.error;
        }
        if (accepted) falseErrors.push(`  ${f.selector} { ${f.property}: ${f.value} } -- ${f.message}`);
    }
    console.log(`${declarations} ${errors} ${falseErrors.length} ${queries}`);
    for (const line of falseErrors) console.log(line);
}
