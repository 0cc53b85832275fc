/*
 * Measures how readable one colour is on another, by the WCAG ratio and by APCA, and formats the
 * results for display. figures is the path that joins them: it flattens transparency with over,
 * then computes the ratio, its pass marks and the Lc value from the same two opaque colours.
 * fixedLum searches with the same ratio for a luminosity that passes.
 */
#include "core/color/Contrast.h"

#include "core/color/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

double linearChannel(int value)
{
    const double c = value / 255.0;
    // Dark values follow a straight line and the others a power curve; byte 10 is the last on the
    // line, 11 the first on the curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// APCA's own luminance: a plain 2.4 power, soft-clamped near black.
double apcaY(Color color)
{
    const auto channel = [](int v) { return std::pow(v / 255.0, 2.4); };
    double y = 0.2126729 * channel(redOf(color)) + 0.7151522 * channel(greenOf(color))
        + 0.0721750 * channel(blueOf(color));
    constexpr double blackThreshold = 0.022;
    // Lifts very dark colours a little: pure black ends at about 0.0045 instead of 0.
    if (y < blackThreshold)
        y += std::pow(blackThreshold - y, 1.414);
    return y;
}

} // namespace

double relativeLuminance(Color color)
{
    return 0.2126 * linearChannel(redOf(color)) + 0.7152 * linearChannel(greenOf(color))
        + 0.0722 * linearChannel(blueOf(color));
}

double wcagRatio(Color a, Color b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 also keeps the divisor above zero; white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

WcagMarks wcagMarks(double ratio)
{
    return {ratio >= AaNormal, ratio >= AaaNormal, ratio >= AaLarge, ratio >= AaaLarge};
}

double apcaLc(Color text, Color background)
{
    const double yText = apcaY(text);
    const double yBack = apcaY(background);
    if (std::fabs(yBack - yText) < 0.0005)
        return 0.0;
    constexpr double scale = 1.14;
    constexpr double lowClip = 0.1;
    constexpr double offset = 0.027;
    // The exponents differ by direction, so swapping the colours changes more than the sign: black
    // on white gives about 106.0, white on black about -107.9. Results under the clip become 0
    // before the offset is applied.
    if (yBack > yText) {
        const double sapc = (std::pow(yBack, 0.56) - std::pow(yText, 0.57)) * scale;
        return sapc < lowClip ? 0.0 : (sapc - offset) * 100.0;
    }
    const double sapc = (std::pow(yBack, 0.65) - std::pow(yText, 0.62)) * scale;
    return sapc > -lowClip ? 0.0 : (sapc + offset) * 100.0;
}

Color over(Color color, double alpha, Color background)
{
    // lround takes halves away from zero, so black at alpha 0.5 over white gives 128.
    const auto mix = [&](int c, int b) { return int(std::lround(c * alpha + b * (1.0 - alpha))); };
    return rgbColor(mix(redOf(color), redOf(background)), mix(greenOf(color), greenOf(background)),
                    mix(blueOf(color), blueOf(background)));
}

int fixedLum(int hue, int sat, int lum, Color against, double alpha)
{
    const auto passes = [&](int l) {
        return l >= 0 && l <= 240 && wcagRatio(over(HslToRgb(hue, l, sat), alpha, against), against) >= AaNormal;
    };
    // Searches outward from lum, so the first hit is the nearest. At equal distance the darker one
    // wins, and passes rejects steps that leave 0 to 240.
    for (int d = 0; d <= 240; ++d) {
        if (passes(lum - d))
            return lum - d;
        if (passes(lum + d))
            return lum + d;
    }
    // Half-transparent colours may never get there; black or white comes closest.
    return relativeLuminance(against) > 0.18 ? 0 : 240;
}

} // namespace Contrast

namespace Contrast {

Figures figures(Color edited, double alpha, Color against, bool editsBackground)
{
    const Color white = rgbColor(255, 255, 255);
    // Text and background must not be mixed up here: the ratio ignores their order, but the sign
    // of Lc depends on it.
    const Color text = editsBackground ? against : over(edited, alpha, against);
    const Color background = editsBackground ? over(edited, alpha, white) : against;
    Figures f;
    f.ratio = wcagRatio(text, background);
    f.marks = wcagMarks(f.ratio);
    f.lc = apcaLc(text, background);
    return f;
}

QString ratioText(const Figures &f)
{
    // Two decimals cut, not rounded, so 4.499 never shows as a passing 4.50.
    return QString::number(std::floor(f.ratio * 100.0) / 100.0, 'f', 2) + QStringLiteral(":1");
}

QString marksText(bool aa, bool aaa)
{
    const QString yes = QStringLiteral("\u2713");
    const QString no = QStringLiteral("\u2717");
    return QStringLiteral("AA ") + (aa ? yes : no) + QStringLiteral("  AAA ") + (aaa ? yes : no);
}

QString lcText(const Figures &f)
{
    return QStringLiteral("Lc ") + QString::number(f.lc, 'f', 1);
}

} // namespace Contrast
