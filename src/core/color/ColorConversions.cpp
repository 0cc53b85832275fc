/*
 * Converts packed colours to and from hex text, decimal triplets and the dialog's HSL scales, and
 * snaps them to the web-safe levels. The HSL formulas stay in integers: fractions are carried as
 * numerator and denominator and divided in roundHalfEven, so no floating-point error can tip a
 * half. Both text readers go through parseSixDigits, which packs the digits and words the error.
 * The one piece of shared state is the resolver pointer, which ColorToHex reaches through
 * resolveSystemColor, so a resolver affects only the texts written after it is installed.
 */
#include "core/color/ColorConversions.h"

#include "core/util/CharClass.h"

#include <algorithm>

namespace {

SystemColorResolver s_systemColorResolver = nullptr;

QString notAnInteger(QStringView text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text.toString());
}

// A text that is too short is quoted whole in the error, a bad digit alone and in upper case:
// "12g456" complains about 'G'.
std::optional<Color> parseSixDigits(QStringView text, QString *error)
{
    // This test has to come before the loop, which indexes six characters.
    if (text.size() < 6) {
        if (error)
            *error = notAnInteger(text);
        return std::nullopt;
    }
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = CharClass::hexDigitValue(text[i]);
        if (digits[i] < 0) {
            if (error)
                *error = notAnInteger(QString(text[i].toUpper()));
            return std::nullopt;
        }
    }
    return rgbColor(16 * digits[0] + digits[1], 16 * digits[2] + digits[3],
                    16 * digits[4] + digits[5]);
}

int clampComponent(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, 255));
}

// One component of HslToRgb. The shifted hue t is tNum / 717 (a turn of 239 steps
// against thirds of a turn); p and q are pNum / 57600 and qNum / 57600.
int hueComponent(qint64 tNum, qint64 pNum, qint64 qNum)
{
    constexpr qint64 turn = 717;
    if (tNum < 0)
        tNum += turn;
    else if (tNum > turn)
        tNum -= turn;
    // The tests multiply instead of dividing: 6 * tNum < turn means t < 1/6. Hue 200 gives h =
    // 600, so red starts at 839, wraps to 122 and takes q, since 732 is not below 717 but 244 is.
    constexpr qint64 den = 57600 * turn;
    qint64 vNum;
    if (6 * tNum < turn)
        vNum = pNum * turn + (qNum - pNum) * 6 * tNum;
    else if (2 * tNum < turn)
        vNum = qNum * turn;
    else if (3 * tNum < 2 * turn)
        vNum = pNum * turn + (qNum - pNum) * (4 * turn - 6 * tNum);
    else
        vNum = pNum * turn;
    return clampComponent(roundHalfEven(vNum * 255, den));
}

} // namespace

qint64 roundHalfEven(qint64 num, qint64 den)
{
    qint64 quotient = num / den;
    qint64 remainder = num % den;
    // Division truncates toward zero, so a negative remainder is shifted to turn the quotient into
    // a floor. -5 / 2 goes from -2 rest -1 to -3 rest 1; the tie then finds -3 odd and moves up to
    // -2.
    if (remainder < 0) {
        remainder += den;
        --quotient;
    }
    const qint64 twice = 2 * remainder;
    if (twice > den || (twice == den && (quotient & 1)))
        ++quotient;
    return quotient;
}

void setSystemColorResolver(SystemColorResolver resolver)
{
    s_systemColorResolver = resolver;
}

Color resolveSystemColor(Color color)
{
    if (!isSystemColor(color))
        return color;
    if (s_systemColorResolver)
        return s_systemColorResolver(color) & 0xFFFFFFu;
    return color & 0xFFFFFFu;
}

QString ColorToHex(Color color)
{
    color = resolveSystemColor(color);
    static const char digits[] = "0123456789ABCDEF";
    QString hex(6, QLatin1Char('0'));
    const int parts[3] = {redOf(color), greenOf(color), blueOf(color)};
    for (int i = 0; i < 3; ++i) {
        hex[2 * i] = QLatin1Char(digits[parts[i] >> 4]);
        hex[2 * i + 1] = QLatin1Char(digits[parts[i] & 0xF]);
    }
    return hex;
}

std::optional<Color> HexToColor(QStringView text, QString *error)
{
    return parseSixDigits(text, error);
}

std::optional<QString> HexToRgbTriplet(QStringView text, QString *error)
{
    // The zeros go on the right, so "F" is read as F00000 and gives "240,0,0".
    QString padded = text.toString();
    while (padded.size() < 6)
        padded.append(QLatin1Char('0'));
    const std::optional<Color> color = parseSixDigits(padded, error);
    if (!color)
        return std::nullopt;
    return QStringLiteral("%1,%2,%3")
        .arg(redOf(*color))
        .arg(greenOf(*color))
        .arg(blueOf(*color));
}

Hsl RgbToHsl(int red, int green, int blue)
{
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    const int maxC = std::max({red, green, blue});
    const int minC = std::min({red, green, blue});
    const int sum = maxC + minC;
    // L = sum / 510
    const int lum = int(roundHalfEven(240 * qint64(sum), 510));
    // Greys leave here because d would be 0, and it is a divisor below.
    if (maxC == minC)
        return {160, 0, lum};

    const int d = maxC - minC;
    const int sat = sum < 255 ? int(roundHalfEven(240 * qint64(d), sum))
                              : int(roundHalfEven(240 * qint64(d), 510 - sum));
    // h6 = h6Num / d; a later matching test replaces an earlier one.
    qint64 h6Num = 0;
    if (red == maxC)
        h6Num = green - blue;
    if (green == maxC)
        h6Num = blue - red + 2 * d;
    if (blue == maxC)
        h6Num = red - green + 4 * d;
    int hue = int(roundHalfEven(40 * h6Num, d));
    // Below zero when red is largest and green is less than blue: 255, 0, 128 gives -20, stored as
    // 220.
    if (hue < 0)
        hue += 240;
    return {hue, sat, lum};
}

Color HslToRgb(int hue, int lum, int sat)
{
    if (sat == 0) {
        const int grey = clampComponent(roundHalfEven(qint64(lum) * 255, 240));
        return rgbColor(grey, grey, grey);
    }
    // Scaled by 240 * 240: L = lum / 240, S = sat / 240.
    const qint64 l = lum;
    const qint64 s = sat;
    // Luminosity 120 with saturation 240 gives qNum = 57600 and pNum = 0, that is q = 1 and p = 0.
    const qint64 qNum = 2 * l <= 240 ? l * (240 + s) : 240 * l + 240 * s - l * s;
    const qint64 pNum = 480 * l - qNum;
    // H = hue / 239 = 3 * hue / 717; a third of a turn is 239 / 717.
    const qint64 h = 3 * qint64(hue);
    return rgbColor(hueComponent(h + 239, pNum, qNum), hueComponent(h, pNum, qNum),
                    hueComponent(h - 239, pNum, qNum));
}

int NearestWebSafeLevel(int value)
{
    value = std::clamp(value, 0, 255);
    const int below = value % 51;
    const int above = 51 - below;
    // A step of 51 is odd, so there are no ties: 25 goes down to 0 and 26 up to 51.
    return below < above ? value - below : value + above;
}

Color NearestWebSafeColor(int red, int green, int blue)
{
    return rgbColor(NearestWebSafeLevel(red), NearestWebSafeLevel(green),
                    NearestWebSafeLevel(blue));
}
