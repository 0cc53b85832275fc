#include "core/commands/PropertyLineEdits.h"

#include "core/sheet/PropertyEntry.h"
#include "core/util/TextHelpers.h"

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

QString trimmedBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

namespace PropertyLineEdits {

QString toggleImportant(const QString &line)
{
    if (!isImportantLine(line))
        return line + QLatin1String(" !important");

    // The last "!" that blanks and then the word "important" follow is the marker.
    const QLatin1String word("important");
    for (qsizetype bang = line.lastIndexOf(QLatin1Char('!')); bang >= 0;
         bang = bang > 0 ? line.lastIndexOf(QLatin1Char('!'), bang - 1) : -1) {
        qsizetype at = bang + 1;
        while (at < line.size() && isBlank(line.at(at)))
            ++at;
        if (QStringView(line).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            // Blanks between the two parts stay, as when each part is deleted by itself.
            QString result = line.left(bang) + line.mid(bang + 1, at - bang - 1) + line.mid(at + word.size());
            return trimmedBlanks(result);
        }
    }
    return RemoveImportant(line);
}

ValueText valueTextOf(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    ValueText v;
    v.head = (colon < 0 ? line : line.left(colon)) + QLatin1Char(':');
    v.current = colon < 0 ? QString() : line.mid(colon + 1).trimmed();
    return v;
}

QString withAnsweredValue(const QString &line, const QString &answer)
{
    if (answer.isEmpty())
        return line;
    return valueTextOf(line).head + QLatin1Char(' ') + answer;
}

} // namespace PropertyLineEdits
