#pragma once

#include <QString>
#include <QStringView>

// Text rules of the sheet's 8-bit heritage: only A-Z fold to lower case, and
// trimming drops spaces and control characters, nothing else.
namespace AsciiText {

QString toLower(QStringView text);
// Shares the text when it has no upper-case letter.
QString toLower(const QString &text);
QString trimmed(QStringView text);
inline bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace AsciiText
