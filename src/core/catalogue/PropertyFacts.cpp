/*
 * Holds fixed knowledge about a few properties: the border style words and two tests by name.
 */
#include "core/catalogue/PropertyFacts.h"

const QStringList &borderStyles()
{
    static const QStringList styles = {
        QStringLiteral("none"),   QStringLiteral("solid"), QStringLiteral("double"),
        QStringLiteral("dotted"), QStringLiteral("dashed"), QStringLiteral("groove"),
        QStringLiteral("ridge"),  QStringLiteral("inset"), QStringLiteral("outset")};
    return styles;
}

bool isBorderShorthand(const QString &name)
{
    static const char *const names[] = {"border",        "border-top",  "border-right",
                                        "border-bottom", "border-left", "outline"};
    // Whole names are compared without regard to case, so "BORDER-TOP" passes and "border-color"
    // does not.
    for (const char *n : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isUnitlessProperty(const QString &name)
{
    // Case-sensitive, so names must come in lower case; the substring takes in "counter-reset" and
    // "counter-increment".
    return name == QLatin1String("z-index") || name == QLatin1String("widows")
        || name == QLatin1String("orphans") || name.contains(QLatin1String("counter-"));
}
