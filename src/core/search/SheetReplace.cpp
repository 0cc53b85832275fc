/*
 * Replaces text in a style sheet in two stages. The planning functions read a sheet without
 * changing it and collect, for each affected rule, a new selector, a new list of entries or both,
 * with a running count. apply() then carries the plan out on a document as one edit step. A plan
 * names rules by index, so it has to be applied before rules are added, removed or moved.
 */
#include "core/search/SheetReplace.h"

#include "core/css/Importance.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>

namespace {

// A selector with every match replaced, or a null text when it stays (or would be emptied).
QString replaceInSelector(const QString &selector, const SearchPattern &pattern, const QString &replacement,
                          int &count)
{
    QString text = selector;
    const int n = pattern.replaceAll(text, replacement);
    text = text.trimmed();
    // Null means no change to the callers. The count is raised only after this test, so matches in
    // a selector that stays are not reported.
    if (n == 0 || text.isEmpty() || text == selector)
        return QString();
    count += n;
    return text;
}

// The rule's entries with every value replaced; false when none changed.
bool replaceInEntries(const QList<PropertyEntry> &entries, const SearchPattern &pattern,
                      const QString &replacement, QList<PropertyEntry> &out, int &count)
{
    bool changed = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PropertyEntry &entry = entries.at(i);
        const QString &text = entry.text();
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // A cheap look at the value before any copy is made. Entries without "=" have no value to
        // search and are skipped.
        if (eq < 0 || !pattern.matches(QStringView(text).mid(eq + 1)))
            continue;
        int n = 0;
        const QString value = SheetReplace::replaceInValue(text.mid(eq + 1), pattern, replacement, n);
        // The look above covers the whole value, but replaceInValue leaves out a trailing
        // importance marker, so a match found only there ends with nothing replaced.
        if (n == 0)
            continue;
        // The list is copied at the first change only; a rule without one leaves out untouched.
        if (!changed) {
            out = entries;
            changed = true;
        }
        out[i] = PropertyEntry::fromNameValue(text.left(eq), value);
        count += n;
    }
    return changed;
}

} // namespace

namespace SheetReplace {

QString replaceInValue(const QString &value, const SearchPattern &pattern, const QString &replacement, int &count)
{
    // A trailing marker is cut off before the search and put back unchanged. Replacing "red" by
    // "blue" in "red !important" gives "blue !important", and a search for "important" does not
    // touch that marker.
    const qsizetype marker = trailingImportanceStart(value);
    QString body = marker < 0 ? value : value.left(marker);
    const int n = pattern.replaceAll(body, replacement);
    if (n == 0)
        return value;
    count += n;
    if (marker >= 0)
        return body + value.mid(marker);
    // Without a trailing marker the line may still count as important. If the replacement took
    // that away, the marker is added at the end so that the line keeps its weight.
    if (isImportantLine(value) && !isImportantLine(body))
        return body + QStringLiteral(" !important");
    return body;
}

ReplacePlan planReplaceAll(const StyleSheet &sheet, const SearchPattern &pattern, const QString &replacement,
                           ReplaceScope scope)
{
    ReplacePlan plan;
    // An empty or invalid pattern gives an empty plan, which apply() answers with 0.
    if (pattern.isEmpty() || !pattern.isValid())
        return plan;
    for (int r = 0; r < sheet.rules.size(); ++r) {
        const SelectorRule &rule = sheet.rules.at(r);
        // An item kept as verbatim text is passed over whole, in either scope.
        if (rule.isVerbatim())
            continue;
        RuleReplacement change;
        change.rule = r;
        if (scope == ReplaceScope::ValuesAndSelectors)
            change.selector = replaceInSelector(rule.selector, pattern, replacement, plan.count);
        change.entriesChanged = replaceInEntries(rule.entries, pattern, replacement, change.entries, plan.count);
        if (!change.selector.isNull() || change.entriesChanged)
            plan.rules << change;
    }
    return plan;
}

ReplacePlan planReplaceAt(const StyleSheet &sheet, const SearchPattern &pattern, const QString &replacement,
                          SearchPlace place, ReplaceScope scope)
{
    ReplacePlan plan;
    if (pattern.isEmpty() || !pattern.isValid() || place.rule < 0 || place.rule >= sheet.rules.size())
        return plan;
    const SelectorRule &rule = sheet.rules.at(place.rule);
    if (rule.isVerbatim())
        return plan;
    RuleReplacement change;
    change.rule = place.rule;
    // A negative line stands for the selector, and other values index the rule's entries. All
    // matches in that one place are replaced, not just the first. A line past the end, or a
    // selector when the scope is values only, yields an empty plan.
    if (place.line < 0) {
        if (scope == ReplaceScope::ValuesAndSelectors)
            change.selector = replaceInSelector(rule.selector, pattern, replacement, plan.count);
    } else if (place.line < rule.entries.size()) {
        const PropertyEntry &entry = rule.entries.at(place.line);
        const qsizetype eq = entry.text().indexOf(QLatin1Char('='));
        if (eq >= 0) {
            int n = 0;
            const QString value = replaceInValue(entry.text().mid(eq + 1), pattern, replacement, n);
            if (n > 0) {
                change.entries = rule.entries;
                change.entries[place.line] = PropertyEntry::fromNameValue(entry.text().left(eq), value);
                change.entriesChanged = true;
                plan.count += n;
            }
        }
    }
    if (!change.selector.isNull() || change.entriesChanged)
        plan.rules << change;
    return plan;
}

int apply(StyleDocument &document, const ReplacePlan &plan, const QString &caption)
{
    // Returns before the scope is opened, so a replacement that finds nothing starts no edit step.
    if (plan.rules.isEmpty())
        return 0;
    // Taken before the edits, because setting new entries can disturb the selected line.
    const EditSelection where = document.editSelection();
    {
        // The braces bound the life of this object: all the changes and the commit happen before
        // it is destroyed.
        const StyleDocument::EditScope step(document, caption);
        for (const RuleReplacement &change : plan.rules) {
            if (!change.selector.isNull())
                document.renameRule(change.rule, change.selector);
            if (change.entriesChanged)
                document.setRuleEntries(change.rule, change.entries);
        }
        // New entries of the current rule are shown afresh; the line selected stays.
        document.setSelectedLine(where.line);
        document.commitEdit();
    }
    return plan.count;
}

QString replacedText(int count)
{
    // Singular and plural are separate strings for translation; a count of 0 takes the plural.
    return count == 1 ? QCoreApplication::translate("SheetReplace", "1 place replaced.")
                      : QCoreApplication::translate("SheetReplace", "%1 places replaced.").arg(count);
}

} // namespace SheetReplace
