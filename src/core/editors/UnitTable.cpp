#include "core/editors/UnitTable.h"

#include "core/util/CharClass.h"
#include "core/util/NumberText.h"

#include <cmath>

QString unitCaption(int index)
{
    if (index < 0 || index >= int(UnitTable.size()))
        return QString();
    return QLatin1String(UnitTable[size_t(index)].caption);
}

int unitIndexOfCaption(const QString &caption)
{
    for (size_t i = 0; i < UnitTable.size(); ++i) {
        if (caption == QLatin1String(UnitTable[i].caption))
            return int(i);
    }
    return -1;
}

UnitUse unitUseFor(const QString &name)
{
    return isUnitlessProperty(name) ? UnitUse::Unitless : UnitUse::WithUnit;
}

QString ComposeNumberValue(const QString &number, const QString &unit, UnitUse use)
{
    QString n = number;
    // A lone zero before the point is dropped: "0.5" -> ".5", "-0.25" -> "-.25".
    const int signLength = (n.startsWith(QLatin1Char('-')) || n.startsWith(QLatin1Char('+'))) ? 1 : 0;
    if (n.mid(signLength, 2) == QLatin1String("0."))
        n.remove(signLength, 1);

    QString suffix;
    if (use == UnitUse::WithUnit) {
        const int index = unitIndexOfCaption(unit);
        suffix = index >= 0 ? QString(QLatin1String(UnitTable[size_t(index)].suffix)) : unit;
    }
    return n + suffix;
}

namespace {

// Length of an optional sign, digits and at most one point, with at least one digit.
int leadingNumberLength(const QString &v)
{
    int i = 0;
    if (i < v.size() && (v.at(i) == QLatin1Char('-') || v.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (CharClass::isDigit(c))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return digits > 0 ? i : 0;
}

// The longest suffix that text starts with ("rem" rather than "em"), or -1.
int unitAtStart(QStringView text)
{
    int found = -1;
    qsizetype longest = 0;
    for (size_t i = 0; i < UnitTable.size(); ++i) {
        const QLatin1String suffix(UnitTable[i].suffix);
        if (suffix.size() > longest && text.startsWith(suffix)) {
            longest = suffix.size();
            found = int(i);
        }
    }
    return found;
}

// The older reading: the first suffix in table order found anywhere is taken out, and
// the rest is the number. Unit -1 when none occurs.
NumberAndUnit firstUnitAnywhere(QString v)
{
    NumberAndUnit result;
    for (size_t i = 0; i < UnitTable.size(); ++i) {
        const QLatin1String suffix(UnitTable[i].suffix);
        const qsizetype at = v.indexOf(suffix);
        if (at >= 0) {
            result.unitIndex = int(i);
            v.remove(at, suffix.size());
            break;
        }
    }
    result.number = v.trimmed();
    return result;
}

} // namespace

NumberAndUnit splitNumberAndUnit(const QString &text)
{
    const QString v = text.toLower().trimmed();
    const int numberLength = leadingNumberLength(v);
    if (numberLength == 0)
        return firstUnitAnywhere(v);
    const QString number = v.left(numberLength);
    // Blanks may stand between the number and its unit ("10 px").
    if (const int unit = unitAtStart(QStringView(v).mid(numberLength).trimmed()); unit >= 0)
        return {number, unit};
    if (const NumberAndUnit older = firstUnitAnywhere(v); older.unitIndex >= 0)
        return older;
    return {number, -1};
}

namespace {

// Pixels per one of the unit, or 0 for a unit that does not convert.
double pixelsPer(int unit, double basePx)
{
    switch (unit) {
    case UnitIndex::Px: return 1.0;
    case UnitIndex::Em:
    case UnitIndex::Rem: return basePx;
    case UnitIndex::Percent: return basePx / 100.0;
    default: return 0.0;
    }
}

} // namespace

std::optional<QString> convertNumberText(const QString &number, int fromUnit, int toUnit, double basePx)
{
    const double from = pixelsPer(fromUnit, basePx);
    const double to = pixelsPer(toUnit, basePx);
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || from <= 0 || to <= 0)
        return std::nullopt;
    return shortNumber(std::round(value * from / to * 10000.0) / 10000.0, 4);
}
