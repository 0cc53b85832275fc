#pragma once

#include <QtGlobal>

// A colour packed as red + 256 * green + 65536 * blue; a non-zero upper byte
// marks a system colour that has to be resolved before it is written out.
using Color = quint32;

constexpr Color rgbColor(int red, int green, int blue)
{
    return Color(red & 0xFF) | (Color(green & 0xFF) << 8) | (Color(blue & 0xFF) << 16);
}

constexpr int redOf(Color color) { return int(color & 0xFF); }
constexpr int greenOf(Color color) { return int((color >> 8) & 0xFF); }
constexpr int blueOf(Color color) { return int((color >> 16) & 0xFF); }
constexpr bool isSystemColor(Color color) { return (color & 0xFF000000u) != 0; }

// Written the way hex notation reads: 0xRRGGBB.
constexpr Color colorFromRrggbb(quint32 rrggbb)
{
    return rgbColor(int(rrggbb >> 16), int(rrggbb >> 8), int(rrggbb));
}

// A colour on the dialog scales: hue 0..239, saturation and luminosity 0..240.
struct Hsl
{
    int hue = 0;
    int sat = 0;
    int lum = 0;

    friend bool operator==(const Hsl &a, const Hsl &b)
    {
        return a.hue == b.hue && a.sat == b.sat && a.lum == b.lum;
    }
    friend bool operator!=(const Hsl &a, const Hsl &b) { return !(a == b); }
};
