#pragma once

#include "core/search/SheetReplace.h"
#include "core/sheet/StyleWriter.h"

#include <QByteArray>
#include <QString>

// Replace All on a file, without a window: the file is opened as the editor opens it,
// every match is replaced as Replace All replaces it, and the result is the bytes Save
// would then write. The file itself is never written.

struct FileReplaceRequest
{
    QString find;
    QString replacement;
    SearchOptions options;
    ReplaceScope scope = ReplaceScope::Values;
    Layout layout = Layout::AsWritten;
    EmptyRules emptyRules = EmptyRules::Ignore;
    Comments comments = Comments::Keep;
};

struct FileReplaceResult
{
    enum class Status {
        Replaced,
        NothingMatched, // bytes still hold the sheet as Save would write it
        BadPattern,     // errorText says why; the file was not read
        Unreadable,     // errorText says why
    };
    Status status = Status::Unreadable;
    int count = 0;
    QByteArray bytes;
    QString errorText;
    bool noStyleElement = false; // a web page without a style element: an empty sheet
};

FileReplaceResult replaceInFile(const QString &file, const FileReplaceRequest &request);
