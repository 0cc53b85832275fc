#pragma once

#include "catalogue/PropertyFacts.h"

#include <QString>

#include <array>

struct UnitEntry
{
    const char *caption;
    const char *suffix;
};

// The order is also the order in which a value's unit is looked for.
inline constexpr std::array<UnitEntry, 9> UnitTable = {{
    {"Points (pt)", "pt"},
    {"Picas (pc)", "pc"},
    {"Pixels (px)", "px"},
    {"Ems (em)", "em"},
    {"X-Height (ex)", "ex"},
    {"Millimeters (mm)", "mm"},
    {"Centimeters (cm)", "cm"},
    {"Inches (in)", "in"},
    {"Percent (%)", "%"},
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

// Finds the first unit suffix anywhere in the lower-cased text and takes out
// its first occurrence; the rest, trimmed, is the number.
NumberAndUnit splitNumberAndUnit(const QString &text);
