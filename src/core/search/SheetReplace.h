#pragma once

#include "core/search/SheetSearch.h"

#include <QList>
#include <QString>

class StyleDocument;

enum class ReplaceScope {
    Values,
    ValuesAndSelectors,
};

// The changes a Replace makes, worked out on the sheet before any is applied.
struct RuleReplacement
{
    int rule = -1;
    // The new selector; null when it stays.
    QString selector;
    // The new entries, when entriesChanged.
    QList<PropertyEntry> entries;
    bool entriesChanged = false;
};

struct ReplacePlan
{
    QList<RuleReplacement> rules;
    // Matches replaced: the places that changed, counted one per match.
    int count = 0;
};

namespace SheetReplace {

// The value with every match replaced. An importance marker at its end stays as it was
// whatever the pattern matches, and a value that was important stays important.
QString replaceInValue(const QString &value, const SearchPattern &pattern, const QString &replacement,
                       int &count);

// Replaces in every value (and selector, in scope ValuesAndSelectors) of the sheet.
ReplacePlan planReplaceAll(const StyleSheet &sheet, const SearchPattern &pattern, const QString &replacement,
                           ReplaceScope scope);
// Replaces at one place only: a line's value, or a selector in scope ValuesAndSelectors.
ReplacePlan planReplaceAt(const StyleSheet &sheet, const SearchPattern &pattern, const QString &replacement,
                          SearchPlace place, ReplaceScope scope);

// Makes the plan one undoable step named caption, marks the sheet modified and asks for
// a preview; the current rule and its selected line stay. Returns the plan's count.
int apply(StyleDocument &document, const ReplacePlan &plan, const QString &caption);

// "1 place replaced." or "N places replaced.", as the dialog and the command line say it.
QString replacedText(int count);

} // namespace SheetReplace
