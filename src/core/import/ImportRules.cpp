#include "core/import/ImportRules.h"

#include "core/sheet/SheetTree.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QCoreApplication>
#include <QHash>

#include <deque>

QList<SelectorRule> importableRules(const StyleSheet &parsed)
{
    QList<SelectorRule> rules;
    for (const SelectorRule &rule : parsed.rules) {
        // Rules inside blocks mean what they mean there: only rules at the top are offered.
        if (rule.kind == RuleKind::Rule && rule.depth == 0 && !rule.entries.isEmpty())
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

void importRules(StyleDocument &document, const QList<SelectorRule> &chosen, DuplicateProperties duplicates,
                 int intoBlock)
{
    const StyleDocument::EditScope step(document, QCoreApplication::translate("ImportRules", "Import Style Rules"));
    const int remembered = document.currentRule();
    // Leaving the selection commits the current rule's lines before rules are merged.
    document.setCurrentRule(-1);
    if (intoBlock >= document.ruleCount())
        intoBlock = -1;
    const qint32 depth = intoBlock < 0 ? 0 : document.rule(intoBlock).depth + 1;
    const auto blockEnd = [&] {
        return intoBlock < 0 ? document.ruleCount() : int(SheetTree::subtreeEnd(document.sheet().rules, intoBlock));
    };

    // One look-up per chosen rule instead of a scan of the sheet: the first plain rule of
    // each lower-cased selector among the block's own items, kept up to date as rules are
    // appended (appending only ever adds after them, so the indexes hold).
    QHash<QString, int> firstRule;
    for (int i = blockEnd() - 1; i > intoBlock; --i) {
        const SelectorRule &rule = document.rule(i);
        if (rule.depth == depth && rule.kind == RuleKind::Rule)
            firstRule.insert(rule.selector.toLower(), i);
    }
    for (const SelectorRule &rule : chosen) {
        const QString key = rule.selector.toLower();
        const auto found = rule.depth == 0 && rule.kind == RuleKind::Rule ? firstRule.constFind(key) : firstRule.constEnd();
        if (found != firstRule.constEnd()) {
            document.setRuleEntries(*found, mergeImportedEntries(document.rule(*found).entries,
                                                                 rule.entries, duplicates));
        } else {
            const int at = blockEnd();
            if (rule.depth == 0 && rule.kind == RuleKind::Rule)
                firstRule.insert(key, at);
            // A copy with no origin: it is new to this sheet.
            SelectorRule added = rule;
            added.depth = depth + rule.depth;
            added.source = 0;
            added.origin = -1;
            document.insertRule(at, added);
        }
    }

    if (remembered >= 0 && remembered < document.ruleCount())
        document.setCurrentRule(remembered);
    else if (remembered >= 0 && document.ruleCount() > 0)
        document.setCurrentRule(0);
    document.commitEdit();
}
