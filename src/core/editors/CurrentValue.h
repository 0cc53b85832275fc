#pragma once

#include "editors/UnitTable.h"

#include <QString>
#include <QtGlobal>

enum class ColorNotation { Hex, Rgb };

// A colour word as a property value holds it: "#RRGGBB", "#RGB", "rgb(r,g,b)"
// with numbers or percentages, or one of the colour keywords. False leaves *color alone.
bool readColorWord(const QString &word, quint32 *color);

// The colour of a property line such as "color: #FF0000 !important"; white when unreadable.
quint32 GetCurrentColor(const QString &line);

// The number and unit of a property line such as "margin: 12pt".
NumberAndUnit GetCurrentNumber(const QString &line);

// "#RRGGBB", or "rgb(r,g,b)" for the triplet notation.
QString composeColorText(quint32 color, ColorNotation notation);
