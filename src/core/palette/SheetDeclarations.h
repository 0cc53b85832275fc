#pragma once

#include "core/palette/ValueScanner.h"
#include "core/sheet/StyleSheet.h"

#include <QStringView>

// Every declaration of a sheet, name and value, with where it stands: the entries of
// the rules, and the declarations inside the blocks of items kept whole (@media ...).
// Selectors, at-rule preludes and statements hold no declarations.
namespace SheetDeclarations {

struct Declaration
{
    int rule = -1;  // the item of the sheet
    int entry = -1; // the entry of a rule; -1 inside an item kept whole
    // In the entry's text (name "=" value) or the item's verbatim text.
    qsizetype nameStart = 0;
    qsizetype nameLength = 0;
    qsizetype valueStart = 0;
    qsizetype valueLength = 0;
};

inline bool isPropertyName(QStringView name)
{
    if (name.isEmpty())
        return false;
    qsizetype i = name.startsWith(u'-') ? 1 : 0;
    if (i < name.size() && name[i] == u'-')
        ++i;
    if (i >= name.size() || !(ValueScanner::isNameStart(name[i].unicode()) || i == 2))
        return false;
    return ValueScanner::skipName(name, i) == name.size();
}

// Calls found(const Declaration &, QStringView text) for each declaration in the text of
// an item kept whole: a run that ends in ";" or "}" and holds a ":" outside strings,
// comments and parentheses, and whose name is a property name.
template <typename Found>
void forEachInVerbatim(int rule, QStringView text, Found &&found)
{
    qsizetype segment = 0;
    qsizetype colon = -1;
    bool blank = true; // nothing but blanks and comments since the segment began
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto close = [&](qsizetype end) {
        if (colon > segment) {
            const QStringView name = text.mid(segment, colon - segment).trimmed();
            if (isPropertyName(name)) {
                qsizetype valueStart = colon + 1;
                qsizetype valueEnd = end;
                while (valueStart < valueEnd && text[valueStart].isSpace())
                    ++valueStart;
                while (valueEnd > valueStart && text[valueEnd - 1].isSpace())
                    --valueEnd;
                Declaration d;
                d.rule = rule;
                d.nameStart = name.data() - text.data();
                d.nameLength = name.size();
                d.valueStart = valueStart;
                d.valueLength = valueEnd - valueStart;
                found(d, text);
            }
        }
        segment = end + 1;
        colon = -1;
        blank = true;
    };
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            i = ValueScanner::skipComment(text, i);
            if (blank)
                segment = i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            i = ValueScanner::skipString(text, i);
            blank = false;
            continue;
        }
        if (c == u'(') {
            i = ValueScanner::skipParentheses(text, i);
            blank = false;
            continue;
        }
        if (c == u'\\') {
            i += 2;
            blank = false;
            continue;
        }
        if (c == u'{') {
            // What came before was a selector or an at-rule's prelude.
            segment = i + 1;
            colon = -1;
            blank = true;
        } else if (c == u';' || c == u'}') {
            close(i);
        } else if (c == u':' && colon < 0) {
            colon = i;
            blank = false;
        } else if (blank && !text[i].isSpace()) {
            blank = false;
        }
        ++i;
    }
}

// Calls found(const Declaration &, QStringView text) for each declaration of the sheet in
// order, text being the entry's text or the item's verbatim text.
template <typename Found>
void forEach(const StyleSheet &sheet, Found &&found)
{
    const int count = int(sheet.rules.size());
    for (int r = 0; r < count; ++r) {
        const SelectorRule &rule = sheet.rules.at(r);
        if (rule.kind == RuleKind::AtBlock) {
            forEachInVerbatim(r, rule.verbatim, found);
            continue;
        }
        if (rule.isVerbatim())
            continue;
        const int entries = int(rule.entries.size());
        for (int e = 0; e < entries; ++e) {
            const QString &text = rule.entries.at(e).text();
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            Declaration d;
            d.rule = r;
            d.entry = e;
            d.nameStart = 0;
            d.nameLength = eq;
            d.valueStart = eq + 1;
            d.valueLength = text.size() - eq - 1;
            found(d, QStringView(text));
        }
    }
}

} // namespace SheetDeclarations
