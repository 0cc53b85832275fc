#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The pages chosen for the web page preview, newest first. Entries are menu captions:
// the page path with every "&" doubled, compared exactly.
class PreviewHistory
{
public:
    static constexpr int MaxEntries = 12;
    static const QString GroupName; // "PreviewHistory"

    const QStringList &captions() const { return m_captions; }
    bool isEmpty() const { return m_captions.isEmpty(); }

    // The caption a page path is entered with, and the path a caption stands for.
    static QString captionFor(const QString &path);
    static QString pathOf(const QString &caption);

    // Moves the caption to the top (adding it when new) and drops what falls past the limit.
    void add(const QString &caption);
    void remove(const QString &caption);
    void clear() { m_captions.clear(); }

    // store is the program's settings; the entries live in its group "PreviewHistory" as
    // values "00" (newest) to "11". Loading appends what is stored, whatever the history option.
    void load(QSettings &store);
    enum class Keep { No, Yes };
    // Replaces what is stored: nothing when keep is No.
    void save(QSettings &store, Keep keep) const;
    static void clearStored(QSettings &store);

private:
    static QString valueName(int index);

    QStringList m_captions;
};
