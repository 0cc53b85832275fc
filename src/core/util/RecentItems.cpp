#include "RecentItems.h"

#include "TextHelpers.h"

#include <QSettings>

void RecentItems::add(const QString &caption)
{
    m_captions.removeOne(caption);
    m_captions.prepend(caption);
    while (m_captions.size() > MaxEntries)
        m_captions.removeLast();
}

void RecentItems::removeAt(int index)
{
    if (index >= 0 && index < m_captions.size())
        m_captions.removeAt(index);
}

void RecentItems::remove(const QString &caption)
{
    m_captions.removeOne(caption);
}

QString RecentItems::captionForPath(const QString &path)
{
    // Escaped first: a path holding "&" then names no file and is kept as given.
    return ExpandLongPathName(EscapeAmpersands(path));
}

QString RecentItems::pathForCaption(const QString &caption)
{
    return UnescapeAmpersands(caption);
}

QString RecentItems::valueName(int position)
{
    return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

void RecentItems::load(QSettings &store, Loading loading)
{
    if (loading == Loading::Replace)
        m_captions.clear();
    if (!store.childGroups().contains(m_group))
        return;
    store.beginGroup(m_group);
    for (int n = 0; n < MaxEntries; ++n) {
        const QString name = valueName(n);
        if (store.contains(name))
            m_captions.append(store.value(name).toString());
    }
    store.endGroup();
}

void RecentItems::save(QSettings &store, Keep keep) const
{
    clearStored(store);
    if (keep == Keep::No)
        return;
    store.beginGroup(m_group);
    for (int n = 0; n < m_captions.size(); ++n)
        store.setValue(valueName(n), m_captions.at(n));
    store.endGroup();
}

void RecentItems::clearStored(QSettings &store) const
{
    store.beginGroup(m_group);
    const QStringList stale = store.allKeys();
    for (const QString &key : stale)
        store.remove(key);
    store.endGroup();
}
