#pragma once

#include "core/sheet/SelectorRule.h"

#include <QList>
#include <QStringList>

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

} // namespace SheetTree
