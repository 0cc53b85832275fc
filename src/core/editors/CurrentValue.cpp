/*
 * Reads the colour or the number out of a property line and writes a colour back as text.
 * GetCurrentColor and contrastPartner both rely on currentCssColor, which tries CSS parsing first
 * and falls back to a looser reading.
 */
#include "core/editors/CurrentValue.h"

#include "core/css/Importance.h"
#include "core/editors/EditorColor.h"
#include "core/util/CharClass.h"

#include <QStringList>

#include <algorithm>

bool readColorWord(const QString &word, quint32 *color)
{
    const std::optional<CssColor> parsed = parseCssColor(word);
    if (!parsed)
        return false;
    *color = parsed->rgb;
    return true;
}

namespace {

bool isHexDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return CharClass::isHexDigit(c); });
}

// The editor's older reading, for what CSS itself does not read: every "#" goes first, so
// "##FF0000" is six hex digits; otherwise every blank goes, so "rgb (1,2,3)" is a triplet.
// Nothing but hex digits and rgb() is read this way.
std::optional<CssColor> readLoosely(const QString &value)
{
    QString v = value;
    v.remove(QLatin1Char('#'));
    if ((v.size() == 6 || v.size() == 3) && isHexDigits(v))
        return parseCssColor(v);
    // The search for "rgb(" does not match "rgba(", so that function is not read here.
    v = v.toLower();
    v.remove(QLatin1Char(' '));
    if (!v.contains(QLatin1String("rgb(")))
        return std::nullopt;
    return parseCssColor(v);
}

} // namespace

std::optional<CssColor> currentCssColor(const QString &line)
{
    // Without a colon the whole line is the value.
    const QString value = RemoveImportant(line.mid(line.indexOf(QLatin1Char(':')) + 1));
    if (std::optional<CssColor> color = parseCssColor(value))
        return color;
    return readLoosely(value);
}

quint32 GetCurrentColor(const QString &line)
{
    const std::optional<CssColor> color = currentCssColor(line);
    // A caller cannot tell this fallback from a real white; currentCssColor keeps the two apart.
    return color ? color->rgb : EditorColor::White;
}

std::optional<quint32> contrastPartner(const QStringList &lines, const QString &name)
{
    const bool background = name.toLower().startsWith(QLatin1String("background"));
    const QStringList partners = background ? QStringList{QStringLiteral("color")}
                                            : QStringList{QStringLiteral("background-color"), QStringLiteral("background")};
    // The name loop is the outer one, so a readable background-color wins over background even
    // when it comes later in the rule. Among lines of one name the first readable colour wins, and
    // unreadable ones are passed over.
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
    // Without a colon indexOf gives -1, so mid(0) keeps the whole text.
    const QString value = v.mid(v.indexOf(QLatin1Char(':')) + 1).trimmed();
    // An empty value counts as "0" with -1 for no unit.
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
