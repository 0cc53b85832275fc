#pragma once

#include "core/sheet/SelectorRule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The sheet's items form a tree kept in document order: the children of the item at i
// are the items after it, up to the first whose depth is not greater than its own.
// These functions read that structure; none of them changes it.
namespace SheetTree {

// Past the last item of the subtree at i (i + 1 for an item without children).
qsizetype subtreeEnd(const QList<SelectorRule> &items, qsizetype i);

inline bool hasChildren(const QList<SelectorRule> &items, qsizetype i)
{
    return i + 1 < items.size() && items.at(i + 1).depth > items.at(i).depth;
}

// The block that holds the item at i, or -1 at the top. Walks back over the siblings
// before it: for many calls use parents().
qsizetype parentOf(const QList<SelectorRule> &items, qsizetype i);

// The parent of every item, in one pass.
std::vector<qsizetype> parents(const QList<SelectorRule> &items);

// The blocks that hold the item at i, outermost first.
std::vector<qsizetype> ancestors(const QList<SelectorRule> &items, qsizetype i);

// Whether every item's depth is at most one more than the one before it (the first at
// 0): the shape every list of items must keep.
bool isWellFormed(const QList<SelectorRule> &items);

// The name of an at-rule in lower case, without its "@" ("media", "-webkit-keyframes");
// empty when the prelude does not start with "@".
QString atRuleName(QStringView prelude);

// What an at-rule's block holds, by its name, a vendor prefix aside.
enum class AtRuleClass {
    Grouping,   // rules, under a condition or in a layer: media, supports, container, layer, scope, starting-style, document
    Descriptor, // descriptors: font-face, page and its margin boxes, property, counter-style ...
    Keyframes,  // keyframe rules
    Other,
};
AtRuleClass atRuleClass(QStringView name);

// What an item stands for in its tree.
enum class ItemRole {
    StyleRule,    // selectors and declarations, at the top or nested
    AtRule,       // "@name prelude { ... }"
    KeyframeRule, // from, 50% ... inside @keyframes
    OtherBlock,   // a block where no style rule can stand (inside a descriptor block or a keyframe)
    Declarations, // entries of the enclosing block after a nested item
    KeptWhole,
};

ItemRole roleOf(const QList<SelectorRule> &items, qsizetype i);
// Every item's role, in one pass.
std::vector<ItemRole> roles(const QList<SelectorRule> &items);

// Whether the item at i is a rule whose parent is @keyframes (or a vendor's).
bool isKeyframeRule(const QList<SelectorRule> &items, qsizetype i);

// The parts of a selector list, trimmed, split at the commas that stand outside
// parentheses, brackets and strings and are not escaped; empty parts are kept.
QStringList splitSelectorList(QStringView text);

// The selector the item at i stands for, as CSS Nesting reads it. A nested style rule's
// "&" becomes the selector of the style rule it is nested in (":is(...)" round it when
// that is a list, or a complex selector that "&" does not start); a part without "&" is
// relative to it (".child" in ".btn" is ".btn .child", "> .x" is ".btn > .x"). At-rule
// blocks between them change nothing. At the top "&" stays as written. A Declarations
// item, and an at-rule block nested in a style rule, stand for that style rule; every
// other item (at-rule blocks, keyframes, descriptor blocks, items kept whole) for its own
// selector. Empty when the text would grow beyond 16 times the selectors it is made of,
// which only sheets built to blow up do ("& &" in "& &" ...).
QString resolvedSelector(const QList<SelectorRule> &items, qsizetype i);
// The same for every item, in one pass.
QStringList resolvedSelectors(const QList<SelectorRule> &items);

// The style rule whose elements the entries of the item at i apply to: the item itself
// when it is a style rule, for a Declarations item or a grouping at-rule block the style
// rule that holds it (through grouping blocks); -1 for none (at the top, keyframes,
// descriptors, items kept whole).
qsizetype styleRuleOf(const QList<SelectorRule> &items, qsizetype i);
// The same for every item, in one pass.
std::vector<qsizetype> styleRules(const QList<SelectorRule> &items);

// The preludes of the blocks that hold the item at i, outermost first ("@layer
// utilities", "@media (width >= 40rem)", ".btn").
QStringList context(const QList<SelectorRule> &items, qsizetype i);
// Those and the item's own caption, joined by " › ": "@layer utilities › .sm\:flex". A
// Declarations item has no caption of its own: it is its block's.
QString contextCaption(const QList<SelectorRule> &items, qsizetype i);
// What contextCaption puts between two captions: " › ".
QString contextSeparator();

} // namespace SheetTree
