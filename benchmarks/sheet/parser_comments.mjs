// Lists the comments of style sheets as a CSS parser (css-tree) reads them, one comment's
// text a line (line breaks in it as "\n"), sorted, so that two sheets' lists can be compared
// with comm. Run from a folder whose node_modules holds css-tree.
// Usage: node parser_comments.mjs FILE
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const require = createRequire(process.cwd() + '/');
const csstree = require('css-tree');

const comments = [];
csstree.parse(readFileSync(process.argv[2], 'utf8'), {
    parseValue: false,
    parseAtrulePrelude: false,
    parseRulePrelude: false,
    onComment: (value) => comments.push(value.replace(/\r\n?|\n/g, '\\n')),
});
comments.sort();
process.stdout.write(comments.map((c) => c + '\n').join(''));
