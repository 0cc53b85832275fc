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

// ---- blocks

// Adds a rule with no entries as the last item of the block that holds the current rule
// (the current rule's own block when it has children or is an at-rule block), and makes
// it current. Returns false without a current rule; a current rule at the top with no
// block adds the rule at the top, after everything.
bool newRuleInside(StyleDocument &document, const QString &selector);

// The at-rules a rule can be wrapped in.
enum class WrapKind { Media, Supports, Layer, Container };
QString wrapKeyword(WrapKind kind); // "@media" ...

// What is wrong with prelude as the condition or name of an at-rule of kind, in words for
// the user; empty when it will do. @layer takes one name (dots allowed, or none for an
// anonymous layer), @media and @container a condition (an empty @media is allowed),
// @supports a condition in parentheses; none may hold "{", "}" or ";", and parentheses and
// quotes must close.
QString wrapPreludeProblem(WrapKind kind, const QString &prelude);

// Wraps the current item and all it holds in a new block "@keyword prelude" where it
// stands; the wrapped item stays current. Returns false without a current item or when
// the prelude has a problem.
bool wrapCurrentRule(StyleDocument &document, WrapKind kind, const QString &prelude);

// Takes the items of the current at-rule block out of it, in its place, and deletes the
// block; the first of them becomes current. Returns false unless the current item is an
// at-rule block with children, or when entries of a style rule would end up at the top.
bool unwrapCurrentBlock(StyleDocument &document);

} // namespace SelectorCommands
