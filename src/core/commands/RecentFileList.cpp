#include "RecentFileList.h"

#include "util/TextHelpers.h"

#include <QSettings>

const QString RecentFileList::GroupName = QStringLiteral("History");

void RecentFileList::add(const QString &caption)
{
    const qsizetype existing = m_captions.indexOf(caption);
    if (existing >= 0)
        m_captions.removeAt(existing);
    m_captions.prepend(caption);
    while (m_captions.size() > MaxEntries)
        m_captions.removeLast();
}

QString RecentFileList::captionForPath(const QString &path)
{
    // Escaped first: a path holding "&" then names no file and is kept as given.
    return ExpandLongPathName(EscapeAmpersands(path));
}

QString RecentFileList::pathForCaption(const QString &caption)
{
    return UnescapeAmpersands(caption);
}

void RecentFileList::removeAt(int index)
{
    if (index >= 0 && index < m_captions.size())
        m_captions.removeAt(index);
}

QString RecentFileList::RecentFileValueName(int position)
{
    return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

void RecentFileList::load(QSettings &settings)
{
    m_captions.clear();
    if (!settings.childGroups().contains(GroupName))
        return;
    settings.beginGroup(GroupName);
    for (int n = 0; n < MaxEntries; ++n) {
        const QString name = RecentFileValueName(n);
        if (settings.contains(name))
            m_captions.append(settings.value(name).toString());
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings &settings, History history) const
{
    // Key by key: removing the group as a whole would also take the boolean
    // setting of the same name that sits beside it.
    settings.beginGroup(GroupName);
    const QStringList stale = settings.allKeys();
    for (const QString &key : stale)
        settings.remove(key);
    if (history == History::On) {
        for (int n = 0; n < m_captions.size(); ++n)
            settings.setValue(RecentFileValueName(n), m_captions.at(n));
    }
    settings.endGroup();
}
