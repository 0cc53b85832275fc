#include "core/sheet/StyleReader.h"

#include "core/search/Wildcard.h"
#include "core/sheet/StyleTextParser.h"
#include "core/util/AsciiText.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QStringList>

bool isWebPageFileName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    static const QStringList extensions = {
        QStringLiteral(".htm"),  QStringLiteral(".html"), QStringLiteral(".shtm"),
        QStringLiteral(".shtml"), QStringLiteral(".asp"), QStringLiteral(".xml"),
    };
    return extensions.contains(name.mid(dot).toLower());
}

QString extractStyleBlocks(const QString &pageText)
{
    static const QString pattern = QStringLiteral("<style*</style>");
    QStringList blocks;
    int start = -1;
    for (;;) {
        const int length = FindWildcard(pageText, pattern, start);
        if (length == 0)
            break;
        blocks << pageText.mid(start - 1, length);
        start = -(start + length);
    }
    return AsciiText::trimmed(blocks.join(QLatin1String("\r\n")));
}

namespace {

// Where the bytes after the text start: its character 0, two bytes wide in UTF-16.
qsizetype unreadBytesFrom(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            if (bytes.at(i) == 0 && bytes.at(i + 1) == 0)
                return i;
        }
        return -1;
    }
    return bytes.indexOf('\0');
}

// The text the file's bytes stand for, in UTF-8: a view into them when they are UTF-8
// already (up to a character 0, without a BOM), else a converted copy.
QByteArray textOfFile(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom) {
        const qsizetype from = encoding == TextEncoding::Utf8Bom ? 3 : 0;
        const qsizetype nul = bytes.indexOf('\0');
        const qsizetype end = nul < 0 ? bytes.size() : nul;
        if (isValidUtf8(bytes.constData() + from, end - from))
            return QByteArray::fromRawData(bytes.constData() + from, end - from);
    }
    QByteArray text = bytes;
    toUtf8InPlace(text);
    return text;
}

// Bytes take half the room of a QString: the reader works on them in place, without a
// copy. The file's own bytes, which Save needs to write back what was not edited, are read
// once more afterwards into the room the reader used, so that the file is never held
// twice; they are kept only when they are what was read (else the sheet has no source and
// Save rebuilds every rule).
StyleSheet readStyleSheetBytes(const QString &path, QByteArray &&bytes, TextEncoding *encoding)
{
    const qsizetype size = bytes.size();
    const size_t hash = qHash(bytes);
    QByteArray work = std::move(bytes);
    *encoding = toUtf8InPlace(work);
    ItemPositions where;
    StyleSheet sheet = cutStyleUtf8(work, where);
    FileReadResult again = readFileBytes(path, std::move(work));
    if (!again.ok || again.bytes.size() != size || qHash(again.bytes) != hash)
        return sheet;
    auto source = std::make_shared<SheetSource>();
    source->fileBytes = std::move(again.bytes);
    source->text = textOfFile(source->fileBytes, *encoding);
    source->encoding = *encoding;
    source->fileRestFrom = unreadBytesFrom(source->fileBytes, *encoding);
    attachSource(sheet, std::move(where), std::move(source));
    return sheet;
}

} // namespace

SheetReadResult readSheetFile(const QString &path, ReadFileAs as)
{
    SheetReadResult result;
    FileReadResult file = readFileBytes(path);
    if (!file.ok) {
        result.errorText = file.errorText;
        return result;
    }
    const QFileInfo info(path);
    result.fullFileName = QDir::cleanPath(info.absoluteFilePath());
    // The owner's write bit stands for the read-only attribute (root may write anyway).
    result.readOnly = !info.permission(QFileDevice::WriteOwner) || !info.isWritable();
    result.lastWriteTime = info.lastModified();
    if (as == ReadFileAs::WebPage || isWebPageFileName(path)) {
        result.fromWebPage = true;
        const QString blocks = extractStyleBlocks(decodeText(file.bytes).text);
        file.bytes.clear();
        if (blocks.isEmpty()) {
            result.status = SheetReadResult::Status::NoStyleElement;
            return result;
        }
        result.pageFolder = QDir::toNativeSeparators(info.absolutePath());
        result.sheet = ParseStyleText(blocks);
        result.encoding = TextEncoding::Utf8;
    } else {
        result.sheet = readStyleSheetBytes(path, std::move(file.bytes), &result.encoding);
    }
    result.status = SheetReadResult::Status::Ok;
    return result;
}
