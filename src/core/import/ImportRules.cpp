#include "core/import/ImportRules.h"

#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QCoreApplication>
#include <QHash>

#include <deque>

QList<SelectorRule> importableRules(const StyleSheet &parsed)
{
    QList<SelectorRule> rules;
    for (const SelectorRule &rule : parsed.rules) {
        if (!rule.isVerbatim() && !rule.entries.isEmpty())
            rules.append(rule);
    }
    return rules;
}

QList<SelectorRule> ParseImportRules(const QString &text)
{
    return importableRules(ParseStyleText(text));
}

QList<PropertyEntry> mergeImportedEntries(const QList<PropertyEntry> &existing,
                                          const QList<PropertyEntry> &imported,
                                          DuplicateProperties duplicates)
{
    // Entries are only ever changed or removed at the first live position of their
    // name and appended at the end, so a queue of live positions per lower-cased name
    // answers "the first entry of this name" at once; removed live are dropped at the end.
    QList<PropertyEntry> merged = existing;
    QList<bool> removed(merged.size(), false);
    QHash<QString, std::deque<qsizetype>> positions;
    for (qsizetype i = 0; i < merged.size(); ++i)
        positions[merged.at(i).name().toLower()].push_back(i);

    for (const PropertyEntry &entry : imported) {
        const QString name = entry.name().toLower();
        const QString value = entry.value();
        std::deque<qsizetype> &live = positions[name];
        if (live.empty()) {
            live.push_back(merged.size());
            merged.append(PropertyEntry::fromNameValue(name, value));
            removed.append(false);
        } else if (duplicates == DuplicateProperties::Replace) {
            const qsizetype first = live.front();
            if (value.isEmpty()) {
                removed[first] = true;
                live.pop_front();
            } else {
                merged[first] = PropertyEntry::fromNameValue(name, value);
            }
        }
    }

    QList<PropertyEntry> result;
    result.reserve(merged.size());
    for (qsizetype i = 0; i < merged.size(); ++i) {
        if (!removed.at(i))
            result.append(merged.at(i));
    }
    return result;
}

bool MergeImportedRule(StyleDocument &document, const QString &sel,
                       const QList<PropertyEntry> &imported, DuplicateProperties duplicates)
{
    const QString wanted = sel.toLower();
    for (int i = 0; i < document.ruleCount(); ++i) {
        const SelectorRule &rule = document.rule(i);
        if (rule.isVerbatim() || rule.selector.toLower() != wanted)
            continue;
        document.setRuleEntries(i, mergeImportedEntries(rule.entries, imported, duplicates));
        return false;
    }
    return true;
}

void importRules(StyleDocument &document, const QList<SelectorRule> &chosen, DuplicateProperties duplicates)
{
    const StyleDocument::EditScope step(document, QCoreApplication::translate("ImportRules", "Import Style Rules"));
    const int remembered = document.currentRule();
    // Leaving the selection commits the current rule's lines before rules are merged.
    document.setCurrentRule(-1);

    // One look-up per chosen rule instead of a scan of the sheet: the first plain rule of
    // each lower-cased selector, kept up to date as rules are appended.
    QHash<QString, int> firstRule;
    for (int i = document.ruleCount() - 1; i >= 0; --i) {
        if (!document.rule(i).isVerbatim())
            firstRule.insert(document.rule(i).selector.toLower(), i);
    }
    for (const SelectorRule &rule : chosen) {
        const QString key = rule.selector.toLower();
        const auto found = firstRule.constFind(key);
        if (found != firstRule.constEnd()) {
            document.setRuleEntries(*found, mergeImportedEntries(document.rule(*found).entries,
                                                                 rule.entries, duplicates));
        } else {
            firstRule.insert(key, document.ruleCount());
            document.insertRule(document.ruleCount(), SelectorRule::makeRule(rule.selector, rule.entries));
        }
    }

    if (remembered >= 0 && remembered < document.ruleCount())
        document.setCurrentRule(remembered);
    else if (remembered >= 0 && document.ruleCount() > 0)
        document.setCurrentRule(0);
    document.commitEdit();
}
