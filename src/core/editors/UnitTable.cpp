#include "editors/UnitTable.h"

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

NumberAndUnit splitNumberAndUnit(const QString &text)
{
    NumberAndUnit result;
    QString v = text.toLower();
    for (size_t i = 0; i < UnitTable.size(); ++i) {
        const QLatin1String suffix(UnitTable[i].suffix);
        const int at = v.indexOf(suffix);
        if (at >= 0) {
            result.unitIndex = int(i);
            v.remove(at, suffix.size());
            break;
        }
    }
    result.number = v.trimmed();
    return result;
}
