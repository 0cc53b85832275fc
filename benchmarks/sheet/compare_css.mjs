// Compares two style sheets as a CSS engine reads them: both are parsed and minified by
// lightningcss and the results must be equal. Exit 0 when equal, 1 when not.
// Usage: node compare_css.mjs ORIGINAL.css READ_BACK.css  (NODE_PATH must find lightningcss)
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const require = createRequire(process.cwd() + '/');
const { transform } = require('lightningcss');

function canonical(file) {
    const { code } = transform({
        filename: file,
        code: readFileSync(file),
        minify: true,
        errorRecovery: true,
    });
    // Kept license comments, and blanks next to ";", "{" and "}" (which the engine keeps
    // in values it does not parse, such as var()), carry no meaning.
    return code.toString()
        .replace(/\/\*[\s\S]*?\*\//g, '')
        .replace(/\s+([;}])/g, '$1')
        .replace(/([{;])\s+/g, '$1')
        .trim();
}

const [a, b] = process.argv.slice(2);
const left = canonical(a);
const right = canonical(b);
if (left === right) {
    console.log(`same: ${a} (${left.length} characters as parsed)`);
    process.exit(0);
}
let i = 0;
while (i < left.length && left[i] === right[i]) i++;
console.log(`DIFFERENT: ${a} at ${i}`);
console.log('  original: ' + left.slice(Math.max(0, i - 120), i + 120));
console.log('  read:     ' + right.slice(Math.max(0, i - 120), i + 120));
process.exit(1);
