#pragma once

#include "core/sheet/StyleSheet.h"

#include <QStringList>

class StyleDocument;

// What happens when an imported rule sets a property its existing rule already sets.
enum class DuplicateProperties { Keep, Replace };

// The rules of another sheet that can be imported: plain rules with at least one
// entry, in file order. Items kept whole (at-rule blocks, statements) are not offered.
QList<SelectorRule> importableRules(const StyleSheet &parsed);
// The style text read with the program's parser, then narrowed to the importable rules.
QList<SelectorRule> ParseImportRules(const QString &text);

// Merges the imported entries into the first rule whose selector matches sel ignoring
// case: a property it lacks is appended lower-cased; one it has is kept, or replaced by
// the lower-cased name and imported value (an empty value removes it). Returns true
// when no rule matches, so the caller appends the rule as new.
bool MergeImportedRule(StyleDocument &document, const QString &sel,
                       const QList<PropertyEntry> &imported, DuplicateProperties duplicates);

// The entry-list half of the merge, linear in both lists.
QList<PropertyEntry> mergeImportedEntries(const QList<PropertyEntry> &existing,
                                          const QList<PropertyEntry> &imported,
                                          DuplicateProperties duplicates);

// Imports the chosen rules in order: each is merged or appended (so a second rule of the
// same selector merges into the first). The selection is left and restored around the
// import, the sheet is marked modified and the preview asked to rebuild.
//
// With intoBlock (a rule's index) the rules join that block: they merge with its own
// rules and are appended as its last items; else they merge with the rules at the top of
// the sheet and are appended at its end. Chosen items inside a chosen block (depth > 0)
// are appended with it, never merged.
void importRules(StyleDocument &document, const QList<SelectorRule> &chosen, DuplicateProperties duplicates,
                 int intoBlock = -1);
