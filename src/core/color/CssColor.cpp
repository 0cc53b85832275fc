/*
 * Reads a CSS colour word into a packed colour, an alpha and a record of how it was written, and
 * writes a colour back in that same manner. parseCssColor tries hex digits, then functions, then
 * names and keywords, and fills the style as it goes. writeCssColor picks the writer by the
 * style's form and falls back to a plain hex or rgb notation when there is no style or the form
 * cannot express the new colour. The two halves share only CssColorStyle, so a detail that should
 * survive an edit has to be recorded by the reader and honoured by the writer.
 */
#include "core/color/CssColor.h"

#include "core/color/ColorConversions.h"
#include "core/color/ColorTables.h"
#include "core/util/CharClass.h"
#include "core/util/NumberText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Names must be in lower case, because parseCssColor compares them with the lower-cased word. The
// colour is written as RRGGBB and converted when a keyword matches.
struct KeywordColor
{
    const char *name;
    quint32 rrggbb;
};

// Keywords without a colour of their own, shown as a typical desktop paints them.
constexpr KeywordColor KeywordColors[] = {
    {"currentcolor", 0x000000}, {"canvas", 0xFFFFFF}, {"canvastext", 0x000000},
    {"linktext", 0x0000EE}, {"visitedtext", 0x551A8B}, {"activetext", 0xFF0000},
    {"buttonface", 0xF0F0F0}, {"buttontext", 0x000000}, {"buttonborder", 0x767676},
    {"field", 0xFFFFFF}, {"fieldtext", 0x000000}, {"highlight", 0x0078D7},
    {"highlighttext", 0xFFFFFF}, {"selecteditem", 0x0078D7}, {"selecteditemtext", 0xFFFFFF},
    {"mark", 0xFFFF00}, {"marktext", 0x000000}, {"graytext", 0x6D6D6D},
    {"accentcolor", 0x0078D7}, {"accentcolortext", 0xFFFFFF}, {"activeborder", 0xB4B4B4},
    {"activecaption", 0x99B4D1}, {"appworkspace", 0xABABAB}, {"background", 0x000000},
    {"buttonhighlight", 0xFFFFFF}, {"buttonshadow", 0xA0A0A0}, {"captiontext", 0x000000},
    {"inactiveborder", 0xF4F7FC}, {"inactivecaption", 0xBFCDDB}, {"inactivecaptiontext", 0x000000},
    {"infobackground", 0xFFFFE1}, {"infotext", 0x000000}, {"menu", 0xF0F0F0},
    {"menutext", 0x000000}, {"scrollbar", 0xC8C8C8}, {"threeddarkshadow", 0x696969},
    {"threedface", 0xF0F0F0}, {"threedhighlight", 0xFFFFFF}, {"threedlightshadow", 0xE3E3E3},
    {"threedshadow", 0xA0A0A0}, {"window", 0xFFFFFF}, {"windowframe", 0x646464},
    {"windowtext", 0x000000},
};

// Digits have no case, so "#112233" counts as not lower case and hexText will write later letters
// in capitals.
bool hasLowerLetter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); });
}

