#pragma once

#include <QtGlobal>

// What a character of style text is, seen from left to right. The reader's cutting,
// splitting and deleting act on Plain characters only, so that a ";" in a data: URL or a
// "{" in a quoted string never cuts a rule.
enum class CssCharClass : quint8 {
    Plain,   // outside strings, comments and parentheses, not escaped
    Nested,  // inside parentheses
    Escaped, // the character after a backslash
    String,  // inside quotes, the quotes included
    Comment, // inside /* ... */, the marks included
};

// A left-to-right automaton, fed one character at a time, so a pass that deletes text can
// keep lexing the text as it stands after the deletion. Rules:
// - "\" escapes the next character unless that is a line break;
// - a quote opens a string that ends at the same quote or, unclosed, before a line break;
//   inside a string "\" escapes anything, a line break included;
// - "/*" outside parentheses opens a comment up to the first "*/" after the "/"
//   ("/*/" is a whole comment); an unclosed comment runs to the end;
// - "(" and ")" nest; an unclosed parenthesis ends at the next "{" or "}".
struct CssLexer
{
    enum Mode : quint8 { Normal, InString, InComment };

    Mode mode = Normal;
    bool escape = false;
    bool stringEscapedCr = false; // "\" + CR in a string: an LF after it belongs to it
    bool pendingSlash = false;    // the last character was a plain "/"
    bool commentStar = false;     // in a comment, the last character was "*"
    char16_t quote = 0;
    qsizetype slashRun = 0;       // plain slashes in a row at the end of what was fed
    qsizetype depth = 0;          // parentheses

    // True when a character fed now and not "*" would be Plain (and not escaped).
    bool atPlain() const { return mode == Normal && depth == 0 && !escape; }

    CssCharClass feed(char16_t c)
    {
        if (mode == InComment) {
            if (commentStar && c == u'/') {
                mode = Normal;
                commentStar = false;
                return CssCharClass::Comment;
            }
            commentStar = c == u'*';
            return CssCharClass::Comment;
        }
        if (mode == InString) {
            if (stringEscapedCr) {
                stringEscapedCr = false;
                if (c == u'\n')
                    return CssCharClass::String;
            }
            if (escape) {
                escape = false;
                stringEscapedCr = c == u'\r';
                return CssCharClass::String;
            }
            if (c == u'\\') {
                escape = true;
                return CssCharClass::String;
            }
            if (c == quote) {
                mode = Normal;
                return CssCharClass::String;
            }
            if (c != u'\r' && c != u'\n')
                return CssCharClass::String;
            mode = Normal; // an unclosed string ends at the end of its line
        }
        if (escape) {
            escape = false;
            if (c != u'\r' && c != u'\n') {
                slashRun = 0;
                return CssCharClass::Escaped;
            }
        }
        const bool slashBefore = pendingSlash;
        const qsizetype runBefore = slashRun;
        pendingSlash = false;
        if (slashBefore && c == u'*') {
            mode = InComment;
            commentStar = true;
            slashRun = 0;
            return CssCharClass::Comment;
        }
        const CssCharClass here = depth ? CssCharClass::Nested : CssCharClass::Plain;
        slashRun = 0;
        switch (c) {
        case u'\\':
            escape = true;
            return here;
        case u'"':
        case u'\'':
            mode = InString;
            quote = c;
            return CssCharClass::String;
        case u'(':
            ++depth;
            return CssCharClass::Nested;
        case u')':
            if (depth) {
                --depth;
                return CssCharClass::Nested;
            }
            return CssCharClass::Plain;
        case u'{':
        case u'}':
            depth = 0;
            return CssCharClass::Plain;
        case u'/':
            if (depth == 0) {
                pendingSlash = true;
                slashRun = slashBefore ? runBefore + 1 : 1;
            }
            return here;
        default:
            return here;
        }
    }
};
