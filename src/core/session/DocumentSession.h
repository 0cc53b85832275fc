#pragma once

#include "core/sheet/DocumentReader.h"

#include <QObject>

class StyleDocument;
struct RecoveredDocument;

// The document's workflow that every window command shares: replacing the sheet (open,
// web page, lines, clipboard, recovery, reset to untitled), which file stands for the
// document in the recent-files history, and the modified flag with its status text.
// The window connects to sheetReplaced and modifiedTextChanged once.
class DocumentSession : public QObject
{
    Q_OBJECT
public:
    explicit DocumentSession(StyleDocument &document, QObject *parent = nullptr);

    StyleDocument &document() const { return m_document; }

    // The one open step of every command that opens a file (Open, drop, recent files, a
    // link in the preview, the command line, New's template, the reload after an outside
    // change): reads it, and only once it was read replaces sheet, names and source page,
    // with a fresh history and sheetReplaced. A file that cannot be read, and a web page
    // without a style element, leave the document as it was.
    ReadOutcome openFile(const QString &path, OpenAs how = OpenAs::Document);
    // The other readers, each followed by a fresh history and sheetReplaced.
    void loadLines(const QStringList &lines);
    // Undoable: the sheet it replaces comes back with Undo.
    void openFromClipboard(const QString &text);
    void recover(const RecoveredDocument &recovered);
    // An empty untitled sheet that is not modified (New without a template).
    void resetToUntitled();

    // The file that stands for the document in the recent-files history: the document's
    // own file if it exists, else the web page it came from if that exists, else empty.
    QString recentEntry() const;

    // Sets the flag and announces its status text, also when the flag did not change.
    void setModified(bool modified);
    // " Modified" while the document is modified, else empty.
    static QString modifiedText(bool modified);

signals:
    // The sheet was replaced as a whole; the window brings pickers, report and preview in step.
    void sheetReplaced();
    void modifiedTextChanged(const QString &text);

private:
    void replaced(bool freshHistory);

    StyleDocument &m_document;
};
