/*
 * Fills the one document from a file, a web page, lines or clipboard text. A file is read in full
 * into a SheetReadResult before any setter of the document runs, and outcomeOf turns that result
 * into what the caller sees. The routes that end untitled, apart from a template, share
 * loadUntitled, which sets sheet, name, time and encoding and selects the first rule; each of its
 * callers then settles the modified flag.
 */
#include "core/sheet/DocumentReader.h"

#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"
#include "core/sheet/StyleTextParser.h"

#include <QFileInfo>

namespace {

void selectFirstRule(StyleDocument &document)
{
    // A sheet without rules has no index 0 to select, so the current rule stays as replaceSheet
    // left it.
    if (document.ruleCount() > 0)
        document.setCurrentRule(0);
}

// Whether the sheet now stands as saved is the caller's: a file read is, the clipboard's
// text is a step away from the sheet it replaces.
void loadUntitled(StyleDocument &document, const StyleSheet &sheet)
{
    document.replaceSheet(sheet);
    document.setDocumentFileName(StyleDocument::UntitledName);
    document.setDocumentFileTime(QDateTime());
    document.setEncoding(TextEncoding::Utf8);
    selectFirstRule(document);
}

ReadOutcome outcomeOf(const SheetReadResult &read)
{
    ReadOutcome outcome;
    outcome.errorText = read.errorText;
    outcome.fileName = read.fullFileName;
    outcome.readOnly = read.readOnly;
    outcome.fromWebPage = read.fromWebPage;
    // The outcome starts as Failed, so a status without a case here would be reported as a
    // failure.
    switch (read.status) {
    case SheetReadResult::Status::Ok:
        outcome.status = ReadOutcome::Status::Opened;
        break;
    case SheetReadResult::Status::Failed:
        outcome.status = ReadOutcome::Status::Failed;
        break;
    case SheetReadResult::Status::NoStyleElement:
        outcome.status = ReadOutcome::Status::NoStyleElement;
        break;
    }
    return outcome;
}

// The page is kept only as the source: its folder and file name are stored, while the sheet taken
// from it stays untitled, without a file time and in UTF-8.
void applyWebPage(StyleDocument &document, const SheetReadResult &read)
{
    document.setSourcePageFolder(read.pageFolder);
    loadUntitled(document, read.sheet);
    document.SetModified(false);
    document.setSourcePageFileName(read.fullFileName);
}

} // namespace

ReadOutcome OpenDocument(StyleDocument &document, const QString &fileName, OpenAs as)
{
    // Read first: a failure must leave the open document as it was, its source page included.
    const SheetReadResult read = readSheetFile(fileName, as == OpenAs::WebPage ? ReadFileAs::WebPage : ReadFileAs::ByName);
    if (!read.ok())
        return outcomeOf(read);
    // Decided by what the reader reports, not by the way asked for, so a template request that
    // yields a web page also ends here.
    if (read.fromWebPage) {
        applyWebPage(document, read);
        return outcomeOf(read);
    }
    document.setSourcePageFileName(QString());
    document.replaceSheet(read.sheet);
    const bool asTemplate = as == OpenAs::Template;
    // A template gives only its rules: name, file time and encoding are those of a new sheet, so
    // the template's file does not become the document's own.
    document.setDocumentFileName(asTemplate ? StyleDocument::UntitledName : read.fullFileName);
    document.SetModified(false);
    document.setDocumentFileTime(asTemplate ? QDateTime() : read.lastWriteTime);
    document.setSourcePageFolder(QString());
    document.setEncoding(asTemplate ? TextEncoding::Utf8 : read.encoding);
    selectFirstRule(document);
    return outcomeOf(read);
}

ReadOutcome OpenWebPage(StyleDocument &document, const QString &fileName)
{
    return OpenDocument(document, fileName, OpenAs::WebPage);
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? text.size() : nul;
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(from, i - from);
        // CR LF counts as one break, while a repeated LF gives an empty line: "a\r\nb\n\nc"
        // becomes "a", "b", "", "c".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    // Only text after the last break makes a further line: "a\n" gives one line, and empty text
    // gives none.
    if (from < n)
        lines << text.mid(from, n - from);
    return lines;
}

namespace {

StyleSheet sheetFromLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return ParseStyleText(text);
}

} // namespace

void LoadSheetFromLines(StyleDocument &document, const QStringList &lines)
{
    loadUntitled(document, sheetFromLines(lines));
    document.SetModified(false);
}

void OpenFromClipboardText(StyleDocument &document, const QString &text)
{
    loadUntitled(document, sheetFromLines(splitTextLines(text)));
    // Unlike LoadSheetFromLines, this does not clear the modified flag. The flush comes last, once
    // the sheet, its name and the first rule are set.
    document.flushEdit();
}
