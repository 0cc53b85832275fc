#pragma once

#include "core/color/Color.h"

#include <QString>

#include <optional>

// Readability of a text colour on a background: the WCAG 2 contrast ratio and the
// APCA lightness contrast.
namespace Contrast {

constexpr double AaNormal = 4.5;
constexpr double AaaNormal = 7.0;
constexpr double AaLarge = 3.0;
constexpr double AaaLarge = 4.5;

// WCAG 2 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(Color color);
// 1 to 21, the same whichever colour is given first.
double wcagRatio(Color a, Color b);

struct WcagMarks
{
    bool aaNormal = false;
    bool aaaNormal = false;
    bool aaLarge = false;
    bool aaaLarge = false;
};
WcagMarks wcagMarks(double ratio);

// APCA-W3 0.0.98G lightness contrast Lc: positive for dark text on a light
// background, negative for light text on a dark one.
double apcaLc(Color text, Color background);

// A colour with opacity alpha (0 to 1) painted over a background.
Color over(Color color, double alpha, Color background);

// The dialog luminosity (0 to 240) nearest to lum at which the colour of that hue and
// saturation reaches AA for normal text against `against`.
int fixedLum(int hue, int sat, int lum, Color against, double alpha = 1.0);

} // namespace Contrast

namespace Contrast {

// What the contrast panel shows for a colour being edited and the colour it is read against.
struct Figures
{
    double ratio = 1.0;
    WcagMarks marks;
    double lc = 0.0;
};

// `editsBackground` says which of the two is the text; a colour with alpha is painted
// over the other one (a background over white) before it is measured.
Figures figures(Color edited, double alpha, Color against, bool editsBackground);

// "4.54:1", "AA ✓  AAA ✗" for normal and for large text, "Lc 63.1".
QString ratioText(const Figures &f);
QString marksText(bool aa, bool aaa);
QString lcText(const Figures &f);

} // namespace Contrast
