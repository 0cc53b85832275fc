/*
 * Writes an address as a quoted CSS url() value and reads one back out of a property's text.
 * Writing escapes what would end or break the string, and reading undoes escapes in both quoted
 * and bare addresses. Reading also accepts unclosed values and takes what is there up to the end
 * of the text.
 */
#include "core/editors/UrlValue.h"

#include "core/util/CharClass.h"

namespace {

bool isNewline(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || isNewline(c);
}

// Undoes the escape whose backslash is at v[i]; returns the index after it. In a string a
// backslash before a line break continues the line and stands for nothing.
qsizetype unescape(QStringView v, qsizetype i, bool inString, QString &out)
{
    const qsizetype n = v.size();
    ++i;
    if (i >= n)
        return i;
    if (isNewline(v[i])) {
        if (!inString) {
            out += v[i];
            return i + 1;
        }
        if (v[i] == QLatin1Char('\r') && i + 1 < n && v[i + 1] == QLatin1Char('\n'))
            return i + 2;
        return i + 1;
    }
    if (CharClass::hexDigitValue(v[i]) < 0) {
        out += v[i];
        return i + 1;
    }
    char32_t code = 0;
    // At most six hex digits belong to one escape, so the value cannot overflow 32 bits.
    const qsizetype end = qMin(n, i + 6);
    while (i < end && CharClass::hexDigitValue(v[i]) >= 0)
        code = code * 16 + char32_t(CharClass::hexDigitValue(v[i++]));
    // One blank after the digits belongs to the escape; a CR LF counts as one.
    if (i < n && isBlank(v[i]))
        i += v[i] == QLatin1Char('\r') && i + 1 < n && v[i + 1] == QLatin1Char('\n') ? 2 : 1;
    // Zero, surrogates and values past the Unicode range are not characters, so they become the
    // replacement character.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    out += QString::fromUcs4(&code, 1);
    return i;
}

void appendHexEscape(QString &out, QChar c)
{
    // The closing blank keeps a following hex digit out of the escape: a line feed before "b"
    // gives "\a b", whereas "\ab" would read as one character, U+00AB.
    out += QLatin1Char('\\') + QString::number(c.unicode(), 16) + QLatin1Char(' ');
}

} // namespace

QString composeUrlValue(const QString &address)
{
    const bool single = address.contains(QLatin1Char('\''));
    // Double quotes are used only when they save escaping: "it's" goes into double quotes, while
    // an address with both kinds gets single quotes and escaped apostrophes.
    const QChar quote = single && !address.contains(QLatin1Char('"')) ? QLatin1Char('"') : QLatin1Char('\'');
    QString out = QStringLiteral("url(") + quote;
    out.reserve(address.size() + 8);
    for (const QChar c : address) {
        if (c == quote || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            appendHexEscape(out, c);
        else
            out += c;
    }
    return out + quote + QLatin1Char(')');
}

QString readUrlAddress(QStringView value)
{
    const qsizetype at = value.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype n = value.size();
    qsizetype i = at + 4;
    while (i < n && isBlank(value[i]))
        ++i;
    QString address;
    if (i < n && (value[i] == QLatin1Char('\'') || value[i] == QLatin1Char('"'))) {
        const QChar quote = value[i++];
        while (i < n && value[i] != quote) {
            if (value[i] == QLatin1Char('\\'))
                i = unescape(value, i, true, address);
            else
                address += value[i++];
        }
        return address;
    }
    // An escaped blank is part of the address; only the blanks written as such end it.
    qsizetype escaped = 0;
    while (i < n && value[i] != QLatin1Char(')')) {
        if (value[i] == QLatin1Char('\\')) {
            i = unescape(value, i, false, address);
            // Marks how far trimming may go back. In "url(a\20 )" the address is "a" and a blank,
            // and the mark of 2 keeps that blank.
            escaped = address.size();
        } else {
            address += value[i++];
        }
    }
    qsizetype end = address.size();
    while (end > escaped && isBlank(address.at(end - 1)))
        --end;
    address.truncate(end);
    return address;
}
