/*
 * Writes a number in fixed notation, then trims it.
 */
#include "core/util/NumberText.h"

QString shortNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Without a point, as in 100 at 0 decimals, the zeros count.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
