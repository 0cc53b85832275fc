// The colour reader in every notation, and its writer: a colour written in the notation
// it was read in reads back as that colour.
#include "FuzzSupport.h"

#include "core/color/CssColor.h"
#include "core/editors/CurrentValue.h"
#include "core/editors/EditorColor.h"

#include <cmath>

namespace {

// Allows each channel to be off by one, for the rounding on the way through another notation: 100
// and 101 are near, 100 and 102 are not.
bool near(Color a, Color b)
{
    return std::abs(redOf(a) - redOf(b)) <= 1 && std::abs(greenOf(a) - greenOf(b)) <= 1
        && std::abs(blueOf(a) - blueOf(b)) <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    // The calls that follow take any text and their results are dropped; they are there to show a
    // crash, not a wrong answer.
    quint32 packed = 0;
    (void)readColorWord(text, &packed);
    (void)EditorColor::fromHex(text, &packed);
    (void)EditorColor::fromName(text, &packed);
    (void)GetCurrentColor(text);
    (void)currentCssColor(text);
    (void)contrastPartner(text.split(QLatin1Char('\n')), QStringLiteral("color"));

    // Most of the checks need a colour, so text that does not parse ends the run as a normal
    // result.
    const std::optional<CssColor> color = parseCssColor(text);
    if (!color)
        return 0;
    FUZZ_CHECK(color->alpha >= 0 && color->alpha <= 1, "alpha between 0 and 1", text);
    for (const FallbackNotation fallback : {FallbackNotation::Hex, FallbackNotation::Rgb}) {
        const QString written = writeCssColor(color->rgb, color->alpha, color->style, fallback);
        const std::optional<CssColor> again = parseCssColor(written);
        FUZZ_CHECK(again.has_value(), "a written colour reads", text + QStringLiteral(" -> ") + written);
        // A colour that came from a keyword must still be readable once written, but its channels
        // are not compared.
        if (color->style.form != CssColorForm::Keyword)
            FUZZ_CHECK(near(again->rgb, color->rgb), "a written colour keeps its colour",
                       text + QStringLiteral(" -> ") + written);
        (void)writeCssColor(color->rgb, color->alpha, std::nullopt, fallback);
    }
    // This round trip does not pass through the text writer, so a failure here points at the
    // conversion itself.
    double hue = 0, saturation = 0, lightness = 0;
    cssRgbToHsl(color->rgb, &hue, &saturation, &lightness);
    FUZZ_CHECK(near(cssHslToRgb(hue, saturation, lightness), color->rgb), "HSL and back", text);
    return 0;
}
