/*
 * Turns the bytes of a file into text plus the encoding they were found in, and turns text back
 * into bytes for that encoding. Reading runs from readTextFile through readFileBytes to
 * decodeText, which looks for a BOM first, then for valid UTF-8, and takes Windows-1252 as the
 * last resort. toUtf8InPlace makes the same decisions in the same order for callers that want
 * UTF-8 bytes, so a change to the detection has to be made in both. Nothing is kept between calls:
 * the encoding travels with the text, and encodeText needs it to write the same form again.
 */
#include "core/util/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 controls of the
// same value so that every byte survives a round trip.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t cp1252ToUnicode(uchar b)
{
    // Outside 0x80-0x9F a byte is its own code point: 0xE9 gives U+00E9, while 0x80 reads entry 0
    // and gives U+20AC.
    return (b >= 0x80 && b < 0xA0) ? Cp1252High[b - 0x80] : char16_t(b);
}

// The inverse of cp1252ToUnicode, with -1 for a character that has no byte. U+0080 is one, since
// entry 0 holds U+20AC; U+0081 stands in the table as itself and gives 0x81.
int unicodeToCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

bool startsWith(const QByteArray &bytes, const char *prefix, qsizetype n)
{
    // The size is tested first so that memcmp cannot read past the end of a short array.
    return bytes.size() >= n && std::memcmp(bytes.constData(), prefix, size_t(n)) == 0;
}

qsizetype indexOfNul(const char *data, qsizetype size)
{
    if (size <= 0)
        return -1;
    const void *p = std::memchr(data, 0, size_t(size));
    return p ? static_cast<const char *>(p) - data : -1;
}

QString decodeUtf16(const char *data, qsizetype size, bool bigEndian)
{
    const qsizetype units = size / 2; // an odd last byte cannot be a character
    QString text(units, Qt::Uninitialized);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const uchar *>(data);
    qsizetype n = 0;
    for (; n < units; ++n) {
        // Each unit is built from single bytes, so neither the alignment of data nor the byte
        // order of the machine matters: 41 00 in little-endian order gives 0x0041.
        const char16_t u = bigEndian ? char16_t((in[2 * n] << 8) | in[2 * n + 1])
                                     : char16_t(in[2 * n] | (in[2 * n + 1] << 8));
        if (u == 0)
            break;
        out[n] = QChar(u);
    }
    // Cuts off the part that was never filled when a zero unit ended the loop early.
    text.truncate(n);
    return text;
}

QString decodeCp1252(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(cp1252ToUnicode(uchar(data[i])));
    return text;
}

QByteArray cp1252ToUtf8(const char *data, qsizetype size)
{
    // The first pass computes the exact size, so the second can write without bounds checks; both
    // must split at the same limits, 0x80 and 0x800. Byte 0x80 is U+20AC, counts as 3 and is
    // written as E2 82 AC. Three bytes are enough because no table entry goes above 0x2122.
    qsizetype outSize = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = cp1252ToUnicode(uchar(data[i]));
        outSize += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    QByteArray out(outSize, Qt::Uninitialized);
    char *o = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = cp1252ToUnicode(uchar(data[i]));
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

QByteArray utf16Bytes(const QString &text, bool bigEndian)
{
    QByteArray out(2 + 2 * text.size(), Qt::Uninitialized);
    auto *o = reinterpret_cast<uchar *>(out.data());
    auto put = [&](char16_t u) {
        *o++ = uchar(bigEndian ? u >> 8 : u & 0xFF);
        *o++ = uchar(bigEndian ? u & 0xFF : u >> 8);
    };
    // The BOM goes through put like any other unit and comes out as FF FE or FE FF, the two marks
    // decodeText looks for.
    put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return out;
}

} // namespace

QString utf8ToString(const char *data, qsizetype size)
{
    // QString::fromUtf8 drops a leading U+FEFF; a text may begin with one on purpose.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
    return QString::fromUtf8(data, size);
}

