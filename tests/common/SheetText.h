#pragma once

// Sheets written shortly in tests, and printed shortly for comparisons.
#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleSheet.h"
#include "core/sheet/StyleTextParser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

// A failing comparison of sheets prints both as JSON.
namespace QTest {
template<>
inline char *toString(const StyleSheet &sheet)
{
    return qstrdup(dumpSheetJson(sheet).constData());
}
} // namespace QTest

// ---- building

// Entries from their texts, "name=value".
inline QList<PropertyEntry> entries(const QStringList &texts)
{
    QList<PropertyEntry> list;
    for (const QString &text : texts)
        list << PropertyEntry(text);
    return list;
}

inline SelectorRule rule(const QString &selector, const QStringList &entryTexts = {})
{
    return SelectorRule::makeRule(selector, entries(entryTexts));
}

// Items kept whole, captioned as the reader captions them.
inline SelectorRule keptBlock(const QString &text)
{
    return SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, text), text);
}

inline SelectorRule keptStatement(const QString &text)
{
    return SelectorRule::makeVerbatim(RuleKind::Statement, verbatimCaption(RuleKind::Statement, text), text);
}

// One item of sheetOf: {selector, {entry texts}}, a bare selector (a rule without
// entries), or an item made whole by rule(), keptBlock(), keptStatement() or ruleText().
class SheetItem
{
public:
    SheetItem(SelectorRule item) : m_item(std::move(item)) {}
    SheetItem(const QString &selector, const QStringList &entryTexts = {}) : m_item(rule(selector, entryTexts)) {}
    const SelectorRule &item() const { return m_item; }

private:
    SelectorRule m_item;
};

inline StyleSheet sheetOf(const QList<SheetItem> &items)
{
    StyleSheet sheet;
    for (const SheetItem &item : items)
        sheet.rules << item.item();
    return sheet;
}

// An item written as a short text: "selector {name=value; name=value}" is a rule, a text
// without a block a statement kept whole.
inline SelectorRule ruleText(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return keptStatement(text);
    SelectorRule item = SelectorRule::makeRule(text.left(open).trimmed());
    const QString body = text.mid(open + 1, text.lastIndexOf(QLatin1Char('}')) - open - 1);
    for (const QString &entry : body.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        item.entries.append(PropertyEntry(entry.trimmed()));
    return item;
}

// The sheet read from text as from a UTF-8 file, its source kept.
inline StyleSheet sheetWithSource(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parseStyleSource(utf8, -1, utf8, TextEncoding::Utf8);
}

// ---- printing

inline QStringList entryTexts(const QList<PropertyEntry> &list)
{
    QStringList texts;
    for (const PropertyEntry &e : list)
        texts << e.text();
    return texts;
}

inline QStringList entryTexts(const SelectorRule &item)
{
    return entryTexts(item.entries);
}

inline QStringList selectors(const StyleSheet &sheet)
{
    QStringList names;
    for (const SelectorRule &item : sheet.rules)
        names << item.selector;
    return names;
}

inline QStringList selectors(const StyleDocument &document)
{
    return selectors(document.sheet());
}

// A sheet in one line for comparisons: "sel{name=value;...}" per rule, an item kept whole
// as its text, items separated by `between`.
inline QString describe(const StyleSheet &sheet, QChar between = QLatin1Char(' '))
{
    QStringList items;
    for (const SelectorRule &item : sheet.rules) {
        if (item.isVerbatim())
            items << item.verbatim;
        else
            items << item.selector + QLatin1Char('{') + entryTexts(item).join(QLatin1Char(';')) + QLatin1Char('}');
    }
    return items.join(between);
}

// The document's sheet as the last finished edit left it, described.
inline QString sheetText(StyleDocument &document, QChar between = QLatin1Char(' '))
{
    return describe(document.committedSheet(), between);
}
