#pragma once

#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleSheet.h"
#include "core/sheet/StyleTextParser.h"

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

// The sheet read from text as from a UTF-8 file, its source kept.
inline StyleSheet sheetWithSource(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parseStyleSource(utf8, -1, utf8, TextEncoding::Utf8);
}
