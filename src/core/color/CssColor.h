#pragma once

#include "core/color/Color.h"

#include <QString>

#include <optional>

// A colour as a style sheet writes it, and how it was written, so that a changed
// colour goes back in the notation the value used.
enum class CssColorForm {
    Hex,      // #rgb, #rgba, #rrggbb, #rrggbbaa
    Function, // rgb(), rgba(), hsl(), hsla(), hwb()
    Name,     // one of the 140 names, or transparent
    Keyword,  // currentColor and the system colours: no colour of their own
};

enum class CssColorFunction { Rgb, Hsl, Hwb };

struct CssColorStyle
{
    CssColorForm form = CssColorForm::Hex;
    int hexDigits = 6;          // 3, 4, 6 or 8
    bool lowerCase = false;     // hex digits and names
    CssColorFunction function = CssColorFunction::Rgb;
    QString functionName;       // as written: "rgb", "RGBA", "hsl" ...
    bool spaceSyntax = false;   // "rgb(0 0 0 / 50%)" rather than "rgb(0, 0, 0)"
    QString separator = QStringLiteral(","); // ", " or "," between legacy arguments
    bool percentComponents = false;          // rgb() with percentages
    bool hasAlpha = false;
    bool alphaPercent = false;
    bool alphaLeadingZero = true; // "0.5" rather than ".5"
};

struct CssColor
{
    Color rgb = rgbColor(255, 255, 255);
    double alpha = 1.0; // 0 to 1
    CssColorStyle style;
    QString text; // the colour word as read, trimmed
};

// One colour word, trimmed; nothing for var(), calc(), malformed text and the like.
std::optional<CssColor> parseCssColor(const QString &word);

// How colours are written when the value had none of its own.
enum class FallbackNotation { Hex, Rgb };

// The colour in the notation of `style`; names and keywords that cannot say the
// colour fall back to the given notation. Alpha is written whenever the style had
// it or it is below 1.
QString writeCssColor(Color rgb, double alpha, const std::optional<CssColorStyle> &style,
                      FallbackNotation fallback);

// Whether a changed colour keeps the notation of the word it replaces, or is written in the
// notation the settings name.
enum class ColorNotationUse { KeepEach, Setting };

struct ColorNotationRule
{
    ColorNotationUse use = ColorNotationUse::KeepEach;
    FallbackNotation setting = FallbackNotation::Hex; // also for a word without a notation
};

// A colour chosen over the word `replaced` (none: a new value), written by the rule.
QString writeChangedColor(Color rgb, double alpha, const std::optional<CssColorStyle> &replaced,
                          const ColorNotationRule &rule);

// The standard conversions of the CSS colour functions (not the dialog's 240 scales).
Color cssHslToRgb(double hueDegrees, double saturation, double lightness);
Color cssHwbToRgb(double hueDegrees, double whiteness, double blackness);
// Hue in degrees 0..360, saturation and lightness 0..1.
void cssRgbToHsl(Color rgb, double *hue, double *saturation, double *lightness);
