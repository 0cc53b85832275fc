#pragma once

#include "core/sheet/SelectorRule.h"
#include "core/sheet/SheetSource.h"

#include <QList>

// The sheet: its rules in file order, which is the order of writing and display.
struct StyleSheet
{
    StyleSheet() = default;
    StyleSheet(QList<SelectorRule> items) : rules(std::move(items)) {}

    QList<SelectorRule> rules;
    // The text it was read from, when it was read from a style sheet file: the writer
    // takes comments and unedited items from it. Not part of what the sheet is.
    SheetSourcePtr source;

    bool operator==(const StyleSheet &o) const { return rules == o.rules; }
    bool operator!=(const StyleSheet &o) const { return rules != o.rules; }
};
