#pragma once

#include "sheet/SheetJson.h"
#include "sheet/StyleSheet.h"

#include <QtTest>

// A failing comparison of sheets prints both as JSON.
namespace QTest {
template<>
inline char *toString(const StyleSheet &sheet)
{
    return qstrdup(dumpSheetJson(sheet).constData());
}
} // namespace QTest

// A short way to write expected sheets in tables.
inline SelectorRule rule(const QString &selector, const QStringList &entries = {})
{
    SelectorRule r = SelectorRule::makeRule(selector);
    for (const QString &e : entries)
        r.entries.append(PropertyEntry(e));
    return r;
}

inline SelectorRule keptBlock(const QString &text)
{
    return SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, text), text);
}

inline SelectorRule keptStatement(const QString &text)
{
    return SelectorRule::makeVerbatim(RuleKind::Statement, verbatimCaption(RuleKind::Statement, text), text);
}

inline StyleSheet sheetOf(const QList<SelectorRule> &rules)
{
    return StyleSheet{rules};
}
