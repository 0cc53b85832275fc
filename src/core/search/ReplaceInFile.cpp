/*
 * Runs a whole Replace All on one file in memory: compile the pattern, open the file into a
 * temporary document, plan and apply the replacement, then write the sheet to bytes. Each stage
 * reports through the one result, and a failure ends the run early.
 */
#include "core/search/ReplaceInFile.h"

#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleDocument.h"

FileReplaceResult replaceInFile(const QString &file, const FileReplaceRequest &request)
{
    FileReplaceResult result;
    const SearchPattern pattern(request.find, request.options);
    if (!pattern.isValid()) {
        result.status = FileReplaceResult::Status::BadPattern;
        result.errorText = pattern.errorString();
        return result;
    }
    // The same document, reading and edit step as in the window, so that the bytes are
    // those Save writes after Replace All there.
    StyleDocument document;
    const ReadOutcome read = OpenDocument(document, file);
    // The status needs no assignment here, since a fresh result already starts as Unreadable.
    if (read.status == ReadOutcome::Status::Failed) {
        result.errorText = read.errorText;
        return result;
    }
    result.noStyleElement = read.status == ReadOutcome::Status::NoStyleElement;
    const ReplacePlan plan = SheetReplace::planReplaceAll(document.committedSheet(), pattern,
                                                          request.replacement, request.scope);
    result.count = SheetReplace::apply(document, plan, QStringLiteral("Replace All"));
    result.status = result.count > 0 ? FileReplaceResult::Status::Replaced
                                     : FileReplaceResult::Status::NothingMatched;
    // Made after the edit step has committed, and with the encoding the document holds after
    // opening.
    result.bytes = styleSheetFileBytes(document.committedSheet(), request.layout, request.emptyRules,
                                       document.encoding(), request.comments);
    return result;
}
