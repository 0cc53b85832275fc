#pragma once

#include <QString>

// Rules of the number fields of the numeric and border dialogs, kept apart
// from the widgets so that they can be tested without a screen.
enum class NumberMode { Integer, Decimal };

struct NumberPreset
{
    QString text;
    NumberMode mode = NumberMode::Integer;
};

// A preset with a point switches to decimal mode; ".5" is shown as "0.5".
NumberPreset numberPresetFor(const QString &text);

// An optional sign, then digits with at most one point among them, at least one digit.
bool readsAsDecimalNumber(const QString &text);

// What the field shows when its dialog opens: "0" for anything that is not a number.
QString numberTextOnShow(const QString &text);

// Rounded half to even, so 0.5 counts as zero and 1.5 does not.
bool roundsToZero(const QString &numberText);

// A non-zero number closed with an empty unit gets the first unit.
QString unitTextOnClose(const QString &numberText, const QString &unitText);

// What may stand in the field while the user is typing.
bool isPartialNumber(const QString &text, NumberMode mode);

// The text after stepping by whole units, keeping as many decimals as it had.
QString stepNumberText(const QString &text, int steps, NumberMode mode);
