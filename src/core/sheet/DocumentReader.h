#pragma once

#include <QString>
#include <QStringList>

class StyleDocument;

// Filling the one document from a file, a web page, lines or the clipboard's text.
//
// These set the document's state (sheet, DocumentFileName, SourcePageFileName,
// SourcePageFolder, DocumentFileTime, modified flag, encoding) and make the first rule
// current. What belongs to the window is left to the caller, after a call that did not
// fail: the captions (ReadResult::readOnly gives the " [Read Only]" marker), ResetPickers,
// CloseValidationReport and RefreshPreview.
//
// A file that cannot be read, and a web page without a style element, leave the document
// exactly as it was.

enum class OpenAs {
    Document,
    Template, // fills the sheet but the document stays untitled (New)
    WebPage,  // the page's style elements, whatever the file is named (a dropped page)
};

struct ReadOutcome
{
    enum class Status { Opened, Failed, NoStyleElement };
    Status status = Status::Failed;
    QString errorText;     // for the error box, when Failed
    QString fileName;      // the file as read, absolute and clean (for captions)
    bool readOnly = false; // a style sheet file without write permission
    bool fromWebPage = false;

    bool opened() const { return status == Status::Opened; }
};

ReadOutcome OpenDocument(StyleDocument &document, const QString &fileName, OpenAs as = OpenAs::Document);
ReadOutcome OpenWebPage(StyleDocument &document, const QString &fileName);

// An untitled sheet from lines (each ends a line), not modified.
void LoadSheetFromLines(StyleDocument &document, const QStringList &lines);

// The clipboard's text as an untitled, modified sheet. The caller has checked that the
// clipboard holds text and asked to save the previous sheet.
void OpenFromClipboardText(StyleDocument &document, const QString &text);

// Splits text into lines at CR, LF or CR LF; a character 0 ends the text.
QStringList splitTextLines(const QString &text);
