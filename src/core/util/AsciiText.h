#pragma once

#include <QString>
#include <QStringView>

// Text rules of the sheet's 8-bit heritage: only A-Z fold to lower case, and
// trimming drops spaces and control characters, nothing else.
namespace AsciiText {

constexpr char16_t toLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}
QString toLower(QStringView text);
// Shares the text when it has no upper-case letter.
QString toLower(const QString &text);
QString trimmed(QStringView text);
// Shares the text when there is nothing to trim.
QString trimmed(const QString &text);

} // namespace AsciiText
