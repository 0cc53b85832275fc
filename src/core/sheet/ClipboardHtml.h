#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/sheet/WriteOptions.h"

#include <QString>

#include <optional>

// The text Copy HTML To Clipboard puts on the clipboard: the sheet in a STYLE element
// inside an HTML comment. No value when there is nothing to copy (no rules, or every
// rule left out as empty); the window then shows nothingToCopyMessage().
std::optional<QString> htmlClipboardText(const StyleSheet &sheet, Layout layout,
                                         EmptyRules emptyRules);
QString nothingToCopyMessage();
