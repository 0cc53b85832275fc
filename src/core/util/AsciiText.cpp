#include "core/util/AsciiText.h"

#include "core/util/CharClass.h"

namespace AsciiText {

QString toLower(QStringView text)
{
    QString result = text.toString();
    QChar *data = result.data();
    for (qsizetype i = 0; i < result.size(); ++i)
        data[i] = QChar(toLower(data[i].unicode()));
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
    while (begin < end && CharClass::isBlank(text.at(begin)))
        ++begin;
    while (end > begin && CharClass::isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace AsciiText
