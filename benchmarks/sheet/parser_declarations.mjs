// Counts the declarations of a style sheet as a CSS parser (postcss) reads them, at any
// depth: inside @media, @layer, @supports, @keyframes, descriptor blocks and nested rules.
// Run from a folder whose node_modules holds postcss. Usage: node parser_declarations.mjs FILE
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const require = createRequire(process.cwd() + '/');
const postcss = require('postcss');

let declarations = 0;
postcss.parse(readFileSync(process.argv[2], 'utf8')).walkDecls(() => { declarations++; });
process.stdout.write(`${declarations}\n`);
