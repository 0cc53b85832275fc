/*
 * Upper-cases the text in place and never rejects it: "ff0g" becomes "FF0G".
 */
#include "app/color/UpperCaseValidator.h"

QValidator::State UpperCaseValidator::validate(QString &input, int &) const
{
    input = input.toUpper();
    return Acceptable;
}
