/*
 * Reads a filter expression into FilterSettings and writes the settings back as one expression.
 * readFilter separates the name from the parameters, picks the kind by the name, and asks
 * FilterParameters for that kind's fields; composeFilter prints the fields of the active kind
 * only. List fields travel as indexes into the direction, style and gradient lists, so the order
 * of those lists is part of what is read and written. A new field has to be added to fieldsOf,
 * readFilter and composeFilter alike.
 */
#include "core/editors/FilterValue.h"

#include "core/color/CssColor.h"

#include "core/editors/CurrentValue.h"

#include <QList>
#include <tuple>
#include <utility>

// The entries follow the order of FilterKind. QT_TRANSLATE_NOOP only marks the texts, so the array
// holds the untranslated strings and whoever shows them has to translate them in the context
// "FilterValue".
const std::array<FilterTab, 9> FilterTabs = {{
    {QT_TRANSLATE_NOOP("FilterValue", "Shadow"), QT_TRANSLATE_NOOP("FilterValue", "Creates a solid silhouette of an element in the chosen direction with no offset.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Drop Shadow"), QT_TRANSLATE_NOOP("FilterValue", "Places an offset shadow of the chosen color above or below an element.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Motion Blur"), QT_TRANSLATE_NOOP("FilterValue", "Blurs an element by the chosen number of pixels in the specified direction.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Opacity"), QT_TRANSLATE_NOOP("FilterValue", "Sets the degree of transparency of an element from 0 (transparent) to 100 (opaque).")},
    {QT_TRANSLATE_NOOP("FilterValue", "Glow"), QT_TRANSLATE_NOOP("FilterValue", "Creates a silhouette around the bottom and right borders of an element.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Wave"), QT_TRANSLATE_NOOP("FilterValue", "Warps an element by applying a sine wave distortion along its x-axis.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Chroma"), QT_TRANSLATE_NOOP("FilterValue", "Sets a specified color within an element to be rendered as transparent.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Mask"), QT_TRANSLATE_NOOP("FilterValue", "Creates a transparent mask from an element using the specified color.")},
    {QT_TRANSLATE_NOOP("FilterValue", "Gradient Fill"), QT_TRANSLATE_NOOP("FilterValue", "Creates a gradient fill for the specified boxed area or division.")},
}};

// Entry i is i times 45 degrees. The start values in FilterSettings depend on this order: index 5
// is "225" and index 6 is "270".
const QStringList &filterDirections()
{
    static const QStringList directions = {
        QStringLiteral("0"),   QStringLiteral("45"),  QStringLiteral("90"),  QStringLiteral("135"),
        QStringLiteral("180"), QStringLiteral("225"), QStringLiteral("270"), QStringLiteral("315")};
    return directions;
}

// The index itself is written as the style parameter, so reordering would change the meaning of
// existing values: "Radial" is style=2.
const QStringList &opacityStyles()
{
    static const QStringList styles = {QStringLiteral("Uniform"), QStringLiteral("Linear"),
                                       QStringLiteral("Radial"), QStringLiteral("Rectangular")};
    return styles;
}

// The index is the gradienttype number: 0 is top to bottom, 1 is left to right.
const QStringList &gradientDirections()
{
    static const QStringList directions = {QStringLiteral("top to bottom"),
                                           QStringLiteral("left to right")};
    return directions;
}

namespace {
// The tuple holds references into s, so nothing is copied and it must not outlive s. A field left
// out here would be ignored by operator==. Fields of inactive tabs count as well, so two settings
// can differ and still compose to the same text.
auto fieldsOf(const FilterSettings &s)
{
    return std::tie(s.kind, s.shadowDirection, s.shadowColor, s.shadowStrength, s.dropX, s.dropY,
                    s.dropColor, s.dropDownward, s.motionDirection, s.motionStrength, s.motionCombine,
                    s.opacityStart, s.opacityEnd, s.opacityStyle, s.glowStrength, s.glowColor,
                    s.waveCount, s.waveIntensity, s.waveOffset, s.waveLight, s.waveCombine,
                    s.chromaColor, s.maskColor, s.gradientDirection, s.gradientStart, s.gradientEnd);
}
} // namespace

bool FilterSettings::operator==(const FilterSettings &o) const
{
    return fieldsOf(*this) == fieldsOf(o);
}

namespace {

// The name=value pairs between the parentheses, looked up by name without regard to case.
class FilterParameters
{
public:
    explicit FilterParameters(const QString &text)
    {
        for (const QString &piece : text.split(QLatin1Char(','))) {
            const QString entry = piece.trimmed();
            const int equals = entry.indexOf(QLatin1Char('='));
            // A piece without "=" is dropped. "direction=225, color=#ff0000" gives two entries,
            // each trimmed on both sides of the sign.
            if (equals >= 0)
                m_entries.append({entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed()});
        }
    }

