#include "core/util/AsciiText.h"

namespace AsciiText {

QString toLower(QStringView text)
{
    QString result = text.toString();
    QChar *data = result.data();
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return result;
}

QString toLower(const QString &text)
{
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return toLower(QStringView(text));
    }
    return text;
}

QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace AsciiText
