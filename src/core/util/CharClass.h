#pragma once

#include <QChar>

#include <type_traits>

// The character classes of style text, each defined once. Only ASCII letters and digits
// count as such: a non-ASCII letter must never fold into a digit or a keyword.
namespace CharClass {

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
inline bool isDigit(QChar c)
{
    return isDigit(c.unicode());
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
inline bool isAsciiLetter(QChar c)
{
    return isAsciiLetter(c.unicode());
}

// The value of a hexadecimal digit, or -1.
constexpr int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}
inline int hexDigitValue(QChar c)
{
    return hexDigitValue(c.unicode());
}

constexpr bool isHexDigit(char16_t c)
{
    return hexDigitValue(c) >= 0;
}
inline bool isHexDigit(QChar c)
{
    return isHexDigit(c.unicode());
}

// What may start a CSS name (after an optional "-"): a letter, "_" or any non-ASCII
// character.
constexpr bool isNameStart(char16_t c)
{
    return isAsciiLetter(c) || c == u'_' || c >= 0x80;
}
// What may stand inside a CSS name; a comment between two of these leaves a space.
constexpr bool isNameChar(char16_t c)
{
    return isNameStart(c) || isDigit(c) || c == u'-';
}
inline bool isNameChar(QChar c)
{
    return isNameChar(c.unicode());
}

// A blank as the sheet's 8-bit heritage has it: a space or any control character
// (not the other Unicode spaces, which style text keeps). For char, char16_t and QChar.
template<typename C>
constexpr bool isBlank(C c)
{
    return char16_t(std::make_unsigned_t<C>(c)) <= 0x20;
}
inline bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace CharClass
