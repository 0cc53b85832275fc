/*
 * Gives one fixed answer, no, without asking the desktop anything.
 */
#include "app/commands/VisualTheme.h"

bool IsVisualThemeActive()
{
    return false;
}
