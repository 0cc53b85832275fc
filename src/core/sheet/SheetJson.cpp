/*
 * Writes the sheet's flat, pre-order list as nested JSON in one pass. A block with children is
 * left unclosed and its depth goes on a stack; each later item first closes the blocks that do not
 * enclose it, and those left over are closed after the loop. Nesting comes from depth alone, so
 * the items must be in document order.
 */
#include "core/sheet/SheetJson.h"

#include "core/sheet/SheetTree.h"

#include <vector>

namespace {

// Written by hand so that "selector" comes first, as a reader of the dump expects.
void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    qsizetype run = 0; // start of characters copied as they are (pairs stay whole)
    auto flush = [&](qsizetype to) {
        if (to > run)
            out += QStringView(text).mid(run, to - run).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char *escaped = nullptr;
        switch (c) {
        case u'"': escaped = "\\\""; break;
        case u'\\': escaped = "\\\\"; break;
        case u'\n': escaped = "\\n"; break;
        case u'\r': escaped = "\\r"; break;
        case u'\t': escaped = "\\t"; break;
        default:
            if (c >= 0x20)
                continue;
        }
        // What was gathered before this character has to go out ahead of its escape; the run then
        // restarts past it.
        flush(i);
        run = i + 1;
        if (escaped) {
            out += escaped;
        } else {
            out += "\\u00";
            out += "0123456789abcdef"[c >> 4];
            out += "0123456789abcdef"[c & 15];
        }
    }
    flush(text.size());
    out += '"';
}

} // namespace

QByteArray dumpSheetJson(const StyleSheet &sheet)
{
    QByteArray out = "[";
    const QList<SelectorRule> &items = sheet.rules;
    // The blocks whose "children" are open, innermost last.
    std::vector<qint32> open;
    bool firstItem = true;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SelectorRule &rule = items.at(i);
        // With depths 0 and 1 open, an item of depth 1 closes the inner block only, and one of
        // depth 0 closes both.
        while (!open.empty() && open.back() >= rule.depth) {
            open.pop_back();
            out += '\n';
            // Counted after the pop, so the bracket lines up with the block's own line: two blanks
            // for a top block.
            out += QByteArray(2 * qsizetype(open.size() + 1), ' ');
            out += "]}";
        }
        // Each child on a line of its own, two blanks further in per depth.
        out += firstItem ? "\n" : ",\n";
        out += QByteArray(2 * qsizetype(open.size() + 1), ' ');
        out += "{\"selector\": ";
        firstItem = false;
        appendString(out, rule.selector);
        if (rule.isDeclarations())
            out += ", \"kind\": \"declarations\"";
        if (rule.isVerbatim()) {
            out += ", \"verbatim\": ";
            appendString(out, rule.verbatim);
        } else {
            out += ", \"entries\": [";
            bool firstEntry = true;
            for (const PropertyEntry &entry : rule.entries) {
                out += firstEntry ? "[" : ", [";
                firstEntry = false;
                appendString(out, entry.name());
                out += ", ";
                appendString(out, entry.value());
                out += ']';
            }
            out += ']';
        }
        if (rule.kind == RuleKind::Rule && SheetTree::hasChildren(items, i)) {
            out += ", \"children\": [";
            open.push_back(rule.depth);
            firstItem = true;
            // Skips the "}" below, since the children must come before it; firstItem keeps a comma
            // from preceding the first one.
            continue;
        }
        out += '}';
    }
    // Blocks that run to the end of the list have no later item to close them.
    while (!open.empty()) {
        open.pop_back();
        out += '\n';
        out += QByteArray(2 * qsizetype(open.size() + 1), ' ');
        out += "]}";
    }
    // An empty sheet gives "[]" on one line.
    out += items.isEmpty() ? "]\n" : "\n]\n";
    return out;
}
