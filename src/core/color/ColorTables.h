#pragma once

#include "core/color/Color.h"

#include <QString>
#include <QStringView>

#include <array>

constexpr int BasicColorRows = 6;
constexpr int BasicColorColumns = 8;
constexpr int WebSafeRows = 12;
constexpr int WebSafeColumns = 18;
constexpr int ColorNameCount = 140;

// 48 colours, row by row (index = 8 * row + column).
const std::array<Color, BasicColorRows * BasicColorColumns> &BasicColorTable();

// 216 colours, row by row (index = 18 * row + column).
const std::array<Color, WebSafeRows * WebSafeColumns> &WebSafePalette();

struct NamedColor
{
    const char *name;
    const char *hex; // RRGGBB, upper case
};

// The 140 colour keywords in the order the name list shows them.
const std::array<NamedColor, ColorNameCount> &ColorNameTable();

QString colorNameAt(int index);
QString colorNameHexAt(int index);
// The stored form of an entry: name + "|" + hex.
QString colorNameLine(int index);

// Index of the entry whose name equals name ignoring letter case, or -1.
int findColorName(QStringView name);
// Index of the first entry whose hex equals hex exactly (upper case expected), or -1.
int findColorNameByHex(QStringView hex);
// Index of the first entry whose name begins with prefix, compared in upper case, or -1.
int completeColorName(QStringView prefix);

// Reads any of the 140 names in any letter case.
bool colorFromName(QStringView name, Color *color);
