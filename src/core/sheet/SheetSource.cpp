#include "core/sheet/SheetSource.h"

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
    item.to = qsizetype(positions[next - 1] & ~SemicolonMark) + 1;
    item.firstEntry = qsizetype(at) + 2;
    item.entryCount = qint32(next - at - 3);
    return item;
}

EntryOrigin SheetSource::entry(const ItemOrigin &item, qint32 index) const
{
    const quint32 p = positions[size_t(item.firstEntry + index)];
    return EntryOrigin{qsizetype(p & ~SemicolonMark), (p & SemicolonMark) != 0};
}