bool isValidUtf8(const char *data, qsizetype size)
{
    const auto *s = reinterpret_cast<const uchar *>(data);
    qsizetype i = 0;
    while (i < size) {
        // Skip ASCII eight bytes at a time; most style sheets are nearly all ASCII.
        while (i + 8 <= size) {
            quint64 block;
            std::memcpy(&block, s + i, 8);
            // A set high bit in any of the eight bytes means the block is not all ASCII; the code
            // below then steps byte by byte up to that character.
            if (block & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint lowest;
        // C0 and C1 are left out because they could only begin overlong forms; a continuation byte
        // in the lead position also ends in the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid, and the loop below may read s[i +
        // extra] only after this test.
        if (size - i <= extra)
            return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // further bytes. E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        uint cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const uchar t = s[i + k];
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // These forms pass the byte tests above and show only in the result: E0 80 80 gives 0,
        // below 0x800; ED A0 80 gives U+D800; F4 90 80 80 gives U+110000.
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        const bool bigEndian = uchar(bytes.at(0)) == 0xFE;
        result.encoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        result.text = decodeUtf16(bytes.constData() + 2, bytes.size() - 2, bigEndian);
        return result;
    }
    const bool bom = startsWith(bytes, "\xEF\xBB\xBF", 3);
    const char *data = bytes.constData() + (bom ? 3 : 0);
    qsizetype size = bytes.size() - (bom ? 3 : 0);
    const qsizetype nul = indexOfNul(data, size);
    // The cut comes before the UTF-8 test, so bytes behind the zero have no say in which encoding
    // is detected.
    if (nul >= 0)
        size = nul;
    if (bom || isValidUtf8(data, size)) {
        // With a BOM the file says it is UTF-8; a stray invalid byte then becomes U+FFFD.
        result.encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
        // A second BOM right after the first stays in the text as U+FEFF, so encodeText writes
        // both back.
        result.text = utf8ToString(data, size);
    } else {
        result.encoding = TextEncoding::Windows1252;
        result.text = decodeCp1252(data, size);
    }
    return result;
}

TextEncoding toUtf8InPlace(QByteArray &bytes)
{
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        DecodedText decoded = decodeText(bytes);
        bytes = decoded.text.toUtf8();
        return decoded.encoding;
    }
    const bool bom = startsWith(bytes, "\xEF\xBB\xBF", 3);
    if (bom)
        bytes.remove(0, 3);
    const qsizetype nul = indexOfNul(bytes.constData(), bytes.size());
    if (nul >= 0)
        bytes.truncate(nul);
    if (bom) {
        // Only invalid bytes need the detour through QString, which replaces them with U+FFFD;
        // valid content stays as it is without a conversion.
        if (!isValidUtf8(bytes.constData(), bytes.size()))
            bytes = utf8ToString(bytes.constData(), bytes.size()).toUtf8();
        return TextEncoding::Utf8Bom;
    }
    if (isValidUtf8(bytes.constData(), bytes.size()))
        return TextEncoding::Utf8;
    bytes = cp1252ToUtf8(bytes.constData(), bytes.size());
    return TextEncoding::Windows1252;
}

bool canEncode(const QString &text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252)
        return true;
    for (QChar c : text) {
        if (unicodeToCp1252(c.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
    case TextEncoding::Utf16LE:
        return utf16Bytes(text, false);
    case TextEncoding::Utf16BE:
        return utf16Bytes(text, true);
    case TextEncoding::Windows1252:
        break;
    }
    QByteArray out(text.size(), Qt::Uninitialized);
    char *o = out.data();
    for (QChar c : text) {
        const int b = unicodeToCp1252(c.unicode());
        *o++ = b < 0 ? '?' : char(b);
    }
    return out;
}

FileReadResult readFileBytes(const QString &path, QByteArray room)
{
    FileReadResult result;
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose: open then fails and supplies the
    // reason.
    if (info.exists() && !info.isFile()) {
        // A folder, a device or a pipe: reading one could block or never end.
        result.errorText = QCoreApplication::translate("TextFile", "Cannot open file \"%1\": it is not a regular file.")
                               .arg(QDir::toNativeSeparators(path));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorText = QCoreApplication::translate("TextFile", "Cannot open file \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Checked before the resize below, which would otherwise allocate whatever size the file
    // reports.
    if (file.size() > MaxReadableFileSize) {
        result.errorText = QCoreApplication::translate("TextFile", "Cannot open file \"%1\": the file is too large.")
                               .arg(QDir::toNativeSeparators(path));
        return result;
    }
    // Sized to the file: QIODevice::read(n) leaves the array with room to grow, which for a
    // large sheet is a good part of its size again.
    const qint64 size = file.size();
    // Once room is moved in, resize can use its memory again if it is large enough and not shared
    // with another array.
    result.bytes = std::move(room);
    result.bytes.resize(size);
    const qint64 got = size > 0 ? file.read(result.bytes.data(), size) : 0;
    if (got >= 0 && got < size)
        result.bytes.truncate(got); // the file shrank while it was read
    if (got < 0 || file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.errorText = QCoreApplication::translate("TextFile", "Cannot read file \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

TextFileReadResult readTextFile(const QString &path)
{
    TextFileReadResult result;
    FileReadResult file = readFileBytes(path);
    result.ok = file.ok;
    result.errorText = file.errorText;
    // On failure content keeps its defaults, empty text and Utf8, so ok has to be checked to tell
    // a failed read from an empty file.
    if (file.ok)
        result.content = decodeText(file.bytes);
    return result;
}
