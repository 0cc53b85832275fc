#include "VisualTheme.h"

bool IsVisualThemeActive()
{
    return false;
}
