/*
 * Forwards the value editors' colour conversions to the colour model; fromHex turns an optional
 * into a bool and leaves the output alone on failure.
 */
#include "core/editors/EditorColor.h"

#include "core/color/ColorConversions.h"
#include "core/color/ColorTables.h"

namespace EditorColor {

QString toHex(quint32 color)
{
    return ColorToHex(color);
}

bool fromHex(const QString &text, quint32 *color)
{
    const std::optional<Color> parsed = HexToColor(text);
    if (!parsed)
        return false;
    *color = *parsed;
    return true;
}

bool fromName(const QString &name, quint32 *color)
{
    return colorFromName(name, color);
}

} // namespace EditorColor
