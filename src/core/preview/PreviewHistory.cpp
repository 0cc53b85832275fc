#include "PreviewHistory.h"

#include "util/TextHelpers.h"

#include <QSettings>

const QString PreviewHistory::GroupName = QStringLiteral("PreviewHistory");

QString PreviewHistory::captionFor(const QString &path)
{
    return ExpandLongPathName(EscapeAmpersands(path));
}

QString PreviewHistory::pathOf(const QString &caption)
{
    return UnescapeAmpersands(caption);
}

void PreviewHistory::add(const QString &caption)
{
    m_captions.removeOne(caption);
    m_captions.prepend(caption);
    while (m_captions.size() > MaxEntries)
        m_captions.removeLast();
}

void PreviewHistory::remove(const QString &caption)
{
    m_captions.removeOne(caption);
}

QString PreviewHistory::valueName(int index)
{
    return QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}

void PreviewHistory::load(QSettings &store)
{
    if (!store.childGroups().contains(GroupName))
        return;
    store.beginGroup(GroupName);
    for (int i = 0; i < MaxEntries; ++i) {
        const QString name = valueName(i);
        if (store.contains(name))
            m_captions.append(store.value(name).toString());
    }
    store.endGroup();
}

void PreviewHistory::save(QSettings &store, Keep keep) const
{
    clearStored(store);
    if (keep == Keep::No)
        return;
    store.beginGroup(GroupName);
    for (int i = 0; i < m_captions.size(); ++i)
        store.setValue(valueName(i), m_captions.at(i));
    store.endGroup();
}

void PreviewHistory::clearStored(QSettings &store)
{
    store.remove(GroupName);
}
