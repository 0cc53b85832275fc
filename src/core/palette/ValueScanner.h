#pragma once

#include "core/util/CharClass.h"

#include <QString>
#include <QStringView>

// The words of a declaration value that can name a colour or use a custom property,
// found in one pass from left to right. What a style engine would not read as such is
// passed over: quoted strings, comments, the address inside url(), the unit of a number,
// and the parts of longer words ("--bg-white" holds no "white").
//
// It is not a filter over the grammar's value tokens (core/grammar/CssValueTokens.h),
// although it finds the same words in the values of real sheets: built that way the
// palette and the custom-property index took about three times as long, because the
// tokenizer lower-cases a copy of each value, reads every number and builds nested lists,
// where this scan allocates nothing. The two also part on odd values ("-webkit-url(red)",
// "1e+red", nesting past the tokenizer's limit).
namespace ValueScanner {

enum class Kind {
    Hash,          // "#" and the name after it: "#fff", "#0d6efd"
    Word,          // an identifier not followed by "(": "white", "solid"
    ColorFunction, // rgb(), rgba(), hsl(), hsla(), hwb(), through the matching ")"
    VarReference,  // var( --name ...: name is the custom property's name
};

struct Token
{
    Kind kind = Kind::Word;
    qsizetype start = 0;  // the token in the value
    qsizetype length = 0;
    qsizetype nameStart = 0; // VarReference: the "--name"
    qsizetype nameLength = 0;
};

using CharClass::isDigit;
using CharClass::isNameChar;
using CharClass::isNameStart;

// The index just past the string that opens at `at` (its quote), or the end: an unclosed
// string runs to the end of the value.
inline qsizetype skipString(QStringView v, qsizetype at)
{
    const char16_t quote = v[at].unicode();
    qsizetype i = at + 1;
    while (i < v.size()) {
        const char16_t c = v[i].unicode();
        if (c == u'\\')
            i += 2;
        else if (c == quote)
            return i + 1;
        else
            ++i;
    }
    return v.size();
}

// The index just past the comment that opens at `at` ("/*"), or the end.
inline qsizetype skipComment(QStringView v, qsizetype at)
{
    for (qsizetype i = at + 2; i + 1 < v.size(); ++i) {
        if (v[i] == u'*' && v[i + 1] == u'/')
            return i + 2;
    }
    return v.size();
}

// The index just past the ")" that closes the "(" at `open`, or the end.
inline qsizetype skipParentheses(QStringView v, qsizetype open)
{
    int depth = 0;
    qsizetype i = open;
    while (i < v.size()) {
        const char16_t c = v[i].unicode();
        if (c == u'"' || c == u'\'') {
            i = skipString(v, i);
            continue;
        }
        if (c == u'/' && i + 1 < v.size() && v[i + 1] == u'*') {
            i = skipComment(v, i);
            continue;
        }
        if (c == u'\\') {
            i += 2;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i + 1;
        ++i;
    }
    return v.size();
}

// The index just past a name (identifier characters and escapes) starting at `at`.
inline qsizetype skipName(QStringView v, qsizetype at)
{
    qsizetype i = at;
    while (i < v.size()) {
        const char16_t c = v[i].unicode();
        if (c == u'\\' && i + 1 < v.size())
            i += 2;
        else if (isNameChar(c))
            ++i;
        else
            break;
    }
    return qMin(i, v.size());
}

inline bool startsName(QStringView v, qsizetype i)
{
    const char16_t c = v[i].unicode();
    // A backslash at the very end escapes nothing and starts no name.
    if (isNameStart(c) || (c == u'\\' && i + 1 < v.size()))
        return true;
    if (c != u'-' || i + 1 >= v.size())
        return false;
    const char16_t next = v[i + 1].unicode();
    return isNameStart(next) || next == u'-' || next == u'\\';
}

inline bool equalsLatin(QStringView text, const char *lower)
{
    return text.compare(QLatin1String(lower), Qt::CaseInsensitive) == 0;
}

inline bool isColorFunctionName(QStringView name)
{
    if (name.size() < 3 || name.size() > 4)
        return false;
    return equalsLatin(name, "rgb") || equalsLatin(name, "rgba") || equalsLatin(name, "hsl")
        || equalsLatin(name, "hsla") || equalsLatin(name, "hwb");
}

// Calls found(const Token &) for each token of interest, left to right. Linear: every
// character is passed once, but for the inside of a colour function, which is passed
// once more to find its end (colour functions do not nest in one another).
template <typename Found>
void scan(QStringView v, Found &&found)
{
    qsizetype i = 0;
    const qsizetype n = v.size();
    while (i < n) {
        const char16_t c = v[i].unicode();
        if (c == u'"' || c == u'\'') {
            i = skipString(v, i);
        } else if (c == u'/' && i + 1 < n && v[i + 1] == u'*') {
            i = skipComment(v, i);
        } else if (c == u'#') {
            const qsizetype end = skipName(v, i + 1);
            if (end > i + 1)
                found(Token{Kind::Hash, i, end - i, 0, 0});
            i = qMax(end, i + 1);
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(v[i + 1].unicode()))) {
            // A number with its exponent and unit: "1e3", "12px" and "50%" name nothing.
            ++i;
            while (i < n && (isDigit(v[i].unicode()) || v[i] == u'.'))
                ++i;
            if (i + 1 < n && (v[i] == u'e' || v[i] == u'E')
                && (isDigit(v[i + 1].unicode()) || v[i + 1] == u'+' || v[i + 1] == u'-'))
                i += 2;
            i = skipName(v, i);
        } else if (startsName(v, i)) {
            const qsizetype start = i;
            i = skipName(v, i);
            const QStringView name = v.mid(start, i - start);
            if (i < n && v[i] == u'(') {
                if (equalsLatin(name, "url")) {
                    i = skipParentheses(v, i);
                } else if (isColorFunctionName(name)) {
                    found(Token{Kind::ColorFunction, start, skipParentheses(v, i) - start, 0, 0});
                    // Its inside is read on: rgba(var(--x), .5) uses --x.
                    ++i;
                } else if (equalsLatin(name, "var")) {
                    ++i;
                    while (i < n) {
                        if (v[i].isSpace())
                            ++i;
                        else if (v[i] == u'/' && i + 1 < n && v[i + 1] == u'*')
                            i = skipComment(v, i);
                        else
                            break;
                    }
                    if (i + 1 < n && v[i] == u'-' && v[i + 1] == u'-') {
                        const qsizetype nameEnd = skipName(v, i);
                        found(Token{Kind::VarReference, start, nameEnd - start, i, nameEnd - i});
                        i = nameEnd;
                    }
                } else {
                    ++i;
                }
            } else {
                found(Token{Kind::Word, start, i - start, 0, 0});
            }
        } else if (c == u'\\') {
            i += 2;
        } else {
            ++i;
        }
    }
}

} // namespace ValueScanner
