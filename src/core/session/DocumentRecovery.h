#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/util/TextEncoding.h"

#include <QLockFile>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>

class StyleDocument;

// The sheet text kept for recovery: one function, so the layout is chosen in one place.
QByteArray recoverySheetBytes(const StyleSheet &sheet);

// What a recovery file holds.
struct RecoveredDocument
{
    QString path; // the recovery file itself
    QString fileName;
    TextEncoding encoding = TextEncoding::Utf8;
    bool modified = true;
    QByteArray sheetBytes;
};

// Reads a recovery file; nothing when it cannot be read or is not one.
std::optional<RecoveredDocument> readRecoveryFile(const QString &path);

// Puts a recovered document in place of the open one: the sheet, the original file name
// and encoding, modified. The history is the caller's to reset.
void loadRecoveredDocument(StyleDocument &document, const RecoveredDocument &recovered);

// Keeps the unsaved state of the document in a recovery file of this process while the
// document is modified, and finds the files of processes that ended without removing
// theirs. Each process has its own file and a lock file that ties it to the process, so
// several instances never take each other's work. Files are written atomically on a
// worker thread, from a copy of the sheet taken on the user-interface thread.
class DocumentRecovery : public QObject
{
    Q_OBJECT
public:
    // The folder under the user's local data folder.
    static QString defaultFolder();
    // At most this long after a change, the file holds it.
    static constexpr int WriteDelayMs = 1000;

    DocumentRecovery(StyleDocument &document, const QString &folder, QObject *parent = nullptr);
    // A clean end: the file goes.
    ~DocumentRecovery() override;

    QString folder() const { return m_folder; }
    QString ownFile() const { return m_ownFile; }
    // Recovery files whose process no longer runs, oldest first.
    QStringList orphans() const;
    // Removes a recovery file of another process (Discard, or after Recover).
    void discard(const QString &path);
    // Writes at once what is pending and waits for it (tests, and before quitting).
    void flush();
    // Removes this process's file (the document was saved or is no longer modified).
    void removeOwn();

signals:
    void written(const QString &path);

private:
    void schedule();
    void write();
    void removeStaleLocks();

    StyleDocument &m_document;
    QString m_folder;
    QString m_ownFile;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    QThreadPool m_pool;
};