    // "0" when missing or empty, so a missing number reads as 0 rather than its default.
    QString text(const char *name) const
    {
        // The entries keep the order of the text, so the first of two with the same name wins.
        for (const auto &entry : m_entries) {
            if (entry.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                QString value = entry.second.isEmpty() ? QStringLiteral("0") : entry.second;
                // One leading "#" is taken off because fromHex expects the digits at the start.
                if (value.startsWith(QLatin1Char('#')))
                    value.remove(0, 1);
                return value;
            }
        }
        return QStringLiteral("0");
    }

    // The fallback serves only text that is not an integer; a missing or empty entry has already
    // become "0" and converts without it.
    int number(const char *name, int fallback) const
    {
        bool ok = false;
        const int value = text(name).toInt(&ok);
        return ok ? value : fallback;
    }

    // Clamping comes last, so it covers the fallback and the 0 of a missing entry too. For a glow,
    // "strength=abc" gives the fallback 5, while no strength at all gives 0, raised to the minimum
    // 1.
    int number(const char *name, int fallback, FieldLimits limits) const
    {
        return limits.clamp(number(name, fallback));
    }

    // A missing flag reads as "0" and is therefore off; text other than "0" turns it on.
    bool flag(const char *name) const { return text(name) != QLatin1String("0"); }

    void color(const char *name, quint32 *color) const
    {
        const QString value = text(name);
        // The plain hex and name readings go first; the CSS parser is asked only when both fail.
        if (EditorColor::fromHex(value, color) || EditorColor::fromName(value, color))
            return;
        // The "#" was taken off above; short hex and the colour functions read too.
        std::optional<CssColor> parsed = parseCssColor(QLatin1Char('#') + value);
        if (!parsed)
            parsed = parseCssColor(value);
        if (parsed)
            *color = parsed->rgb;
    }

