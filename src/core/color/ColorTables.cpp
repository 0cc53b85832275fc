/*
 * Keeps the fixed colour sets, namely the basic colours, the web-safe palette and the named
 * colours, and the searches over the names. The two palettes are computed at compile time into
 * packed colours, while the name table keeps its hex values as text. Searches walk that table from
 * the front and return an index or -1, so its order decides which entry wins when several fit.
 * colorFromName joins the parts: it finds the index by name and turns the stored hex text into a
 * packed colour with HexToColor.
 */
#include "core/color/ColorTables.h"

#include "core/color/ColorConversions.h"

namespace {

constexpr std::array<Color, 48> basicColors()
{
    // Written as RRGGBB for reading and turned into the packed order below, where red is the low
    // byte: 0x0080FF is stored as 0xFF8000. The value 0x400040 stands at indexes 38 and 46, so a
    // colour does not identify its cell.
    constexpr quint32 rows[48] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
    };
    std::array<Color, 48> colors{};
    for (int i = 0; i < 48; ++i)
        colors[i] = colorFromRrggbb(rows[i]);
    return colors;
}

constexpr std::array<Color, 216> webSafeColors()
{
    std::array<Color, 216> colors{};
    // Each pair of rows shares one red level; the row's parity and the block of six columns choose
    // green, and the place in the block chooses blue. Row 3, column 8 gives red 1, green 3 + 1 = 4
    // and blue 2, which is 51, 204, 102 at index 62.
    for (int r = 0; r < WebSafeRows; ++r) {
        for (int c = 0; c < WebSafeColumns; ++c)
            colors[r * WebSafeColumns + c] =
                rgbColor((r / 2) * 51, ((r % 2) * 3 + c / 6) * 51, (c % 6) * 51);
    }
    return colors;
}

// As constants these need no start-up code, so other static initialisers can already read them,
// and the references handed out below stay valid for the whole run.
constexpr std::array<Color, 48> s_basicColors = basicColors();
constexpr std::array<Color, 216> s_webSafeColors = webSafeColors();

// Alphabetical except that LightGreen stands before LightGray.
constexpr std::array<NamedColor, ColorNameCount> s_colorNames = {{
    {"AliceBlue", "F0F8FF"}, {"AntiqueWhite", "FAEBD7"}, {"Aqua", "00FFFF"},
    {"Aquamarine", "7FFFD4"}, {"Azure", "F0FFFF"}, {"Beige", "F5F5DC"},
    {"Bisque", "FFE4C4"}, {"Black", "000000"}, {"BlanchedAlmond", "FFEBCD"},
    {"Blue", "0000FF"}, {"BlueViolet", "8A2BE2"}, {"Brown", "A52A2A"},
    {"Burlywood", "DEB887"}, {"CadetBlue", "5F9EA0"}, {"Chartreuse", "7FFF00"},
    {"Chocolate", "D2691E"}, {"Coral", "FF7F50"}, {"CornflowerBlue", "6495ED"},
    {"Cornsilk", "FFF8DC"}, {"Crimson", "DC143C"}, {"Cyan", "00FFFF"},
    {"DarkBlue", "00008B"}, {"DarkCyan", "008B8B"}, {"DarkGoldenrod", "B8860B"},
    {"DarkGray", "A9A9A9"}, {"DarkGreen", "006400"}, {"DarkKhaki", "BDB76B"},
    {"DarkMagenta", "8B008B"}, {"DarkOliveGreen", "556B2F"}, {"DarkOrange", "FF8C00"},
    {"DarkOrchid", "9932CC"}, {"DarkRed", "8B0000"}, {"DarkSalmon", "E9967A"},
    {"DarkSeaGreen", "8FBC8F"}, {"DarkSlateBlue", "483D8B"}, {"DarkSlateGray", "2F4F4F"},
    {"DarkTurquoise", "00CED1"}, {"DarkViolet", "9400D3"}, {"DeepPink", "FF1493"},
    {"DeepSkyBlue", "00BFFF"}, {"DimGray", "696969"}, {"DodgerBlue", "1E90FF"},
    {"Firebrick", "B22222"}, {"FloralWhite", "FFFAF0"}, {"ForestGreen", "228B22"},
    {"Fuchsia", "FF00FF"}, {"Gainsboro", "DCDCDC"}, {"GhostWhite", "F8F8FF"},
    {"Gold", "FFD700"}, {"Goldenrod", "DAA520"}, {"Gray", "808080"},
    {"Green", "008000"}, {"GreenYellow", "ADFF2F"}, {"Honeydew", "F0FFF0"},
    {"HotPink", "FF69B4"}, {"IndianRed", "CD5C5C"}, {"Indigo", "4B0082"},
    {"Ivory", "FFFFF0"}, {"Khaki", "F0E68C"}, {"Lavender", "E6E6FA"},
    {"LavenderBlush", "FFF0F5"}, {"LawnGreen", "7CFC00"}, {"LemonChiffon", "FFFACD"},
    {"LightBlue", "ADD8E6"}, {"LightCoral", "F08080"}, {"LightCyan", "E0FFFF"},
    {"LightGoldenrodYellow", "FAFAD2"}, {"LightGreen", "90EE90"}, {"LightGray", "D3D3D3"},
    {"LightPink", "FFB6C1"}, {"LightSalmon", "FFA07A"}, {"LightSeaGreen", "20B2AA"},
    {"LightSkyBlue", "87CEFA"}, {"LightSlateGray", "778899"}, {"LightSteelBlue", "B0C4DE"},
    {"LightYellow", "FFFFE0"}, {"Lime", "00FF00"}, {"LimeGreen", "32CD32"},
    {"Linen", "FAF0E6"}, {"Magenta", "FF00FF"}, {"Maroon", "800000"},
    {"MediumAquamarine", "66CDAA"}, {"MediumBlue", "0000CD"}, {"MediumOrchid", "BA55D3"},
    {"MediumPurple", "9370DB"}, {"MediumSeaGreen", "3CB371"}, {"MediumSlateBlue", "7B68EE"},
    {"MediumSpringGreen", "00FA9A"}, {"MediumTurquoise", "48D1CC"},
    {"MediumVioletRed", "C71585"}, {"MidnightBlue", "191970"}, {"MintCream", "F5FFFA"},
    {"MistyRose", "FFE4E1"}, {"Moccasin", "FFE4B5"}, {"NavajoWhite", "FFDEAD"},
    {"Navy", "000080"}, {"OldLace", "FDF5E6"}, {"Olive", "808000"},
    {"OliveDrab", "6B8E23"}, {"Orange", "FFA500"}, {"OrangeRed", "FF4500"},
    {"Orchid", "DA70D6"}, {"PaleGoldenrod", "EEE8AA"}, {"PaleGreen", "98FB98"},
    {"PaleTurquoise", "AFEEEE"}, {"PaleVioletRed", "DB7093"}, {"PapayaWhip", "FFEFD5"},
    {"PeachPuff", "FFDAB9"}, {"Peru", "CD853F"}, {"Pink", "FFC0CB"},
    {"Plum", "DDA0DD"}, {"PowderBlue", "B0E0E6"}, {"Purple", "800080"},
    {"Red", "FF0000"}, {"RosyBrown", "BC8F8F"}, {"RoyalBlue", "4169E1"},
    {"SaddleBrown", "8B4513"}, {"Salmon", "FA8072"}, {"SandyBrown", "F4A460"},
    {"SeaGreen", "2E8B57"}, {"Seashell", "FFF5EE"}, {"Sienna", "A0522D"},
    {"Silver", "C0C0C0"}, {"SkyBlue", "87CEEB"}, {"SlateBlue", "6A5ACD"},
    {"SlateGray", "708090"}, {"Snow", "FFFAFA"}, {"SpringGreen", "00FF7F"},
    {"SteelBlue", "4682B4"}, {"Tan", "D2B48C"}, {"Teal", "008080"},
    {"Thistle", "D8BFD8"}, {"Tomato", "FF6347"}, {"Turquoise", "40E0D0"},
    {"Violet", "EE82EE"}, {"Wheat", "F5DEB3"}, {"White", "FFFFFF"},
    {"WhiteSmoke", "F5F5F5"}, {"Yellow", "FFFF00"}, {"YellowGreen", "9ACD32"},
}};

} // namespace

