/*
 * Turns a sheet into file bytes and writes them for the document. SaveStyleDocument builds all the
 * bytes first, hands them to SafeSave, and updates name, modified flag and time only after the
 * write succeeded. The UTF-8 encodings take the writer's bytes directly; the others go through a
 * QString, where characters that do not fit are escaped.
 */
#include "core/sheet/DocumentSave.h"

#include "core/sheet/SourceText.h"
#include "core/sheet/StyleDocument.h"
#include "core/util/SafeSave.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Escapes only the characters the encoding cannot hold; the rest stays as typed.
QString escapeUnencodable(const QString &text, TextEncoding encoding)
{
    QString result;
    result.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype start = i;
        char32_t code = text.at(i++).unicode();
        // A surrogate pair is read as one code point, so U+1F600 becomes a single escape "\1F600 "
        // and not one for each half.
        if (QChar::isHighSurrogate(code) && i < n && text.at(i).isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text.at(i++).unicode());
        const QStringView piece = QStringView(text).mid(start, i - start);
        if (code < 0x80 || canEncode(piece.toString(), encoding)) {
            result += piece;
        } else {
            result += QLatin1Char('\\');
            result += QString::number(uint(code), 16).toUpper();
            // The space ends the escape. Without it, an arrow followed by "a" would give "\2192a",
            // which CSS reads as one longer hex number.
            result += QLatin1Char(' ');
        }
    }
    return result;
}

} // namespace

QByteArray encodeSheetUtf8(QByteArray utf8, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return utf8;
    if (encoding == TextEncoding::Utf8Bom)
        return QByteArray("\xEF\xBB\xBF") + utf8;
    QString text = QString::fromUtf8(utf8);
    // The whole text is tested first, so the walk character by character runs only when something
    // does not fit.
    if (!canEncode(text, encoding))
        text = escapeUnencodable(text, encoding);
    return encodeText(text, encoding);
}

QByteArray styleSheetFileBytes(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules,
                               TextEncoding encoding, Comments comments)
{
    // This layout takes neither emptyRules nor comments; both are ignored here.
    if (layout == Layout::AsWritten)
        return asWrittenFileBytes(sheet, encoding);
    if (encoding == TextEncoding::Utf8)
        return writeStyleSheetUtf8(sheet, layout, emptyRules, comments);
    if (encoding == TextEncoding::Utf8Bom)
        return QByteArray("\xEF\xBB\xBF") + writeStyleSheetUtf8(sheet, layout, emptyRules, comments);
    QString text = writeStyleSheetText(sheet, layout, emptyRules, comments);
    if (!canEncode(text, encoding))
        text = escapeUnencodable(text, encoding);
    return encodeText(text, encoding);
}

bool SaveStyleDocument(StyleDocument &document, const QString &path, Layout layout,
                       EmptyRules emptyRules, SaveKind kind, QString *errorMessage, Comments comments,
                       SaveSystem &system)
{
    const QByteArray bytes = styleSheetFileBytes(document.committedSheet(), layout, emptyRules,
                                                 document.encoding(), comments);
    if (!SafeSave::writeFile(path, bytes, errorMessage, system))
        return false;
    // The name as given (a link stays the name), made absolute like the reader's names.
    document.setDocumentFileName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (kind == SaveKind::SaveAs)
        document.setSourcePageFileName(QString());
    document.SetModified(false);
    // Read after the write and from the resolved target, so that for a link the time is that of
    // the file it leads to.
    document.setDocumentFileTime(QFileInfo(SafeSave::resolveTarget(path)).lastModified());
    return true;
}
