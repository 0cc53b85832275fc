#include "editors/FontList.h"

#include <QStringList>

namespace {
constexpr int SerifBox = 11;
}

FontBoxStates fontBoxStatesFor(const QString &list)
{
    FontBoxStates states{};
    const QString t = list.toLower();
    for (int box = 0; box < SerifBox; ++box)
        states[size_t(box)] = t.contains(QString::fromLatin1(FontBoxCaptions[size_t(box)]).toLower());

    const int serif = t.indexOf(QLatin1String("serif"));
    const int sansSerif = t.indexOf(QLatin1String("sans-serif"));
    states[SerifBox] = serif >= 0 && (sansSerif < 0 || serif != sansSerif + 5);
    return states;
}

QString quoteFontName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.contains(QLatin1Char(' ')))
        return QLatin1Char('\'') + trimmed + QLatin1Char('\'');
    return trimmed;
}

QString fontListAfterToggle(const QString &list, int box, bool checked)
{
    const QString caption = QString::fromLatin1(FontBoxCaptions[size_t(box)]);
    const QString name = caption.toLower();
    QString result;
    QString t = list;
    t.remove(QLatin1Char('"'));
    t.remove(QLatin1Char('\''));
    if (!t.isEmpty()) {
        const QStringList fields = t.split(QLatin1Char(','));
        for (const QString &field : fields) {
            const QString entry = field.trimmed();
            // An empty entry would make the whole list invalid, and one pass of ",," -> ","
            // below cannot take out a run of them.
            if (!entry.isEmpty() && entry.toLower() != name)
                result += quoteFontName(entry) + QLatin1Char(',');
        }
    }
    if (checked)
        result += quoteFontName(caption);
    if (result.startsWith(QLatin1Char(',')))
        result.remove(0, 1);
    result.replace(QLatin1String(",,"), QLatin1String(","));
    if (result.endsWith(QLatin1Char(',')))
        result.chop(1);
    return result;
}

QString exampleFontFor(int box)
{
    if (box == 10)
        return QStringLiteral("Arial");
    if (box == SerifBox)
        return QStringLiteral("Times New Roman");
    return QString::fromLatin1(FontBoxCaptions[size_t(box)]);
}
