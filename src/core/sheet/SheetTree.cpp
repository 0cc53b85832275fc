#include "core/sheet/SheetTree.h"

namespace SheetTree {

qsizetype subtreeEnd(const QList<SelectorRule> &items, qsizetype i)
{
    const qint32 depth = items.at(i).depth;
    qsizetype end = i + 1;
    while (end < items.size() && items.at(end).depth > depth)
        ++end;
    return end;
}

qsizetype parentOf(const QList<SelectorRule> &items, qsizetype i)
{
    const qint32 depth = items.at(i).depth;
    if (depth == 0)
        return -1;
    for (qsizetype k = i - 1; k >= 0; --k) {
        if (items.at(k).depth < depth)
            return k;
    }
    return -1;
}

std::vector<qsizetype> parents(const QList<SelectorRule> &items)
{
    std::vector<qsizetype> parent(size_t(items.size()), -1);
    std::vector<qsizetype> open; // the enclosing blocks of the item being looked at
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qint32 depth = items.at(i).depth;
        while (!open.empty() && items.at(open.back()).depth >= depth)
            open.pop_back();
        parent[size_t(i)] = open.empty() ? -1 : open.back();
        open.push_back(i);
    }
    return parent;
}

std::vector<qsizetype> ancestors(const QList<SelectorRule> &items, qsizetype i)
{
    std::vector<qsizetype> chain;
    qint32 depth = items.at(i).depth;
    for (qsizetype k = i - 1; k >= 0 && depth > 0; --k) {
        if (items.at(k).depth < depth) {
            chain.push_back(k);
            depth = items.at(k).depth;
        }
    }
    return {chain.rbegin(), chain.rend()};
}

bool isWellFormed(const QList<SelectorRule> &items)
{
    qint32 before = -1;
    for (const SelectorRule &item : items) {
        if (item.depth < 0 || item.depth > before + 1)
            return false;
        before = item.depth;
    }
    return true;
}

} // namespace SheetTree
