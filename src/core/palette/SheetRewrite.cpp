/*
 * Applies a rewriter to a sheet's declarations in two phases. The walk only gathers new entries or
 * new verbatim text in one local record per changed rule; the document is edited afterwards,
 * inside a single scope. The positions handed out by the walk therefore refer to unedited text
 * throughout, and when nothing changes the function returns before that scope is opened.
 */
#include "core/palette/SheetRewrite.h"

#include "core/sheet/StyleDocument.h"

#include <QList>

namespace {

struct RuleRewrite
{
    int rule = -1;
    bool verbatim = false;
    QList<PropertyEntry> entries;
    QList<int> changedEntries;
    QString text;           // the new verbatim text, built as the declarations come
    qsizetype copiedTo = 0; // how much of the old verbatim text is in `text`
};

} // namespace

int rewriteDeclarations(StyleDocument &document, const QString &caption, const DeclarationRewriter &rewriter)
{
    const StyleSheet &sheet = document.committedSheet();
    QList<RuleRewrite> rewrites;
    int changed = 0;
    // Declarations come rule by rule, in order within each.
    SheetDeclarations::forEach(sheet, [&](const SheetDeclarations::Declaration &d, QStringView text) {
        const std::optional<RewrittenDeclaration> next = rewriter(d, text);
        if (!next)
            return;
        const QStringView name = text.mid(d.nameStart, d.nameLength);
        const QStringView value = text.mid(d.valueStart, d.valueLength);
        if (name == next->name && value == next->value)
            return;
        ++changed;
        // Declarations of one rule arrive together, so only the last record can belong to this
        // rule.
        if (rewrites.isEmpty() || rewrites.constLast().rule != d.rule) {
            RuleRewrite r;
            r.rule = d.rule;
            r.verbatim = d.entry < 0;
            if (!r.verbatim)
                r.entries = sheet.rules.at(d.rule).entries;
            rewrites.append(std::move(r));
        }
        RuleRewrite &r = rewrites.last();
        if (r.verbatim) {
            // Copies the untouched text before the name, then the new name, the old separator and
            // the new value. Changing red to blue in "@media print{a{color:red}}" adds "@media
            // print{a{", "color", ":" and "blue" and sets copiedTo to 24; the "}}" left over is
            // appended after the walk.
            r.text += text.mid(r.copiedTo, d.nameStart - r.copiedTo);
            r.text += next->name;
            r.text += text.mid(d.nameStart + d.nameLength, d.valueStart - d.nameStart - d.nameLength);
            r.text += next->value;
            r.copiedTo = d.valueStart + d.valueLength;
        } else {
            r.entries[d.entry] = PropertyEntry::fromNameValue(next->name, next->value);
            r.changedEntries.append(d.entry);
        }
    });
    if (rewrites.isEmpty())
        return 0;
    for (RuleRewrite &r : rewrites) {
        if (r.verbatim)
            r.text += QStringView(sheet.rules.at(r.rule).verbatim).mid(r.copiedTo);
    }

    const StyleDocument::EditScope step(document, caption);
    // Both are read before the first write, so that the user's selection can be put back after the
    // last one.
    const int current = document.currentRule();
    const int selectedLine = document.selectedLine();
    for (const RuleRewrite &r : std::as_const(rewrites)) {
        if (r.verbatim) {
            document.setVerbatimText(r.rule, r.text);
        } else if (r.rule == current) {
            // Line by line, so the selected line stays selected.
            for (int e : r.changedEntries)
                document.setPropertyLine(e, r.entries.at(e).displayLine());
        } else {
            document.setRuleEntries(r.rule, r.entries);
        }
    }
    document.setSelectedLine(selectedLine);
    document.commitEdit();
    return changed;
}
