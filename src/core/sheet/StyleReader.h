#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/util/TextEncoding.h"

#include <QDateTime>
#include <QString>

// True for the extensions read as web pages (".htm", ".html", ".shtm", ".shtml", ".asp",
// ".xml", any case); every other name is a style sheet.
bool isWebPageFileName(const QString &fileName);

// The page's style elements ("<style" ... "</style>", any case), tags included, one after
// the other in page order, joined by line breaks and trimmed; empty when there is none.
QString extractStyleBlocks(const QString &pageText);

// Everything a reader of one file learns, without touching any document.
struct SheetReadResult
{
    enum class Status {
        Ok,
        Failed,         // the file could not be read: errorText says why
        NoStyleElement, // a web page without a style element: nothing is to change
    };
    Status status = Status::Failed;
    QString errorText;
    StyleSheet sheet;
    // The encoding to write the sheet back in: the file's own for a style sheet, UTF-8
    // for a sheet taken from a web page (it is saved as a new file).
    TextEncoding encoding = TextEncoding::Utf8;
    bool fromWebPage = false;
    QString pageFolder;    // the web page's folder, no trailing separator but for the root
    QString fullFileName;  // absolute and clean
    bool readOnly = false; // no write permission for its owner, or for this user
    QDateTime lastWriteTime;

    bool ok() const { return status == Status::Ok; }
};

enum class ReadFileAs {
    ByName,  // a web page when isWebPageFileName, else a style sheet
    WebPage,
};

SheetReadResult readSheetFile(const QString &path, ReadFileAs as = ReadFileAs::ByName);
