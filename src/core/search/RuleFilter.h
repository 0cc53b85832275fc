#pragma once

#include "core/sheet/StyleSheet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

enum class FilterScope {
    Selectors,
    SelectorsAndProperties, // also a rule whose property lines hold the text
};

// The selector list's filter: a text that may use "*" for any run of characters, matched
// anywhere and ignoring case. A rule passes when its selector matches (or, in scope
// SelectorsAndProperties, one of its lines name + ": " + value); an item kept whole passes
// when its whole text does. In a nested sheet, apply() also passes a nested rule whose
// resolved selector matches (SheetTree::resolvedSelector), and a Declarations item by its
// block's. An empty filter passes everything.
class RuleFilter
{
public:
    RuleFilter() = default;
    RuleFilter(const QString &text, FilterScope scope);

    QString text() const { return m_text; }
    FilterScope scope() const { return m_scope; }
    bool isEmpty() const { return m_pieces.isEmpty(); }

    bool matchesText(QStringView text) const;
    bool matches(const SelectorRule &rule) const;

    // The indexes of the rules that pass, in order.
    QList<int> apply(const StyleSheet &sheet) const;

private:
    QString m_text;
    FilterScope m_scope = FilterScope::Selectors;
    // The text cut at its stars; each piece must follow the one before.
    QList<QStringMatcher> m_pieces;
    // The display line being matched, kept to spare an allocation per line.
    mutable QString m_line;
};
