#pragma once

#include "core/color/Color.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The arithmetic and text rules of the advanced colour dialog, kept free of widgets.
namespace ColorDialogRules {

constexpr int MatrixWidth = 175;
constexpr int MatrixHeight = 187;
constexpr int BarHeight = 187;
constexpr int PointerTopMin = 2;
constexpr int PointerTopMax = 187;
constexpr int HintMaxLength = 200;

// A field's number: empty, non-numeric or negative text counts as 0.
int fieldNumber(QStringView text);

// Red/Green/Blue on every change: at most three characters, 256 or more reads "255".
QString limitRgbField(const QString &text);
// Hue, Sat, Lum: a number above max reads as max.
QString limitScaleField(const QString &text, int max);
// On key release: a leading "0" of a longer text goes.
QString withoutLeadingZero(const QString &text);

// The locator's top-left corner for a hue and saturation (centre 10 pixels in).
int locatorLeft(int hue);
int locatorTop(int sat);
// The slider pointer's top for a luminosity, and back; exact inverses for tops 2..187.
int pointerTop(int lum);
int lumAtPointerTop(int top);
// The luminosity of bar line n (0..186), drawn at y = 187 - n.
int barLum(int n);

// The indicator compares the field texts, so "051" is not a level.
bool isWebSafeText(QStringView red, QStringView green, QStringView blue);

// The hue/saturation picture at middle luminosity: hue x / 175 of a turn,
// saturation 1 - y / 187.
Color matrixColor(int x, int y);

struct TransientHintText
{
    QString text;      // as shown, possibly cut
    QStringList lines; // split at carriage returns, line feeds dropped
    int lineCount = 1; // carriage returns + 1; sizes the window
};
TransientHintText shapeTransientHint(const QString &text);

} // namespace ColorDialogRules
