#pragma once

#include "core/color/Color.h"

#include <QString>
#include <QtGlobal>

// The colour conversions the value editors use, on top of the colour model.
namespace EditorColor {

constexpr quint32 pack(int red, int green, int blue) { return rgbColor(red, green, blue); }
constexpr int red(quint32 c) { return redOf(c); }
constexpr int green(quint32 c) { return greenOf(c); }
constexpr int blue(quint32 c) { return blueOf(c); }

constexpr quint32 White = pack(255, 255, 255);

// Six upper-case hex digits RRGGBB.
QString toHex(quint32 color);
// The first six characters as RRGGBB; false when there are fewer or one is not a hex digit.
bool fromHex(const QString &text, quint32 *color);
// One of the 140 colour keywords, any letter case.
bool fromName(const QString &name, quint32 *color);

} // namespace EditorColor
