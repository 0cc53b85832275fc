#pragma once

#include <QString>

#include <array>

// The twelve common fonts offered as check boxes, in the boxes' order.
inline constexpr std::array<const char *, 12> FontBoxCaptions = {
    "Verdana", "Arial", "Trebuchet MS", "Comic Sans MS", "Impact", "Courier New",
    "Andale Mono", "Arial Black", "Times New Roman", "Georgia", "Sans-serif", "Serif"};

using FontBoxStates = std::array<bool, FontBoxCaptions.size()>;

// Which boxes a font list checks: a plain substring test, except that the
// "serif" ending the first "sans-serif" does not check "Serif".
FontBoxStates fontBoxStatesFor(const QString &list);

// The list after box number `box` (0-based) is switched to `checked`: every
// entry of that name goes; a checked name joins the end, but before the first generic
// family (serif, sans-serif ...) unless it is one. Names with spaces are quoted, and the
// list keeps its own spacing after the commas.
QString fontListAfterToggle(const QString &list, int box, bool checked);

// A name with a space in single quotes (double when it holds an apostrophe), others
// bare; trimmed either way.
QString quoteFontName(const QString &name);

// The font that shows a box's name on hover: generic names have stand-ins.
QString exampleFontFor(int box);
