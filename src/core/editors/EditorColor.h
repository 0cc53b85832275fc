#pragma once

#include <QString>
#include <QtGlobal>

// Colour values as the sheet stores them: red + 256 * green + 65536 * blue.
namespace EditorColor {

constexpr quint32 pack(int red, int green, int blue)
{
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}
constexpr int red(quint32 c) { return int(c & 0xFF); }
constexpr int green(quint32 c) { return int((c >> 8) & 0xFF); }
constexpr int blue(quint32 c) { return int((c >> 16) & 0xFF); }

constexpr quint32 White = pack(255, 255, 255);

// Six upper-case hex digits RRGGBB.
QString toHex(quint32 color);
// The first six characters as RRGGBB; false when there are fewer or one is not a hex digit.
bool fromHex(const QString &text, quint32 *color);
// One of the 140 colour keywords, any letter case.
bool fromName(const QString &name, quint32 *color);

} // namespace EditorColor
