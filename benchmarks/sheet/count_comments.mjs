// Counts the comments of a style sheet, and how many of them stand inside a selector or a
// value (between two pieces of text that are not "{", "}", ";" or the sheet's ends), which
// the rebuilt layouts leave out. Prints "ALL INSIDE".
// Usage: node count_comments.mjs FILE
import { readFileSync } from 'fs';

const text = readFileSync(process.argv[2], 'utf8');
let all = 0;
let inside = 0;
let previous = ''; // the last character that is neither blank nor in a comment
for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '"' || c === "'") {
        for (i++; i < text.length && text[i] !== c && text[i] !== '\n'; i++)
            if (text[i] === '\\') i++;
        previous = c;
        continue;
    }
    if (c === '\\') { i++; previous = 'x'; continue; }
    if (c === '/' && text[i + 1] === '*') {
        const end = text.indexOf('*/', i + 2);
        if (end < 0) break;
        all++;
        let j = end + 2;
        // The next character that is neither blank nor in a comment.
        for (;;) {
            while (j < text.length && /\s/.test(text[j])) j++;
            if (text.startsWith('/*', j)) {
                const e = text.indexOf('*/', j + 2);
                if (e < 0) break;
                j = e + 2;
                continue;
            }
            break;
        }
        const next = j < text.length ? text[j] : '';
        if (!['', '{', '}', ';'].includes(previous) && !['', '}', ';'].includes(next))
            inside++;
        i = end + 1;
        continue;
    }
    if (!/\s/.test(c)) previous = c;
}
console.log(`${all} ${inside}`);
