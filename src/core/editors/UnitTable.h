#pragma once

#include "core/catalogue/PropertyFacts.h"

#include <QString>

#include <array>
#include <optional>

struct UnitEntry
{
    const char *caption;
    const char *suffix;
};

// Indexes are stored in sheets' history and used by the dialogs: new units go at the end.
inline constexpr std::array<UnitEntry, 15> UnitTable = {{
    {"Points (pt)", "pt"},
    {"Picas (pc)", "pc"},
    {"Pixels (px)", "px"},
    {"Ems (em)", "em"},
    {"X-Height (ex)", "ex"},
    {"Millimeters (mm)", "mm"},
    {"Centimeters (cm)", "cm"},
    {"Inches (in)", "in"},
    {"Percent (%)", "%"},
    {"Root Ems (rem)", "rem"},
    {"Viewport Width (vw)", "vw"},
    {"Viewport Height (vh)", "vh"},
    {"Viewport Minimum (vmin)", "vmin"},
    {"Viewport Maximum (vmax)", "vmax"},
    {"Characters (ch)", "ch"},
}};

enum class UnitUse { WithUnit, Unitless };

QString unitCaption(int index);
// -1 when the text is none of the captions.
int unitIndexOfCaption(const QString &caption);

UnitUse unitUseFor(const QString &name);

QString ComposeNumberValue(const QString &number, const QString &unit, UnitUse use);

struct NumberAndUnit
{
    QString number;
    int unitIndex = -1;
    bool operator==(const NumberAndUnit &o) const { return number == o.number && unitIndex == o.unitIndex; }
};

// A leading number takes the unit written right after it, blanks allowed between, longest
// suffix first ("2rem" is rem, not em). Otherwise the first suffix found anywhere, in
// table order, is taken out and the rest is the number ("calc(1em)" gives "calc(1)" and
// em); a leading number without any suffix in the text stays a number without a unit.
NumberAndUnit splitNumberAndUnit(const QString &text);

// The unit indexes the number dialog converts between.
namespace UnitIndex {
constexpr int Px = 2;
constexpr int Em = 3;
constexpr int Percent = 8;
constexpr int Rem = 9;
} // namespace UnitIndex

// The number in another unit, for px, em, rem and % (of the font size) at basePx pixels
// per em; nothing for any other pair or a text that is not a number.
std::optional<QString> convertNumberText(const QString &number, int fromUnit, int toUnit, double basePx);
