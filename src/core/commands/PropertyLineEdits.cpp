/*
 * Splits a property display line into name and value, and puts a new value behind the same head.
 */
#include "core/commands/PropertyLineEdits.h"

namespace PropertyLineEdits {

ValueText valueTextOf(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    ValueText v;
    // The first colon splits, so "a: b:c" gives "a:" and "b:c".
    v.head = (colon < 0 ? line : line.left(colon)) + QLatin1Char(':');
    v.current = colon < 0 ? QString() : line.mid(colon + 1).trimmed();
    return v;
}

QString withAnsweredValue(const QString &line, const QString &answer)
{
    if (answer.isEmpty())
        return line;
    return valueTextOf(line).head + QLatin1Char(' ') + answer;
}

} // namespace PropertyLineEdits
