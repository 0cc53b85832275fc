// The readers of style text and web pages, from bytes, from text and from files.
#include "FuzzSupport.h"

#include "core/import/ImportRules.h"
#include "core/sheet/DocumentReader.h"
#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"
#include "core/sheet/StyleTextParser.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmara-fuzz-XXXXXX"));
    return dir;
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const DecodedText decoded = decodeText(bytes);

    // The reader on bytes and on text reads the same sheet.
    const StyleSheet fromText = ParseStyleText(decoded.text);
    QByteArray utf8 = bytes;
    toUtf8InPlace(utf8);
    if (decoded.encoding == TextEncoding::Utf8 || decoded.encoding == TextEncoding::Utf8Bom)
        FUZZ_CHECK(parseStyleUtf8(utf8) == fromText, "bytes and text read alike", decoded.text);
    (void)dumpSheetJson(fromText);

    // Files: as a style sheet it keeps its source; as a web page its style elements.
    const SheetReadResult sheet = readSheetFile(writeFile(QStringLiteral("f.css"), bytes));
    FUZZ_CHECK(sheet.ok(), "a readable file reads", decoded.text);
    FUZZ_CHECK(sheet.encoding == decoded.encoding, "the file's encoding", decoded.text);
    const SheetReadResult page = readSheetFile(writeFile(QStringLiteral("f.html"), bytes));
    FUZZ_CHECK(page.status != SheetReadResult::Status::Failed, "a readable page reads", decoded.text);
    if (page.ok())
        FUZZ_CHECK(page.sheet == ParseStyleText(extractStyleBlocks(decoded.text)),
                   "a page reads as its style elements", decoded.text);

    // The document's ways in.
    StyleDocument document;
    OpenFromClipboardText(document, decoded.text);
    (void)document.committedSheet();
    LoadSheetFromLines(document, splitTextLines(decoded.text));
    (void)ParseImportRules(decoded.text);
    return 0;
}
