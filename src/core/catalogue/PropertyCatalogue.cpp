/*
 * Looks up properties, categories and choices in a fixed list of text lines. The lines are parsed
 * once, on first use, into a shared CatalogueIndex that is not changed afterwards, and lookups
 * hand out line numbers that the other methods accept. The category of a line is found by walking
 * up to the nearest header, a property name through a hash with a scan as fallback.
 */
#include "core/catalogue/PropertyCatalogue.h"

#include "core/catalogue/PropertyCatalogueData.h"

#include <QHash>

namespace {

struct CatalogueIndex
{
    QStringList lines;
    QStringList categories;
    // One entry for each line, empty for lines with fewer than three fields, so a line number
    // indexes both lists.
    QList<QStringList> choices;
    // Name -> first line carrying it, so look-ups from the top stay constant-time.
    QHash<QStringView, int> firstLineOfName; // views into lines, which never change

    CatalogueIndex()
    {
        lines.reserve(kPropertyCatalogueLineCount);
        for (const char *text : kPropertyCatalogueLines) {
            lines.append(QString::fromLatin1(text));
            choices.append(PropertyCatalogue::choices(lines.last()));
        }
        // A second pass, because the hash keys point into the strings: lines is filled first and
        // then left alone.
        for (int i = 0; i < lines.size(); ++i) {
            const QString &l = lines.at(i);
            if (l.startsWith(QLatin1Char('['))) {
                // "[Text]" has 6 characters, so mid(1, 4) leaves "Text".
                categories.append(l.mid(1, l.size() - 2));
                continue;
            }
            const qsizetype bar = l.indexOf(QLatin1Char('|'));
            const QStringView name = QStringView(l).left(bar);
            // Only the first line of a name is stored; lines without a name are left out, so an
            // empty name is never found in the hash.
            if (bar > 0 && !firstLineOfName.contains(name))
                firstLineOfName.insert(name, i);
        }
    }
};

const CatalogueIndex &index()
{
    static const CatalogueIndex instance;
    return instance;
}

bool isHeader(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}

} // namespace

const QStringList &PropertyCatalogue::lines()
{
    return index().lines;
}

QString PropertyCatalogue::line(int i)
{
    const QStringList &all = lines();
    return i >= 0 && i < all.size() ? all.at(i) : QString();
}

const QStringList &PropertyCatalogue::categoryNames()
{
    return index().categories;
}

const QStringList &PropertyCatalogue::choicesOfLine(int i)
{
    // Static because the method returns a reference.
    static const QStringList none;
    const CatalogueIndex &idx = index();
    return i >= 0 && i < idx.choices.size() ? idx.choices.at(i) : none;
}

int PropertyCatalogue::FindPropertyLine(const QString &name, int start)
{
    const CatalogueIndex &idx = index();
    if (start < 0)
        start = 0;
    // A name holding "|" can match across fields; only the scan gets that right.
    if (!name.contains(QLatin1Char('|'))) {
        const auto it = idx.firstLineOfName.constFind(QStringView(name));
        if (it == idx.firstLineOfName.cend())
            return -1;
        if (it.value() >= start)
            return it.value();
    }
    for (int i = start; i < idx.lines.size(); ++i) {
        const QString &l = idx.lines.at(i);
        // The "|" right after the name rules out longer names: "border" does not match
        // "border-top|".
        if (l.size() > name.size() && l.at(name.size()) == QLatin1Char('|')
            && QStringView(l).left(name.size()) == QStringView(name))
            return i;
    }
    return -1;
}

int PropertyCatalogue::CategoryHeaderIndex(QStringView category)
{
    const QStringList &all = lines();
    for (int i = 0; i < all.size(); ++i) {
        const QString &l = all.at(i);
        if (l.size() == category.size() + 2 && l.startsWith(QLatin1Char('['))
            && l.endsWith(QLatin1Char(']'))
            && QStringView(l).mid(1, category.size()).compare(category, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString PropertyCatalogue::CategoryOfLine(int lineIndex)
{
    const QStringList &all = lines();
    if (lineIndex >= all.size())
        return QString();
    // A header line counts as part of its own category; a negative index skips the loop and gives
    // an empty string.
    for (int i = lineIndex; i >= 0; --i) {
        const QString &l = all.at(i);
        if (!isHeader(l))
            continue;
        QString name = l;
        name.remove(0, 1);
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        if (close >= 0)
            name.remove(close, 1);
        return name;
    }
    return QString();
}

QStringList PropertyCatalogue::CategoryProperties(QStringView category)
{
    QStringList names;
    const int header = CategoryHeaderIndex(category);
    if (header < 0)
        return names;
    const QStringList &all = lines();
    for (int i = header + 1; i < all.size() && !isHeader(all.at(i)); ++i)
        names.append(propertyName(all.at(i)));
    return names;
}

QString PropertyCatalogue::propertyName(const QString &line)
{
    // A line without "|" has an empty name, as the text before a missing separator.
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : line.left(bar);
}

QStringList PropertyCatalogue::choices(const QString &line)
{
    QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() < 3)
        return {};
    // "color|red|blue|Text colour" has 4 fields, so mid(1, 2) gives "red" and "blue"; a line of
    // just name and description has no choices.
    return fields.mid(1, fields.size() - 2);
}

QString PropertyCatalogue::description(const QString &line)
{
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : line.mid(bar + 1);
}

bool PropertyCatalogue::SpecialChoice(QStringView choice)
{
    return choice.contains(QLatin1String("..."));
}

bool PropertyCatalogue::NumericChoiceGroup(QStringView choice)
{
    // Every name here must be in group as well: the loop over them is only a shortcut for the
    // substring test, which also accepts a part such as "Size...".
    static const QLatin1String members[] = {
        QLatin1String("Number..."), QLatin1String("Other Size..."), QLatin1String("Other Amount..."),
        QLatin1String("Other Alignment..."), QLatin1String("Other Spacing..."),
        QLatin1String("Other Height..."), QLatin1String("Other Width..."),
    };
    // The whole names first (the usual case); the test itself is a substring test.
    for (QLatin1String m : members) {
        if (choice == m)
            return true;
    }
    static const QString group = QStringLiteral(
        "Number...Other Size...Other Amount...Other Alignment...Other Spacing...Other Height...Other Width...");
    return group.contains(choice);
}
