#pragma once

#include "core/sheet/DocumentReader.h"

#include <QObject>

class StyleDocument;
struct RecoveredDocument;

// The document's workflow that every window command shares: replacing the sheet (open,
// New, web page, lines, clipboard, recovery), which file stands for the document in the
// recent-files history, and what the window shows of the document's state (its status
// text, whether its file was found read-only). The window connects to its signals once.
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
    // New: the template's sheet, untitled, when templateFile names one that can be read,
    // else an empty untitled sheet. Gives the template's outcome (with its error when it
    // could not be read), else Opened.
    ReadOutcome newDocument(const QString &templateFile);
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

    // Whether the document's file had no write permission when it was opened; false once
    // the document has another name.
    bool readOnly() const;

    // " Modified" while the document is modified, else empty.
    QString modifiedText() const;
    static QString modifiedText(bool modified);

signals:
    // The sheet was replaced as a whole; pickers, report and preview follow.
    void sheetReplaced();
    // Follows the document's modified flag.
    void modifiedTextChanged(const QString &text);

private:
    void replaced(bool freshHistory, const QString &readOnlyFile = QString());

    StyleDocument &m_document;
    // The file as it was opened without write permission, or empty.
    QString m_readOnlyFile;
};
