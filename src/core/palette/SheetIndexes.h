#pragma once

#include "core/palette/ColorPalette.h"
#include "core/palette/CustomPropertyIndex.h"

// The sheet's colour palette and custom-property index, gathered in one pass over its
// values.
struct SheetIndexes
{
    ColorPalette palette;
    CustomPropertyIndex customProperties;

    static SheetIndexes build(const StyleSheet &sheet, ColorPalette::Order order = ColorPalette::Order::ByCount);
};
