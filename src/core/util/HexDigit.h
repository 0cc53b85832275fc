#pragma once

#include <QChar>

// The value of a hexadecimal digit, or -1. Only ASCII letters count: a non-ASCII letter
// must not fold into a digit.
inline int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
