#pragma once

#include "core/color/Color.h"
#include "core/color/CssColor.h"
#include "core/palette/ValueScanner.h"
#include "core/sheet/StyleSheet.h"

#include <QList>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class StyleDocument;

// A colour with its opacity in steps of 1/255: what makes two spellings one colour.
struct ColorKey
{
    Color rgb = 0;
    int alpha = 255;

    static ColorKey of(Color rgb, double alpha);
    double alphaF() const { return alpha / 255.0; }
    quint32 packed() const { return (rgb & 0xFFFFFF) | (quint32(alpha) << 24); }
    bool operator==(const ColorKey &o) const { return rgb == o.rgb && alpha == o.alpha; }
    bool operator!=(const ColorKey &o) const { return !(*this == o); }
};

// One colour of the sheet and every place it is used.
struct PaletteEntry
{
    ColorKey color;
    // Each way the sheet writes it ("#fff", "white" ...), first seen first, and how often.
    QStringList spellings;
    QVector<int> spellingCounts;
    int count = 0;
    // The items that use it, ascending, each once.
    QVector<int> rules;
};

// Every colour the values of a sheet use: hex ("#rgb", "#rgba", "#rrggbb", "#rrggbbaa"),
// the colour names and "transparent", and rgb(), rgba(), hsl(), hsla() and hwb() as the
// colour model reads them, grouped by their value. Keywords without a colour of their own
// (currentColor, system colours) are none. Names count only where a property can take a
// colour name: not in font families, animation names and the like.
class ColorPalette
{
public:
    enum class Order { ByCount, ByHue };

    static ColorPalette build(const StyleSheet &sheet, Order order = Order::ByCount);

    // Gathers a palette from the tokens of the values, one declaration after the other,
    // for a pass over the sheet that gathers more than colours.
    class Collector
    {
    public:
        Collector();
        ~Collector();
        void beginDeclaration(int rule, QStringView name);
        void token(QStringView value, const ValueScanner::Token &token);
        ColorPalette finish(Order order);

    private:
        struct Data;
        std::unique_ptr<Data> d;
    };

    const QList<PaletteEntry> &entries() const { return m_entries; }
    int size() const { return int(m_entries.size()); }
    // The entry of a colour, or -1.
    int indexOf(ColorKey color) const;
    void sort(Order order);

private:
    QList<PaletteEntry> m_entries;
};

// The colour a whole value is, as a sheet writes one: hex with its "#", a name or a colour
// function; nothing for keywords without a colour of their own ("700" is a weight).
std::optional<CssColor> valueColor(QStringView value);

// Whether a colour name in this property's value is a colour (not in "font-family: Tan").
bool propertyTakesColorNames(QStringView propertyName);

// Replaces one colour everywhere the palette finds it by another, as one undoable step.
// Unless the rule says otherwise, each place is written in the notation it used (hex stays
// hex of its length and case where the colour allows, a name stays a name when the new
// colour has one, else becomes the rule's notation; functions keep their form).
// Importance markers and everything else stay as they were. Returns how many places changed.
int replaceColor(StyleDocument &document, ColorKey from, Color toRgb, double toAlpha,
                 const ColorNotationRule &notation = ColorNotationRule());
