#pragma once

#include <QString>

class StyleDocument;

// The selector list's commands as document operations. Each one that changes the
// sheet marks it modified; the preview follows through refreshPreviewRequested
// where the command asks for a rebuild.
namespace SelectorCommands {

// Appends a rule with no entries and makes it current.
void appendSelector(StyleDocument &document, const QString &selector);

// Renames the current rule; its entries stay. Returns false without a plain
// current rule (kept-whole items keep their own text).
bool renameCurrentSelector(StyleDocument &document, const QString &selector);

// Deletes the current rule; the rule that followed it becomes current, or none
// when it was the last. Returns false without a current rule.
bool deleteCurrentSelector(StyleDocument &document);

// Where the dragged rule ends up: directly below the target, never first.
int reorderDestination(int dragged, int target);

// Drops the current rule on target. Returns false (and changes nothing) without a
// current rule, without a target, or when the target is the current rule itself.
bool dropSelectorOn(StyleDocument &document, int target);

// The name and value a dragged property line carries: the name lower-cased and
// trimmed, the value trimmed (a line without ":" is all value).
struct DraggedProperty
{
    QString name;
    QString value;
};
DraggedProperty draggedProperty(const QString &line);

// Copies a property line onto the target rule: the first entry of that exact name is
// replaced, else the entry is appended. Dropped on the current rule, whose lines are
// the working copy, only the modified mark changes. Returns false when nothing is done.
bool dropPropertyOn(StyleDocument &document, const QString &line, int target);

} // namespace SelectorCommands
