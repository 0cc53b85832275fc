#include "core/css/Importance.h"

#include "core/util/AsciiText.h"
#include "core/util/CharClass.h"

namespace {

const QLatin1String Word("important");
const QLatin1String Marker(" !important");

} // namespace

bool isImportantLine(const QString &line)
{
    return line.contains(QLatin1Char('!')) && line.contains(Word, Qt::CaseInsensitive);
}

QString importanceMarkerOf(const QString &line)
{
    // Lower-casing and then looking for "important" finds what a search ignoring case finds:
    // no character outside ASCII lower-cases or folds into one of its letters.
    return isImportantLine(line) ? QString(Marker) : QString();
}

QString RemoveImportant(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('!'));
    result.remove(Word, Qt::CaseSensitive);
    return AsciiText::trimmed(result);
}

QString toggleImportant(const QString &line)
{
    if (!isImportantLine(line))
        return line + Marker;

    // The last "!" that blanks and then the word "important" follow is the marker.
    for (qsizetype bang = line.lastIndexOf(QLatin1Char('!')); bang >= 0;
         bang = bang > 0 ? line.lastIndexOf(QLatin1Char('!'), bang - 1) : -1) {
        qsizetype at = bang + 1;
        while (at < line.size() && CharClass::isBlank(line.at(at)))
            ++at;
        if (QStringView(line).mid(at, Word.size()).compare(Word, Qt::CaseInsensitive) == 0) {
            // Blanks between the two parts stay, as when each part is deleted by itself.
            const QString result = line.left(bang) + line.mid(bang + 1, at - bang - 1) + line.mid(at + Word.size());
            return AsciiText::trimmed(result);
        }
    }
    return RemoveImportant(line);
}

qsizetype trailingImportanceStart(QStringView value)
{
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).isSpace())
        --end;
    if (end < Word.size() || value.mid(end - Word.size(), Word.size()).compare(Word, Qt::CaseInsensitive) != 0)
        return -1;
    qsizetype at = end - Word.size();
    while (at > 0 && value.at(at - 1).isSpace())
        --at;
    if (at == 0 || value.at(at - 1) != QLatin1Char('!'))
        return -1;
    --at;
    while (at > 0 && value.at(at - 1).isSpace())
        --at;
    return at;
}

QStringView withoutImportant(QStringView value)
{
    // Trimming uses the same blanks as the search for the marker (QChar::isSpace).
    const qsizetype marker = trailingImportanceStart(value);
    return (marker < 0 ? value : value.left(marker)).trimmed();
}
