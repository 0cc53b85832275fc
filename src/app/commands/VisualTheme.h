#pragma once

#include <QColor>

// Whether pages of tabbed dialogs take the light page colour. This desktop keeps its
// own look for them, so the answer is no.
bool IsVisualThemeActive();

// The light page colour used while a visual theme is active.
inline QColor visualThemePageColor()
{
    return QColor(252, 252, 254);
}
