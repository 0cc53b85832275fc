// Counts what the editor's --dump of a sheet offers: entries at any depth (items' "entries",
// their "children" followed), and items kept whole. Usage: node dump_entries.mjs DUMP.json
import { readFileSync } from 'fs';

let entries = 0;
let keptWhole = 0;
const visit = (items) => {
    for (const item of items) {
        if ('verbatim' in item) keptWhole++;
        entries += (item.entries || []).length;
        visit(item.children || []);
    }
};
visit(JSON.parse(readFileSync(process.argv[2], 'utf8')));
process.stdout.write(`${entries} ${keptWhole}\n`);
