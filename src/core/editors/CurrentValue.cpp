#include "editors/CurrentValue.h"

#include "editors/EditorColor.h"
#include "util/TextHelpers.h"

#include <QStringList>

bool readColorWord(const QString &word, quint32 *color)
{
    const std::optional<CssColor> parsed = parseCssColor(word);
    if (!parsed)
        return false;
    *color = parsed->rgb;
    return true;
}

std::optional<CssColor> currentCssColor(const QString &line)
{
    // Without a colon the whole line is the value.
    const QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    return parseCssColor(RemoveImportant(value));
}

quint32 GetCurrentColor(const QString &line)
{
    // Without a colon the whole line is the value.
    const QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    quint32 color = EditorColor::White;
    if (!readColorWord(RemoveImportant(value), &color))
        return EditorColor::White;
    return color;
}

std::optional<quint32> contrastPartner(const QStringList &lines, const QString &name)
{
    const bool background = name.toLower().startsWith(QLatin1String("background"));
    const QStringList partners = background ? QStringList{QStringLiteral("color")}
                                            : QStringList{QStringLiteral("background-color"), QStringLiteral("background")};
    for (const QString &partner : partners) {
        for (const QString &line : lines) {
            if (line.section(QLatin1Char(':'), 0, 0).trimmed().toLower() != partner)
                continue;
            if (const std::optional<CssColor> color = currentCssColor(line))
                return color->rgb;
        }
    }
    return std::nullopt;
}

NumberAndUnit GetCurrentNumber(const QString &line)
{
    const QString v = RemoveImportant(line);
    const QString value = v.mid(v.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (value.isEmpty())
        return {QStringLiteral("0"), -1};
    return splitNumberAndUnit(value);
}

QString composeColorText(quint32 color, ColorNotation notation)
{
    if (notation == ColorNotation::Rgb) {
        return QStringLiteral("rgb(%1,%2,%3)")
            .arg(EditorColor::red(color))
            .arg(EditorColor::green(color))
            .arg(EditorColor::blue(color));
    }
    return QLatin1Char('#') + EditorColor::toHex(color);
}
