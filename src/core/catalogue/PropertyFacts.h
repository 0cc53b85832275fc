#pragma once

#include <QString>
#include <QStringList>

// What the editors and the validator both know about particular properties.
// Kept here once so the two can never disagree.

// The keywords a border shorthand's style word may take, in the order the
// border dialog lists them.
const QStringList &borderStyles();

// "border", its four sides and "outline": a value of width, style and colour.
bool isBorderShorthand(const QString &name);

// "z-index", "widows", "orphans" and the counter properties take plain
// numbers, never a unit.
bool isUnitlessProperty(const QString &name);
