#pragma once

#include "core/sheet/StyleSheet.h"

#include <QString>
#include <QStringList>

// A sheet in one line for comparisons: "sel{name=value;...}" per rule, an item kept whole
// as its text, rules separated by a space.
inline QString describe(const StyleSheet &sheet)
{
    QStringList rules;
    for (const SelectorRule &rule : sheet.rules) {
        if (rule.isVerbatim()) {
            rules << rule.verbatim;
            continue;
        }
        QStringList entries;
        for (const PropertyEntry &e : rule.entries)
            entries << e.text();
        rules << rule.selector + QLatin1Char('{') + entries.join(QLatin1Char(';')) + QLatin1Char('}');
    }
    return rules.join(QLatin1Char(' '));
}
