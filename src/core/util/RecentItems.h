#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// A most-recent-first list of menu captions (paths with every "&" doubled, compared
// exactly), kept to twelve and stored as the values "00" (newest) to "11" of one group
// of the program's settings. The recent files and the preview pages are two of these.
class RecentItems
{
public:
    static constexpr int MaxEntries = 12;

    explicit RecentItems(const QString &groupName) : m_group(groupName) {}

    QString groupName() const { return m_group; }
    const QStringList &captions() const { return m_captions; }
    int count() const { return int(m_captions.size()); }
    bool isEmpty() const { return m_captions.isEmpty(); }

    // Moves caption to the top (an exact match is taken out first) and lets the oldest
    // entries beyond the limit drop off.
    void add(const QString &caption);
    void removeAt(int index);
    void remove(const QString &caption);
    void clear();

    // The caption of a path: "&" doubled (so the menu shows it literally), then the
    // path rebuilt from its stored names; and the path of a caption.
    static QString captionForPath(const QString &path);
    static QString pathForCaption(const QString &caption);
    // "00" ... "11": the position in decimal, at least two digits.
    static QString valueName(int position);

    enum class Loading { Replace, Append };
    // Reads the group (store positioned at the program's key); missing numbers are skipped.
    void load(QSettings &store, Loading loading = Loading::Replace);
    enum class Keep { No, Yes };
    // Replaces what is stored: nothing when keep is No. Entries another instance stored
    // since this list was read are kept after the ones this list added, unless this list
    // was cleared.
    void save(QSettings &store, Keep keep) const;
    // Key by key: removing the group as a whole would also take a value of the same name
    // beside it (the recent files' group "History" sits beside the setting "History").
    void clearStored(QSettings &store) const;

private:
    // load and clearStored without the check of the file, which save makes once for both.
    void readGroup(QSettings &store);
    void removeGroup(QSettings &store) const;

    QString m_group;
    QStringList m_captions;
    // What this list added (newest first) and removed since it was made, which is what
    // it changes in the stored list.
    QStringList m_added;
    QStringList m_removed;
    bool m_cleared = false;
};
