#pragma once

#include "core/color/Color.h"

#include <QString>
#include <QStringView>

#include <optional>

// Nearest integer to num / den (den > 0); an exact half goes to the even neighbour.
qint64 roundHalfEven(qint64 num, qint64 den);

// System colours cannot be resolved without the GUI; the application may install
// a resolver. Without one the upper byte is simply dropped.
using SystemColorResolver = Color (*)(Color);
void setSystemColorResolver(SystemColorResolver resolver);
Color resolveSystemColor(Color color);

// Six upper-case hex digits RRGGBB, no "#".
QString ColorToHex(Color color);

// The first six characters as RRGGBB in either case; anything after them is ignored.
// On failure returns nothing and, when asked, the conversion error's message.
std::optional<Color> HexToColor(QStringView text, QString *error = nullptr);

// "R,G,B" in decimal; a text shorter than six characters is padded with "0".
std::optional<QString> HexToRgbTriplet(QStringView text, QString *error = nullptr);

// Computed in exact integer arithmetic, so that halves are true halves and go to even.
Hsl RgbToHsl(int red, int green, int blue);
// Note the argument order. The hue is read on a 239-step turn.
Color HslToRgb(int hue, int lum, int sat);

int NearestWebSafeLevel(int value);
Color NearestWebSafeColor(int red, int green, int blue);
