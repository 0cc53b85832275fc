/*
 * Folds and trims style text. The QString overloads hand back the given text when nothing changes,
 * while the view overloads build a new string.
 */
#include "core/util/AsciiText.h"

#include "core/util/CharClass.h"

#include <utility>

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
    // The first capital hands over to the view overload; without the explicit QStringView this
    // function would call itself without end.
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return toLower(QStringView(text));
    }
    return text;
}

namespace {

// The part of text without blanks at either end: [begin, end).
std::pair<qsizetype, qsizetype> untrimmedSpan(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of blanks only moves begin up to end, giving an empty span.
    while (begin < end && CharClass::isBlank(text.at(begin)))
        ++begin;
    while (end > begin && CharClass::isBlank(text.at(end - 1)))
        --end;
    return {begin, end};
}

} // namespace

QString trimmed(QStringView text)
{
    const auto [begin, end] = untrimmedSpan(text);
    return text.mid(begin, end - begin).toString();
}

QString trimmed(const QString &text)
{
    const auto [begin, end] = untrimmedSpan(text);
    return text.mid(begin, end - begin);
}

} // namespace AsciiText
