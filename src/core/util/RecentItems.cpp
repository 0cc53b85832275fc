/*
 * Keeps recent captions in memory and merges them with the stored ones on saving. Adding, removing
 * and clearing change the visible list and also record the change; save applies that record to
 * whatever the group holds by then, so that instances sharing the settings keep each other's
 * entries. The stored group is neither read nor changed while serialisedVariantKeys reports any
 * key.
 */
#include "core/util/RecentItems.h"

#include "core/settings/SettingsStore.h"
#include "core/util/MenuCaption.h"

#include <QSettings>

#include <algorithm>

void RecentItems::add(const QString &caption)
{
    m_added.removeOne(caption);
    m_added.prepend(caption);
    m_removed.removeOne(caption);
    m_captions.removeOne(caption);
    m_captions.prepend(caption);
    while (m_captions.size() > MaxEntries)
        m_captions.removeLast();
}

void RecentItems::removeAt(int index)
{
    if (index >= 0 && index < m_captions.size())
        remove(m_captions.at(index));
}

void RecentItems::remove(const QString &caption)
{
    m_added.removeOne(caption);
    if (!m_removed.contains(caption))
        m_removed.append(caption);
    // Has to come last, because removeAt passes a reference into this very list.
    m_captions.removeOne(caption);
}

void RecentItems::clear()
{
    // Clearing empties the stored list too, whoever added its entries.
    m_cleared = true;
    m_added.clear();
    m_removed.clear();
    m_captions.clear();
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
    if (serialisedVariantKeys(store).isEmpty())
        readGroup(store);
}

void RecentItems::readGroup(QSettings &store)
{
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
    // Another instance may have stored its own entries since this list was read: they stay,
    // after the entries this one added and without those it removed.
    if (!serialisedVariantKeys(store).isEmpty())
        return;
    // Must be read before removeGroup empties the group; a separate list keeps m_captions as it
    // is.
    RecentItems stored(m_group);
    stored.readGroup(store);
    removeGroup(store);
    if (keep == Keep::No)
        return;
    QStringList merged;
    // Only captions this list added go in front. Those merely loaded come back through the stored
    // list, so one that another instance removed does not reappear.
    for (const QString &caption : m_captions) {
        if (m_added.contains(caption))
            merged.append(caption);
    }
    for (const QString &caption : std::as_const(stored.m_captions)) {
        // After clear, no stored caption is kept, only those added since.
        if (!m_cleared && !merged.contains(caption) && !m_removed.contains(caption))
            merged.append(caption);
    }
    store.beginGroup(m_group);
    // Numbers run from "00" without gaps, and the oldest fall off: 3 added and 11 others stored
    // make 14, so the last 2 are dropped.
    for (int n = 0; n < std::min<qsizetype>(merged.size(), MaxEntries); ++n)
        store.setValue(valueName(n), merged.at(n));
    store.endGroup();
}

void RecentItems::clearStored(QSettings &store) const
{
    if (serialisedVariantKeys(store).isEmpty())
        removeGroup(store);
}

void RecentItems::removeGroup(QSettings &store) const
{
    store.beginGroup(m_group);
    // allKeys also lists keys of nested groups, so those go too.
    const QStringList stale = store.allKeys();
    for (const QString &key : stale)
        store.remove(key);
    store.endGroup();
}
