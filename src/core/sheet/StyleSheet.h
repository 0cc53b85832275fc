#pragma once

#include "SelectorRule.h"

#include <QList>

// The sheet: its rules in file order, which is the order of writing and display.
struct StyleSheet
{
    QList<SelectorRule> rules;

    bool operator==(const StyleSheet &o) const { return rules == o.rules; }
    bool operator!=(const StyleSheet &o) const { return rules != o.rules; }
};