int clampByte(double v)
{
    // nearbyint rounds halves to even, as the older readers did (30% gives 76).
    return int(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

// Passing no unit pointer means that a unit is an error; otherwise the unit is handed back and the
// caller decides whether it fits.
std::optional<double> readNumber(QString token, QString *unit = nullptr)
{
    token = token.trimmed().toLower();
    // Returns before the unit is set, so the caller's unit stays empty and the value passes as a
    // plain 0.
    if (token == QLatin1String("none"))
        return 0.0;
    // The exponent needs digits after its "e": "1e3" is 1000, while in "2em" the letters become
    // the unit. Lower case is enough, since the token was lowered above.
    static const QRegularExpression number(QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:e[+-]?\\d+)?)([a-z%]*)$"));
    const QRegularExpressionMatch m = number.match(token);
    if (!m.hasMatch())
        return std::nullopt;
    if (unit)
        *unit = m.captured(2);
    else if (!m.captured(2).isEmpty())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// A number, or a percentage of `full`.
std::optional<double> readScaled(const QString &token, double full, bool *percent = nullptr)
{
    QString unit;
    const std::optional<double> v = readNumber(token, &unit);
    if (!v || (!unit.isEmpty() && unit != QLatin1String("%")))
        return std::nullopt;
    if (percent)
        *percent = !unit.isEmpty();
    // "50%" of 255 gives 127.5, which clampByte turns into 128. The value is not limited here;
    // callers clamp it.
    return unit.isEmpty() ? *v : *v * full / 100.0;
}

std::optional<double> readHue(const QString &token)
{
    QString unit;
    const std::optional<double> v = readNumber(token, &unit);
    if (!v)
        return std::nullopt;
    // The result is in degrees and may lie outside one turn, because cssHslToRgb wraps it.
    // "0.5turn" gives 180 and "100grad" gives 90; a percent sign matches no branch and is refused.
    if (unit.isEmpty() || unit == QLatin1String("deg"))
        return *v;
    if (unit == QLatin1String("rad"))
        return *v * 180.0 / M_PI;
    if (unit == QLatin1String("grad"))
        return *v * 0.9;
    if (unit == QLatin1String("turn"))
        return *v * 360.0;
    return std::nullopt;
}

// Percentages in hsl()/hwb(); the space syntax also takes plain numbers meaning the same.
std::optional<double> readFraction(const QString &token)
{
    const std::optional<double> v = readScaled(token, 100.0);
    if (!v)
        return std::nullopt;
    // "50%" and "50" both arrive as 50 and become 0.5; "120%" is held at 1.
    return std::clamp(*v / 100.0, 0.0, 1.0);
}

// A whole percentage when it reads back as the same byte ("50%" for 128), else one decimal.
QString percentOfByte(int c)
{
    // Byte 128 is 50.2%, and 50% reads back as 128, so the whole number is kept. Byte 100 is
    // 39.2%, but 39% reads back as 99, so it needs the decimal.
    const double whole = std::nearbyint(c * 100.0 / 255.0);
    if (clampByte(whole * 255.0 / 100.0) == c)
        return QString::number(int(whole)) + QLatin1Char('%');
    return shortNumber(c * 100.0 / 255.0, 1) + QLatin1Char('%');
}

QString alphaText(double alpha, const CssColorStyle &style)
{
    if (style.alphaPercent)
        return shortNumber(alpha * 100.0, 1) + QLatin1Char('%');
    QString text = shortNumber(alpha, 3);
    // Testing for "0." and not just "0" leaves a plain zero intact while 0.5 becomes ".5".
    if (!style.alphaLeadingZero && text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

// Fills *color while it reads, so after a false return it may be half set and must be dropped, as
// parseCssColor does.
bool parseFunction(const QString &text, CssColor *color)
{
    static const QRegularExpression call(QStringLiteral("^([a-zA-Z]+)\\(\\s*(.*?)\\s*\\)$"));
    const QRegularExpressionMatch m = call.match(text);
    if (!m.hasMatch())
        return false;
    CssColorStyle &style = color->style;
    style.form = CssColorForm::Function;
    // Kept as typed, because functionText writes this spelling back; only the comparison below
    // uses lower case.
    style.functionName = m.captured(1);
    const QString name = style.functionName.toLower();
    if (name == QLatin1String("rgb") || name == QLatin1String("rgba"))
        style.function = CssColorFunction::Rgb;
    else if (name == QLatin1String("hsl") || name == QLatin1String("hsla"))
        style.function = CssColorFunction::Hsl;
    else if (name == QLatin1String("hwb"))
        style.function = CssColorFunction::Hwb;
    else
        return false;

    const QString args = m.captured(2);
    QStringList parts;
    QString alpha;
    // A single comma decides for the comma syntax, where a fourth part is the alpha. Without one,
    // parts are split at white space and alpha must follow a slash, so "rgb(1 2 3 4)" fails the
    // count of three.
    if (args.contains(QLatin1Char(','))) {
        parts = args.split(QLatin1Char(','));
        for (QString &part : parts)
            part = part.trimmed();
        // One comma followed by a space is enough to make the rewritten text use ", " throughout.
        style.separator = args.contains(QLatin1String(", ")) ? QStringLiteral(", ") : QStringLiteral(",");
        if (parts.size() == 4)
            alpha = parts.takeLast();
    } else {
        style.spaceSyntax = true;
        const int slash = int(args.indexOf(QLatin1Char('/')));
        const QString components = slash < 0 ? args : args.left(slash);
        if (slash >= 0)
            alpha = args.mid(slash + 1).trimmed();
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        parts = components.split(spaces, Qt::SkipEmptyParts);
    }
    if (parts.size() != 3)
        return false;

    if (!alpha.isEmpty()) {
        bool percent = false;
        // With 1.0 as the full value, "50%" and "0.5" mean the same; percent remembers which was
        // written.
        const std::optional<double> a = readScaled(alpha, 1.0, &percent);
        if (!a)
            return false;
        color->alpha = std::clamp(*a, 0.0, 1.0);
        style.hasAlpha = true;
        style.alphaPercent = percent;
        style.alphaLeadingZero = !alpha.startsWith(QLatin1Char('.'));
    }

    if (style.function == CssColorFunction::Rgb) {
        int c[3];
        for (int i = 0; i < 3; ++i) {
            bool percent = false;
            const std::optional<double> v = readScaled(parts.at(i), 255.0, &percent);
            if (!v)
                return false;
            // One percentage among the three makes functionText write all of them as percentages.
            style.percentComponents = style.percentComponents || percent;
            c[i] = clampByte(*v);
        }
        color->rgb = rgbColor(c[0], c[1], c[2]);
        return true;
    }
    // For hwb() the second and third values are whiteness and blackness, read by the same rule as
    // saturation and lightness.
    const std::optional<double> hue = readHue(parts.at(0));
    const std::optional<double> second = readFraction(parts.at(1));
    const std::optional<double> third = readFraction(parts.at(2));
    if (!hue || !second || !third)
        return false;
    color->rgb = style.function == CssColorFunction::Hsl ? cssHslToRgb(*hue, *second, *third)
                                                        : cssHwbToRgb(*hue, *second, *third);
    return true;
}

// Gives one channel from its place t on the colour wheel, in turns: rising from p to q in the
// first sixth, q up to one half, falling back until two thirds, then p. Callers shift t by a third
// at most, so a single wrap is enough.
double hueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

QString fallbackText(Color rgb, double alpha, FallbackNotation fallback)
{
    if (fallback == FallbackNotation::Rgb) {
        const QString components = QStringLiteral("%1,%2,%3").arg(redOf(rgb)).arg(greenOf(rgb)).arg(blueOf(rgb));
        if (alpha >= 1.0)
            return QStringLiteral("rgb(") + components + QLatin1Char(')');
        return QStringLiteral("rgba(") + components + QLatin1Char(',') + alphaText(alpha, CssColorStyle()) + QLatin1Char(')');
    }
    QString hex = QLatin1Char('#') + ColorToHex(rgb);
    // Alpha goes in as a fourth byte: red at 0.5 gives 127.5, rounded to 128, and so "#FF000080".
    if (alpha < 1.0)
        hex += QStringLiteral("%1").arg(clampByte(alpha * 255.0), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString hexText(Color rgb, double alpha, const CssColorStyle &style)
{
    int bytes[4] = {redOf(rgb), greenOf(rgb), blueOf(rgb), clampByte(alpha * 255.0)};
    // A four- or eight-digit original keeps its alpha digits even when opaque, and an alpha below
    // 1 adds them to a three- or six-digit one.
    const bool withAlpha = style.hexDigits == 4 || style.hexDigits == 8 || alpha < 1.0;
    const int count = withAlpha ? 4 : 3;
    bool shortForm = style.hexDigits == 3 || style.hexDigits == 4;
    // The short form survives only while each byte has two equal digits. "#abc" changed to AABBCD
    // is written with six digits, and alpha 0.5 (hex 80) forces eight.
    for (int i = 0; i < count; ++i)
        shortForm = shortForm && (bytes[i] >> 4) == (bytes[i] & 0xF);
    QString text = QStringLiteral("#");
    for (int i = 0; i < count; ++i) {
        if (shortForm)
            text += QString::number(bytes[i] & 0xF, 16);
        else
            text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
    }
    // The digits above come out in lower case, so only the other case needs converting.
    return style.lowerCase ? text : text.toUpper();
}

QString functionText(Color rgb, double alpha, const CssColorStyle &style)
{
    QStringList parts;
    switch (style.function) {
    case CssColorFunction::Rgb:
        for (int c : {redOf(rgb), greenOf(rgb), blueOf(rgb)})
            parts << (style.percentComponents ? percentOfByte(c) : QString::number(c));
        break;
    case CssColorFunction::Hsl: {
        double h = 0, s = 0, l = 0;
        cssRgbToHsl(rgb, &h, &s, &l);
        parts << shortNumber(h, 1) << shortNumber(s * 100, 1) + QLatin1Char('%')
              << shortNumber(l * 100, 1) + QLatin1Char('%');
        break;
    }
    // The hue is the same as in HSL; whiteness is the smallest channel and blackness what the
    // largest lacks to full. 255, 128, 128 gives whiteness 50.2% and blackness 0%.
    case CssColorFunction::Hwb: {
        double h = 0, s = 0, l = 0;
        cssRgbToHsl(rgb, &h, &s, &l);
        const int high = std::max({redOf(rgb), greenOf(rgb), blueOf(rgb)});
        const int low = std::min({redOf(rgb), greenOf(rgb), blueOf(rgb)});
        parts << shortNumber(h, 1) << shortNumber(low / 255.0 * 100, 1) + QLatin1Char('%')
              << shortNumber((1 - high / 255.0) * 100, 1) + QLatin1Char('%');
        break;
    }
    }
    // An alpha that was written stays written, even at 1, so editing the colour does not change
    // the shape of the text.
    const bool withAlpha = style.hasAlpha || alpha < 1.0;
    QString name = style.functionName;
    if (style.spaceSyntax) {
        // The name is left as it is here, since the slash already announces the alpha.
        QString text = name + QLatin1Char('(') + parts.join(QLatin1Char(' '));
        if (withAlpha)
            text += QStringLiteral(" / ") + alphaText(alpha, style);
        return text + QLatin1Char(')');
    }
    if (withAlpha) {
        // The legacy comma syntax names its alpha form: rgb( -> rgba(, hsl( -> hsla(.
        if (style.function != CssColorFunction::Hwb && !name.endsWith(QLatin1Char('a'), Qt::CaseInsensitive))
            name += name.at(name.size() - 1).isUpper() ? QLatin1Char('A') : QLatin1Char('a');
        parts << alphaText(alpha, style);
    }
    return name + QLatin1Char('(') + parts.join(style.separator) + QLatin1Char(')');
}

} // namespace

Color cssHslToRgb(double hueDegrees, double saturation, double lightness)
{
    // fmod keeps the sign of its input, hence the added turn and the second fmod: -30 becomes 330
    // and 390 becomes 30.
    const double h = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 360.0;
    if (saturation <= 0)
        return rgbColor(clampByte(lightness * 255), clampByte(lightness * 255), clampByte(lightness * 255));
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    return rgbColor(clampByte(hueToChannel(p, q, h + 1.0 / 3) * 255), clampByte(hueToChannel(p, q, h) * 255),
                    clampByte(hueToChannel(p, q, h - 1.0 / 3) * 255));
}

Color cssHwbToRgb(double hueDegrees, double whiteness, double blackness)
{
    // Too much white and black together leaves no room for the hue, and their ratio sets the grey:
    // 0.75 and 0.75 give one half, so 128. This also keeps the factor below from going negative.
    if (whiteness + blackness >= 1) {
        const int grey = clampByte(whiteness / (whiteness + blackness) * 255);
        return rgbColor(grey, grey, grey);
    }
    const Color pure = cssHslToRgb(hueDegrees, 1.0, 0.5);
    // Shrinks the pure channel to the room that is left and lifts it by the whiteness. Red with
    // 0.2 and 0.2 gives 0.6 + 0.2 = 0.8, so 204, and 51 for the other two channels.
    const auto channel = [&](int c) {
        return clampByte((c / 255.0 * (1 - whiteness - blackness) + whiteness) * 255);
    };
    return rgbColor(channel(redOf(pure)), channel(greenOf(pure)), channel(blueOf(pure)));
}

// All three pointers are written without a test and must not be null. Hue comes back in degrees
// from 0 up to but not including 360, the others from 0 to 1.
void cssRgbToHsl(Color rgb, double *hue, double *saturation, double *lightness)
{
    const double r = redOf(rgb) / 255.0, g = greenOf(rgb) / 255.0, b = blueOf(rgb) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double d = high - low;
    *lightness = (high + low) / 2;
    *hue = 0;
    *saturation = 0;
    // Greys keep hue and saturation 0 and leave before d is used as a divisor. Past this point
    // lightness lies strictly between 0 and 1, so the saturation's divisor is not zero either.
    if (d <= 0)
        return;
    *saturation = d / (1 - std::fabs(2 * *lightness - 1));
    double h6 = 0;
    // Adding 6 before the remainder keeps the hue positive when blue exceeds green. Yellow matches
    // red first: 1 + 6 leaves 1, that is 60 degrees.
    if (high == r)
        h6 = std::fmod((g - b) / d + 6, 6.0);
    else if (high == g)
        h6 = (b - r) / d + 2;
    else
        h6 = (r - g) / d + 4;
    *hue = h6 * 60;
}

std::optional<CssColor> parseCssColor(const QString &word)
{
    CssColor color;
    color.text = word.trimmed();
    const QString &t = color.text;
    if (t.isEmpty())
        return std::nullopt;

    // The older readers also took six or three hex digits without the "#".
    const QString digits = t.startsWith(QLatin1Char('#')) ? t.mid(1) : t;
    // Four and eight digits need the "#", while three and six do without, so the bare word "bed"
    // is read as BBEEDD.
    const bool hash = digits.size() != t.size();
    const int n = int(digits.size());
    if ((n == 3 || n == 6 || (hash && (n == 4 || n == 8)))
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return CharClass::isHexDigit(c); })) {
        const bool shortForm = n <= 4;
        // The last byte starts at 255, so a text without alpha digits comes out opaque.
        int bytes[4] = {0, 0, 0, 255};
        for (int i = 0; i < (shortForm ? n : n / 2); ++i) {
            // A short digit is doubled by multiplying by 17: A is 10, giving 170 or hex AA.
            const int v = shortForm ? digits.mid(i, 1).toInt(nullptr, 16) * 17 : digits.mid(2 * i, 2).toInt(nullptr, 16);
            bytes[i] = v;
        }
        color.rgb = rgbColor(bytes[0], bytes[1], bytes[2]);
        color.alpha = bytes[3] / 255.0;
        color.style.form = CssColorForm::Hex;
        color.style.hexDigits = n;
        color.style.hasAlpha = n == 4 || n == 8;
        color.style.lowerCase = hasLowerLetter(digits);
        return color;
    }

    // A parenthesis settles the matter: a function that cannot be read is refused without trying
    // the name tables.
    if (t.contains(QLatin1Char('('))) {
        if (parseFunction(t, &color))
            return color;
        return std::nullopt;
    }

    const QString low = t.toLower();
    color.style.lowerCase = low == t;
    if (low == QLatin1String("transparent")) {
        // Zero colour with zero alpha is the pair writeCssColor recognises to write this word
        // again.
        color.rgb = 0;
        color.alpha = 0;
        color.style.form = CssColorForm::Name;
        return color;
    }
    Color named = 0;
    if (colorFromName(t, &named)) {
        color.rgb = named;
        color.style.form = CssColorForm::Name;
        return color;
    }
    // Keywords come last, so a name in the colour table takes precedence over an equal word here.
    for (const KeywordColor &keyword : KeywordColors) {
        if (low == QLatin1String(keyword.name)) {
            color.rgb = colorFromRrggbb(keyword.rrggbb);
            color.style.form = CssColorForm::Keyword;
            return color;
        }
    }
    return std::nullopt;
}

QString writeCssColor(Color rgb, double alpha, const std::optional<CssColorStyle> &style,
                      FallbackNotation fallback)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (!style)
        return fallbackText(rgb, alpha, fallback);
    switch (style->form) {
    case CssColorForm::Hex:
        return hexText(rgb, alpha, *style);
    case CssColorForm::Function:
        return functionText(rgb, alpha, *style);
    // Only the letter case flag is kept from the original, so "RED" is written back as "Red". A
    // shared value takes its first name: "Cyan" written back unchanged becomes "Aqua". A partly
    // transparent or unnamed colour drops to the fallback.
    case CssColorForm::Name:
        if (alpha <= 0 && rgb == 0)
            return style->lowerCase ? QStringLiteral("transparent") : QStringLiteral("Transparent");
        if (alpha >= 1) {
            const int index = findColorNameByHex(ColorToHex(rgb));
            if (index >= 0)
                return style->lowerCase ? colorNameAt(index).toLower() : colorNameAt(index);
        }
        break;
    // A keyword has no spelling for an arbitrary colour, so it too takes the fallback notation.
    case CssColorForm::Keyword:
        break;
    }
    return fallbackText(rgb, alpha, fallback);
}

// With KeepEach the style of the replaced text decides, and the setting serves as fallback. With
// any other use the style is withheld, which makes writeCssColor apply the setting throughout.
QString writeChangedColor(Color rgb, double alpha, const std::optional<CssColorStyle> &replaced,
                          const ColorNotationRule &rule)
{
    return writeCssColor(rgb, alpha, rule.use == ColorNotationUse::KeepEach ? replaced : std::nullopt,
                         rule.setting);
}