const std::array<Color, BasicColorRows * BasicColorColumns> &BasicColorTable()
{
    return s_basicColors;
}

const std::array<Color, WebSafeRows * WebSafeColumns> &WebSafePalette()
{
    return s_webSafeColors;
}

const std::array<NamedColor, ColorNameCount> &ColorNameTable()
{
    return s_colorNames;
}

QString colorNameAt(int index)
{
    // at() checks the range and throws std::out_of_range. A -1 passed on from a failed search
    // converts to a huge unsigned index and throws as well, so test the result of a search first.
    return QLatin1String(s_colorNames.at(index).name);
}

QString colorNameHexAt(int index)
{
    return QLatin1String(s_colorNames.at(index).hex);
}

QString colorNameLine(int index)
{
    return colorNameAt(index) + QLatin1Char('|') + colorNameHexAt(index);
}

int findColorName(QStringView name)
{
    // Letter case folds one character into one, so only names of the same length can match.
    static const std::array<qsizetype, ColorNameCount> lengths = [] {
        // Filled once, on the first call, so that later searches can compare lengths without
        // measuring the names again.
        std::array<qsizetype, ColorNameCount> table{};
        for (int i = 0; i < ColorNameCount; ++i)
            table[size_t(i)] = qsizetype(qstrlen(s_colorNames[size_t(i)].name));
        return table;
    }();
    for (int i = 0; i < ColorNameCount; ++i) {
        const qsizetype length = lengths[size_t(i)];
        if (name.size() == length
            && name.compare(QLatin1String(s_colorNames[size_t(i)].name, length), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int findColorNameByHex(QStringView hex)
{
    // The comparison is exact, so "ff0000" finds nothing. Where two names share a value the
    // earlier one wins: 00FFFF gives Aqua, not Cyan, and FF00FF gives Fuchsia, not Magenta.
    for (int i = 0; i < ColorNameCount; ++i) {
        if (hex == QLatin1String(s_colorNames[i].hex))
            return i;
    }
    return -1;
}

int completeColorName(QStringView prefix)
{
    // Both sides are put in upper case before comparing. An empty prefix fits the first entry and
    // returns 0. "lightg" stops at LightGoldenrodYellow and "lightgr" at LightGreen, because that
    // entry stands before LightGray.
    const QString wanted = prefix.toString().toUpper();
    for (int i = 0; i < ColorNameCount; ++i) {
        if (QString(QLatin1String(s_colorNames[i].name)).toUpper().startsWith(wanted))
            return i;
    }
    return -1;
}

bool colorFromName(QStringView name, Color *color)
{
    // An unknown name leaves *color as it was; a null pointer is accepted when only the answer
    // matters.
    const int index = findColorName(name);
    if (index < 0)
        return false;
    // The result is dereferenced without a test, which relies on each table entry holding six
    // valid hex digits. Keep that true when editing the table.
    if (color)
        *color = *HexToColor(QString::fromLatin1(s_colorNames[index].hex));
    return true;
}
