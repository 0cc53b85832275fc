#include "core/editors/NumberField.h"

#include "core/editors/UnitTable.h"

#include <cmath>

namespace {

// Counts digits and points after an optional sign; false on any other character.
bool scanNumber(const QString &text, int *digits, int *points)
{
    *digits = 0;
    *points = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        if (c == QLatin1Char('.'))
            ++*points;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++*digits;
        else
            return false;
    }
    return true;
}

int decimalsOf(const QString &text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(text.size() - point - 1);
}

} // namespace

NumberPreset numberPresetFor(const QString &text)
{
    NumberPreset preset;
    preset.text = text;
    if (text.contains(QLatin1Char('.'))) {
        preset.mode = NumberMode::Decimal;
        if (text.startsWith(QLatin1Char('.')))
            preset.text.prepend(QLatin1Char('0'));
    }
    return preset;
}

bool readsAsDecimalNumber(const QString &text)
{
    int digits = 0;
    int points = 0;
    return scanNumber(text, &digits, &points) && digits > 0 && points <= 1;
}

QString numberTextOnShow(const QString &text)
{
    return readsAsDecimalNumber(text) ? text : QStringLiteral("0");
}

bool roundsToZero(const QString &numberText)
{
    if (!readsAsDecimalNumber(numberText))
        return true;
    return std::nearbyint(numberText.toDouble()) == 0.0;
}

QString unitTextOnClose(const QString &numberText, const QString &unitText)
{
    if (!roundsToZero(numberText) && unitText.trimmed().isEmpty())
        return unitCaption(0);
    return unitText;
}

bool isPartialNumber(const QString &text, NumberMode mode)
{
    int digits = 0;
    int points = 0;
    Q_UNUSED(mode);
    // A point typed into a whole number makes it a decimal one; the mode only decides presets.
    return scanNumber(text, &digits, &points) && points <= 1;
}

QString stepNumberText(const QString &text, int steps, NumberMode mode)
{
    const double value = readsAsDecimalNumber(text) ? text.toDouble() : 0.0;
    // Beyond 2^53 a step of one is lost in rounding and the digits would change: the
    // number is kept as typed.
    if (std::fabs(value) >= 9007199254740992.0)
        return text;
    const double stepped = value + steps;
    if (mode == NumberMode::Integer && !text.contains(QLatin1Char('.')))
        return QString::number(qint64(std::nearbyint(stepped)));
    return QString::number(stepped, 'f', decimalsOf(text));
}
