#include "core/sheet/SheetSource.h"

#include <algorithm>
#include <atomic>

quint32 SheetSource::newId()
{
    static std::atomic<quint32> next{1};
    return next++;
}

ItemOrigin SheetSource::item(qsizetype index) const
{
    const size_t at = itemAt[size_t(index)];
    const size_t next = itemAt[size_t(index) + 1];
    ItemOrigin item;
    item.from = index == 0 ? 0 : qsizetype(positions[at - 1] & ~SemicolonMark) + 1;
    item.text = positions[at];
    item.open = originals.at(index).isVerbatim() ? -1 : qsizetype(positions[at + 1]);
    item.bodyFrom = item.open + 1;
    item.to = qsizetype(positions[next - 1] & ~SemicolonMark) + 1;
    item.firstEntry = qsizetype(at) + 2;
    item.entryCount = qint32(next - at - 3);
    item.end = item.to;
    item.bodyEnd = item.to - 1;
    if (nesting.empty())
        return item;
    const Nesting &n = nesting[size_t(index)];
    const bool declarations = originals.at(index).isDeclarations();
    if (n.close != NoClose || declarations) {
        // Their last position is where their own part ends, not a character of it.
        item.to -= 1;
        item.end = item.to;
        item.bodyEnd = item.to;
    }
    if (n.close != NoClose) {
        item.close = n.close;
        item.end = qsizetype(n.close) + 1;
    }
    if (declarations)
        item.text = item.bodyFrom; // no prelude: the run begins with the entries
    // The run before it ends where its sibling before it ends, or where its block's own
    // part does.
    const auto lastOf = [&](qsizetype k) {
        return qsizetype(positions[itemAt[size_t(k) + 1] - 1] & ~SemicolonMark);
    };
    if (n.previous >= 0) {
        const Nesting &before = nesting[size_t(n.previous)];
        if (before.close != NoClose)
            item.from = qsizetype(before.close) + 1;
        else
            item.from = lastOf(n.previous) + (originals.at(n.previous).isDeclarations() ? 0 : 1);
    } else if (n.parent >= 0) {
        item.from = lastOf(n.parent);
    }
    item.from = std::min(item.from, item.text);
    return item;
}

EntryOrigin SheetSource::entry(const ItemOrigin &item, qint32 index) const
{
    const quint32 p = positions[size_t(item.firstEntry + index)];
    return EntryOrigin{qsizetype(p & ~SemicolonMark), (p & SemicolonMark) != 0};
}
