#pragma once

#include <QString>
#include <QStringView>

// Text pieces shared by the two sets of validation rules.

// The at-rule's name after "@", lower case: "@media screen" -> "media".
QString atKeywordOf(QStringView text);
// The selector with the insides of strings and attribute selectors blanked.
QString selectorOutsideQuotes(const QString &selector);