    // The text has to equal an entry exactly, otherwise the index is -1. A missing direction reads
    // as "0", which is the first entry of filterDirections.
    int entryIndex(const char *name, const QStringList &entries) const
    {
        return entries.indexOf(text(name));
    }

private:
    QList<std::pair<QString, QString>> m_entries;
};

// Turns a number outside the list into -1, the mark for no entry, so that later lookups need not
// deal with other bad indexes.
int indexOrNone(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

// The comparison is exact and the table is in lower case, so the name must be lower-cased before
// the call.
FilterKind kindOf(const QString &name)
{
    static const std::pair<const char *, FilterKind> kinds[] = {
        {"dropshadow", FilterKind::DropShadow},
        {"blur", FilterKind::MotionBlur},
        {"alpha", FilterKind::Opacity},
        {"glow", FilterKind::Glow},
        {"wave", FilterKind::Wave},
        {"chroma", FilterKind::Chroma},
        {"mask", FilterKind::Mask},
        {"progid:dximagetransform.microsoft.gradient", FilterKind::GradientFill},
    };
    for (const auto &kind : kinds) {
        if (name == QLatin1String(kind.first))
            return kind.second;
    }
    // "shadow" has no row in the table and arrives here, together with names the table does not
    // know.
    return FilterKind::Shadow;
}

// The index may be -1 for no entry; that gives an empty text instead of an access outside the
// list.
QString listText(const QStringList &entries, int index)
{
    return index >= 0 && index < entries.size() ? entries.at(index) : QString();
}

QString hex(quint32 color)
{
    return EditorColor::toHex(color);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

FilterSettings readFilter(const QString &text)
{
    FilterSettings s;
    QString t = text;
    // The search ignores case because the text is lower-cased only afterwards; 8 is the length of
    // "filter: " with its blank.
    const int prefix = t.indexOf(QLatin1String("filter: "), 0, Qt::CaseInsensitive);
    if (prefix >= 0)
        t.remove(prefix, 8);
    t = t.toLower().trimmed();
    // Without a parenthesis there are no parameters to read, and the start settings come back with
    // the kind Shadow.
    const int open = t.indexOf(QLatin1Char('('));
    if (open < 0)
        return s;

    QString parameterText = t.mid(open + 1);
    // Every ")" goes, so the closing one does not stick to the last parameter's value.
    parameterText.remove(QLatin1Char(')'));
    const FilterParameters p(parameterText);

    s.kind = kindOf(t.left(open));
    // Only the fields of the recognised kind are assigned; the others keep the start values from
    // FilterSettings.
    switch (s.kind) {
    case FilterKind::Shadow:
        s.shadowDirection = p.entryIndex("direction", filterDirections());
        p.color("color", &s.shadowColor);
        s.shadowStrength = p.number("strength", 1, FilterLimits::ShadowStrength);
        break;
    case FilterKind::DropShadow:
        // Missing numbers do not keep the start values: "dropshadow(offx=3)" gives dropX 3 but
        // dropY 0, not 5, and dropDownward becomes false.
        s.dropX = p.number("offx", 0, FilterLimits::Offset);
        s.dropY = p.number("offy", 0, FilterLimits::Offset);
        p.color("color", &s.dropColor);
        s.dropDownward = p.flag("positive");
        break;
    case FilterKind::MotionBlur:
        s.motionDirection = p.entryIndex("direction", filterDirections());
        s.motionStrength = p.number("strength", 5, FilterLimits::MotionStrength);
        s.motionCombine = p.flag("add");
        break;
    case FilterKind::Opacity:
        s.opacityStart = p.number("opacity", 0, FilterLimits::Opacity);
        s.opacityEnd = p.number("finishopacity", 0, FilterLimits::Opacity);
        // The style is checked against the list rather than clamped, so style=7 becomes -1 and not
        // the last style.
        s.opacityStyle = indexOrNone(p.number("style", 0), int(opacityStyles().size()));
        break;
    case FilterKind::Glow:
        s.glowStrength = p.number("strength", 5, FilterLimits::GlowStrength);
        p.color("color", &s.glowColor);
        break;
    case FilterKind::Wave:
        s.waveCount = p.number("freq", 0, FilterLimits::WaveCount);
        s.waveIntensity = p.number("strength", 1, FilterLimits::WaveIntensity);
        s.waveOffset = p.number("phase", 0, FilterLimits::Percent);
        s.waveLight = p.number("lightstrength", 0, FilterLimits::Percent);
        s.waveCombine = p.flag("add");
        break;
    case FilterKind::Chroma:
        p.color("color", &s.chromaColor);
        break;
    case FilterKind::Mask:
        p.color("color", &s.maskColor);
        break;
    case FilterKind::GradientFill:
        // Without a gradienttype the direction is 0, top to bottom; the fallback 1 applies only to
        // text that is no integer.
        s.gradientDirection = indexOrNone(p.number("gradienttype", 1), int(gradientDirections().size()));
        p.color("startcolorstr", &s.gradientStart);
        p.color("endcolorstr", &s.gradientEnd);
        break;
    }
    return s;
}

QString composeFilter(const FilterSettings &s)
{
    const auto n = [](int value) { return QString::number(value); };
    switch (s.kind) {
    case FilterKind::Shadow:
        // The start settings compose to "shadow(direction=225,color=#FFFFFF,strength=1)".
        return QStringLiteral("shadow(direction=") + listText(filterDirections(), s.shadowDirection)
            + QStringLiteral(",color=#") + hex(s.shadowColor) + QStringLiteral(",strength=")
            + n(s.shadowStrength) + QLatin1Char(')');
    case FilterKind::DropShadow:
        return QStringLiteral("dropshadow(offx=") + n(s.dropX) + QStringLiteral(",offy=") + n(s.dropY)
            + QStringLiteral(",color=#") + hex(s.dropColor) + QStringLiteral(",positive=")
            + flagText(s.dropDownward) + QLatin1Char(')');
    case FilterKind::MotionBlur:
        return QStringLiteral("blur(direction=") + listText(filterDirections(), s.motionDirection)
            + QStringLiteral(",strength=") + n(s.motionStrength) + QStringLiteral(",add=")
            + flagText(s.motionCombine) + QLatin1Char(')');
    case FilterKind::Opacity:
        // The style goes out as its index, and -1 for no style is written as it is; readFilter
        // turns it into -1 again.
        return QStringLiteral("alpha(opacity=") + n(s.opacityStart) + QStringLiteral(",finishopacity=")
            + n(s.opacityEnd) + QStringLiteral(",style=") + n(s.opacityStyle) + QLatin1Char(')');
    case FilterKind::Glow:
        return QStringLiteral("glow(strength=") + n(s.glowStrength) + QStringLiteral(",color=#")
            + hex(s.glowColor) + QLatin1Char(')');
    case FilterKind::Wave:
        return QStringLiteral("wave(freq=") + n(s.waveCount) + QStringLiteral(",strength=")
            + n(s.waveIntensity) + QStringLiteral(",phase=") + n(s.waveOffset)
            + QStringLiteral(",lightstrength=") + n(s.waveLight) + QStringLiteral(",add=")
            + flagText(s.waveCombine) + QLatin1Char(')');
    case FilterKind::Chroma:
        return QStringLiteral("chroma(color=#") + hex(s.chromaColor) + QLatin1Char(')');
    case FilterKind::Mask:
        return QStringLiteral("mask(color=#") + hex(s.maskColor) + QLatin1Char(')');
    case FilterKind::GradientFill:
        // The mixed case and the blanks after the commas cause no trouble on reading, since
        // readFilter lower-cases the text and FilterParameters trims each piece.
        return QStringLiteral("progid:DXImageTransform.Microsoft.Gradient(gradienttype=")
            + n(s.gradientDirection) + QStringLiteral(", startcolorstr=#") + hex(s.gradientStart)
            + QStringLiteral(", endcolorstr=#") + hex(s.gradientEnd) + QLatin1Char(')');
    }
    // Each listed kind returns above, so this is reached only by a value outside the enumeration.
    // Leaving out a default case lets compilers warn when a new kind is not handled.
    return QString();
}
