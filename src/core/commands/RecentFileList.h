#pragma once

#include <QStringList>

class QSettings;

// The recent-files history: menu captions (paths with "&" doubled), most recent first.
// Both history menus are drawn from this one list, so they cannot drift apart.
class RecentFileList
{
public:
    static constexpr int MaxEntries = 12;
    static const QString GroupName; // "History"

    const QStringList &captions() const { return m_captions; }
    int count() const { return int(m_captions.size()); }
    bool isEmpty() const { return m_captions.isEmpty(); }

    // Moves caption to the top (an exact, case-sensitive match is taken out first)
    // and lets the oldest entries beyond the limit drop off.
    void add(const QString &caption);
    void removeAt(int index);
    void clear() { m_captions.clear(); }

    // The caption of a path: "&" doubled (so the menu shows it literally), then the
    // path rebuilt from its stored names; and the path of a caption.
    static QString captionForPath(const QString &path);
    static QString pathForCaption(const QString &caption);

    // "00" ... "11": the position in decimal, at least two digits.
    static QString RecentFileValueName(int position);

    // Reads the group GroupName of settings (positioned at the program's key);
    // missing numbers are skipped.
    void load(QSettings &settings);
    // Replaces the group by the list; with the history off the group stays removed.
    enum class History { Off, On };
    void save(QSettings &settings, History history) const;

private:
    QStringList m_captions;
};
