#pragma once

#include <QString>
#include <QStringView>

// Text pieces shared by the two sets of validation rules.

// A name or value as findings quote it: in double quotation marks.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The at-rule's name after "@", lower case: "@media screen" -> "media".
QString atKeywordOf(QStringView text);
// The selector with the insides of strings and attribute selectors blanked.
QString selectorOutsideQuotes(const QString &selector);
