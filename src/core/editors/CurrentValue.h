#pragma once

#include "core/color/CssColor.h"
#include "core/editors/UnitTable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

enum class ColorNotation { Hex, Rgb };

// A colour word in any CSS notation (see parseCssColor). False leaves *color alone.
bool readColorWord(const QString &word, quint32 *color);

// The colour of a property line such as "color: #FF0000 !important"; white when unreadable.
quint32 GetCurrentColor(const QString &line);

// The colour of a property line and how it is written; nothing when unreadable (var(), calc() ...).
std::optional<CssColor> currentCssColor(const QString &line);

// The colour a property's colour is read against for contrast, from the rule's lines:
// its background-color (or a background holding just a colour) for any other colour,
// its color when `name` is a background. Nothing when the rule has none.
std::optional<quint32> contrastPartner(const QStringList &lines, const QString &name);

// The number and unit of a property line such as "margin: 12pt".
NumberAndUnit GetCurrentNumber(const QString &line);

// "#RRGGBB", or "rgb(r,g,b)" for the triplet notation.
QString composeColorText(quint32 color, ColorNotation notation);
